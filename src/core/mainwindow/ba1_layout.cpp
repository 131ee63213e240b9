// The main window's layout: every position is recomputed from the window size and the panel,
// compact and maximised states.
#include <algorithm>

#include "core/mainwindow/ba1.h"
#include "core/mainwindow/label_caption.h"

namespace tevano {

namespace {

// Twips to whole pixels, to the nearest.
int ToPixels(int twips) { return TwipsToPixels(twips); }

}  // namespace

// Recomputes every position from the current size. A minimised window is skipped, and the compact
// layout hands the whole job to LayoutCompact.
void BA1::Form_Resize() {
    if (State() == WindowState::Minimized) return;
    if (CompactMode == 1) {
        LayoutCompact();
        return;
    }
    // The minimum only applies to a restored window, because a maximised one takes its size from
    // the screen.
    if (!IsMaximized()) EnforceMinimumSize();
    const int w = ScaleWidth();
    const int h = ScaleHeight();
    caption.Im1.Move(8, 8);
    caption.ni_name.Move(28, 11);
    PlaceCaptionBar();
    // The client area sits 6 pixels in from each side and 35 from the top. For an 800 × 600 inner
    // area, `zz` is 788 × 560.
    layout.zz.Move(6, 35, w - 12, h - 40);
    LayoutPanes();
    qvod_Resize();
}

// Lays out the panes inside `zz`. `lw`/`rw` are the side panels' widths and `lg`/`rg` their gaps,
// and all four stay 0 for a hidden panel.
void BA1::LayoutPanes() {
    const int zw = layout.zz.Width;
    const int zh = layout.zz.Height;
    int lw = 0, lg = 0, rw = 0, rg = 0;
    if (panels.LeftShown()) {
        lw = 212;
        lg = 5;
        layout.l3.Move(0, 0, 212, zh);
        layout.Pic3.Move(0, 0, layout.l3.Width, 25);
        layout.l4.Move(0, layout.Pic3.Height, layout.l3.Width, layout.l3.Height - layout.Pic3.Height);
        layout.Pic1.Move(1, 1, layout.l4.Width - 2, layout.l4.Height - 2);
        layout.Web1.Move(-2, -2, layout.Pic1.Width + 4, layout.Pic1.Height + 4);
        layout.w1.Move(1, 1, layout.Pic1.Width, layout.Pic1.Height);
        layout.w2.Move(25, (layout.w1.Height - 100) / 2);
        layout.pso.Move(1, 1, layout.Pic1.Width, layout.Pic1.Height);
        layout.Webso.Move(-2, -2, layout.Pic1.Width + 4, layout.Pic1.Height + 4);
    }
    if (panels.RightShown()) {
        rw = 222;
        rg = 5;
        layout.l2.Move(zw - 222, 3, 222, zh - 3);
        layout.l5.Move(1, 1, layout.l2.Width - 2, layout.l2.Height - 2);
        tabs.LayOut(layout.l5.Width, layout.l5.Height);
    }
    // The middle takes whatever is left. With `zw` = 1000 and both panels shown, `l1` starts at
    // 217 and is 1000 − 212 − 222 − 5 − 5 = 556 wide.
    layout.l1.Move(lw + lg, 0, zw - lw - rw - lg - rg, zh);
    video.Pic2.Move(0, 0, layout.l1.Width, layout.l1.Height);
    // The title strip borrows `Pic3`'s height, which keeps its last size even while the left panel
    // is hidden.
    video.Pic4.Move(0, 0, video.Pic2.Width, layout.Pic3.Height);
    panels.Place(video.Pic4.Width);
    // `bo_name` is placed 30 pixels past the left toggle npc(10), so the toggles must be placed
    // first.
    video.bo_name.Move(npc(10).Left + 30, 7);
    video.BAD.Move(video.Pic4.Width - 220, 4, 180, 20);
    video.Web8.Move(-2, -2, video.BAD.Width + 4, video.BAD.Height + 4);
    // This runs after `BAD` has moved, because the check reads the banner's new left edge.
    UpdateTitleAd();
    video.ggx.Move(video.Pic2.Width - 25, 30);
}

void BA1::UpdateTitleAd() {
    // The banner hides when its left edge, less 60, would overlap the name. It shows again only
    // when BannerAdState is 2, and any other state leaves its visibility as it was.
    if (video.BAD.Left - 60 < video.bo_name.Width) {
        video.BAD.Visible = false;
    } else if (BannerAdState == 2) {
        video.BAD.Visible = true;
    }
}

// Stacks the player from the bottom up: footer, then seek bar `gunt`, then status line `bo_zt`,
// with the video host `QvodC` filling what remains above. Each step reads the Top of the one
// before it.
void BA1::qvod_Resize() {
    if (CompactMode == 1) {
        video.qvod.Move(0, 0, video.Pic2.Width, video.Pic2.Height);
        transport.gunt.Move(0, video.qvod.Height - transport.gunt.Height, video.qvod.Width, transport.gunt.Height);
    } else {
        // In the normal layout the player starts under the title strip, and the 31-pixel footer
        // holds the bottom.
        video.qvod.Move(0, video.Pic4.Height, video.Pic2.Width, video.Pic2.Height - video.Pic4.Height);
        transport.bo_foot.Move(0, video.qvod.Height - 31, video.qvod.Width, 31);
        transport.bo_foot.Picture = {ppt[5], 0, 0, 0, 0, true};
        transport.gunt.Move(0, transport.bo_foot.Top - transport.gunt.Height, transport.bo_foot.Width, transport.gunt.Height);
    }
    video.Web2.Move(-2, -2, video.Pic2.Width + 4, video.Pic2.Height + 4);
    status.bo_zt.Move(0, transport.gunt.Top - status.bo_zt.Height, video.qvod.Width, status.bo_zt.Height);
    video.QvodC.Move(0, 0, video.qvod.Width, status.bo_zt.Top);

    // The rest follows the player control's own size; without a player it stays put.
    QvodControl* player = m_services.QvodC;
    if (!player) return;
    player->Move(video.QvodC.Left, video.QvodC.Top, video.QvodC.Width, video.QvodC.Height);
    const int pw = player->Width();
    const int ph = player->Height();
    video.qvodx.Move(0, 0, pw, 28);
    video.bo_ad.Move(0, 0, pw, ph);
    // The ad page is a fixed 300 × 250, centred on the cover.
    video.ad_huan.Move((video.bo_ad.Width - 300) / 2, (video.bo_ad.Height - 250) / 2, 300, 250);
    video.Web7.Move(-2, -2, video.ad_huan.Width + 4, video.ad_huan.Height + 4);
    video.adp.Move((video.bo_ad.Width - video.adp.Width) / 2, (video.bo_ad.Height - video.adp.Height) / 2);
    video.next_s.Move(video.adp.Left, video.adp.Top + video.adp.Height + 10);
    status.LayOut(video.qvod.Width, CompactMode == 1);
    // Clamping keeps the volume knob inside its slider even if the player reports a volume outside
    // 0..100.
    transport.LayOut(std::clamp(player->Volume(), 0, 100));
}

void BA1::EnforceMinimumSize() {
    if (IsMaximized()) return;
    // The minimum grows with the number of side panels shown. For example, with both shown it is
    // 13000 × 7000 twips.
    const int shown = (panels.LeftShown() ? 1 : 0) + (panels.RightShown() ? 1 : 0);
    const int minWidth = shown == 2 ? 13000 : shown == 1 ? 9500 : 5500;
    const int minHeight = shown == 2 ? 7000 : shown == 1 ? 6000 : 4900;
    // Only ever enlarge; a work area smaller than the minimum caps it (and ends the nesting).
    if (Width < minWidth) {
        int target = minWidth;
        // The minimum is capped at the work area, converted back at 15 twips per pixel. With a cap
        // of 800 pixels, a minimum of 13000 that converts to more becomes 12000.
        if (m_maxWidth > 0 && ToPixels(target) > m_maxWidth) target = m_maxWidth * 15;
        if (target > Width) SetFormSize(target, Height);
    }
    if (Height < minHeight) {
        int target = minHeight;
        if (m_maxHeight > 0 && ToPixels(target) > m_maxHeight) target = m_maxHeight * 15;
        if (target > Height) SetFormSize(Width, target);
    }
}

// Lays out the compact layout, whose minimum size is 4100 × 3000 twips.
void BA1::LayoutCompact() {
    if (Width < 4100 || Height < 3000) {
        int w = std::max(Width, 4100);
        // Taking the larger of the current width and the cap means a cap below the current width
        // never shrinks the window.
        if (m_maxWidth > 0 && ToPixels(w) > m_maxWidth) w = std::max(Width, m_maxWidth * 15);
        int h = std::max(Height, 3000);
        if (m_maxHeight > 0 && ToPixels(h) > m_maxHeight) h = std::max(Height, m_maxHeight * 15);
        if (w != Width || h != Height) {
            SetFormSize(w, h);
            return;  // the nested resize has laid the window out
        }
    }
    const int w = ScaleWidth();
    const int h = ScaleHeight();
    caption.jbi.Move(w - caption.jbi.Width - 10, 2);
    // The title sizes to its caption if the restore glyph still leaves 50 pixels beyond the item
    // name's width. Otherwise the title gets the glyph's left less 100, and never less than 0.
    if (caption.jbi.Left - 50 >= video.bo_name.Width) {
        caption.ni_name.AutoSize = true;
        FitLabel(caption.ni_name, m_services.metrics);
    } else {
        caption.ni_name.AutoSize = false;
        caption.ni_name.Width = std::max(0, caption.jbi.Left - 100);
    }
    caption.ni_name.Move(10, 4);
    layout.zz.Move(2, 20, w - 4, h - 23);
    layout.l1.Move(0, 0, layout.zz.Width, layout.zz.Height);
    video.Pic2.Move(0, 0, layout.l1.Width, layout.l1.Height);
    video.Web2.Move(-2, -2, video.Pic2.Width + 4, video.Pic2.Height + 4);
    qvod_Resize();
}

}  // namespace tevano
