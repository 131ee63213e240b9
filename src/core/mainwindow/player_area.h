#pragma once

#include <string>

#include "core/form/control.h"
#include "core/platform/text_metrics.h"

namespace tevano {

// The middle of the window: the player `qvod` with the video host `QvodC`, its cover `bo_ad`
// (the ad page `ad_huan`/`Web7`, the fallback picture `adp` and the next-episode notice
// `next_s`), the web player `Pic2`/`Web2` with its close glyph `ggx`, and the title strip `Pic4`
// with the item's name `bo_name` and the banner `BAD`/`Web8`.
class PlayerArea {
public:
    explicit PlayerArea(const TextMetrics* metrics) : m_metrics(metrics) {}

    // The player shows, or the web player in its place.
    bool PlayerShown() const { return qvod.Visible; }
    void ShowPlayer(bool shown) {
        qvod.Visible = shown;
        Pic2.Visible = !shown;
    }
    // The cover over the video, with the video's host hidden under it.
    void CoverVideo() {
        bo_ad.Visible = true;
        QvodC.Visible = false;
    }
    void SetItemName(const std::string& text);

    Control qvod, qvodx, QvodC, bo_ad, ad_huan, adp, next_s, Web7;
    Control Pic2, Web2, ggx, Pic4, bo_name, BAD, Web8;

private:
    const TextMetrics* m_metrics;
};

}  // namespace tevano
