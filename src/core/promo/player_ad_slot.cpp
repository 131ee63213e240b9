/*
 * Switches the video area between the player and its cover for one player state. It also sets the
 * player control's visibility when one is given.
 */
#include "core/promo/player_ad_slot.h"

namespace tevano {

namespace {

void ShowPlayer(BA1& form, QvodControl* player, bool visible) {
    form.video.QvodC.Visible = visible;
    if (player) player->SetVisible(visible);
}

}  // namespace

void UpdatePlayerAdSlot(BA1& form, QvodControl* player, int state) {
    if (state == QvodControl::kPlaying) {
        // Playing changes nothing unless the cover is up, and it never touches ad_huan.
        if (form.video.bo_ad.Visible) {
            form.video.bo_ad.Visible = false;
            ShowPlayer(form, player, true);
        }
        return;
    }
    if (state == QvodControl::kPaused || state == QvodControl::kConnecting) {
        // When PlayerAdState is not 1, pause and connecting leave ad_huan as it was.
        if (form.PlayerAdState == 1) form.video.ad_huan.Visible = true;
    } else {
        form.video.ad_huan.Visible = false;
    }
    form.video.bo_ad.Visible = true;
    ShowPlayer(form, player, false);
}

}  // namespace tevano
