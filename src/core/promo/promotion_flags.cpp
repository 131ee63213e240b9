/*
 * Applies the manifest switches to the main form: the exit-popup flag, the player ad slot, the
 * banner, and the corner popup's delay timer.
 */
#include "core/promo/promotion_flags.h"

#include "core/promo/manifest_number.h"

namespace tevano {

void ApplyPromotionFlags(BA1& form, const PromotionFlags& flags) {
    if (flags.element0) form.ExitPopupFlag = *flags.element0;
    // A state of 2 is never overwritten here, and a state of 1 is never cleared by a later
    // manifest.
    if (form.PlayerAdState != 2 && EqualsOne(flags.element2)) form.PlayerAdState = 1;
    if (EqualsOne(flags.element3)) {
        if (form.BannerAdState == 1) {
            form.video.BAD.Visible = false;
        } else {
            form.BannerAdState = 2;
            form.video.BAD.Visible = true;
            // A title that leaves no room beside it keeps the banner hidden.
            form.UpdateTitleAd();
        }
    } else {
        form.video.BAD.Visible = false;
    }
}

void StartCornerPopupDelay(BA1& form, const PromotionFlags& flags) {
    if (EqualsOne(flags.element1)) form.Timer8.Enabled = true;
}

}  // namespace tevano
