// The main window's layout: every position is recomputed from the window size and the panel,
// compact and maximised states.
#include <algorithm>

#include "core/mainwindow/ba1.h"

namespace tevano {

namespace {

// Twips to whole pixels, to the nearest.
int ToPixels(int twips) { return TwipsToPixels(twips); }

}  // namespace

void BA1::Form_Resize() {
    if (State() == WindowState::Minimized) return;
    if (CompactMode == 1) {
        LayoutCompact();
        return;
    }
    if (!IsMaximized()) EnforceMinimumSize();
    const int w = ScaleWidth();
    const int h = ScaleHeight();
    Im1.Move(8, 8);
    ni_name.Move(28, 11);
    PlaceCaptionBar();
    zz.Move(6, 35, w - 12, h - 40);
    LayoutPanes();
    qvod_Resize();
}

void BA1::LayoutPanes() {
    const int zw = zz.Width;
    const int zh = zz.Height;
    int lw = 0, lg = 0, rw = 0, rg = 0;
    if (LeftPanelShown()) {
        lw = 212;
        lg = 5;
        l3.Move(0, 0, 212, zh);
        Pic3.Move(0, 0, l3.Width, 25);
        l4.Move(0, Pic3.Height, l3.Width, l3.Height - Pic3.Height);
        Pic1.Move(1, 1, l4.Width - 2, l4.Height - 2);
        Web1.Move(-2, -2, Pic1.Width + 4, Pic1.Height + 4);
        w1.Move(1, 1, Pic1.Width, Pic1.Height);
        w2.Move(25, (w1.Height - 100) / 2);
        pso.Move(1, 1, Pic1.Width, Pic1.Height);
        Webso.Move(-2, -2, Pic1.Width + 4, Pic1.Height + 4);
    }
    if (RightPanelShown()) {
        rw = 222;
        rg = 5;
        l2.Move(zw - 222, 3, 222, zh - 3);
        l5.Move(1, 1, l2.Width - 2, l2.Height - 2);
        shan.Move(0, l5.Height - 20, l5.Width, 20);
        qk.Move(shan.Width - 80, 6);
        Line1.Move(0, 0, shan.Width, 1);
        const int t = npc[9].Height;
        P3.Move(0, t, l5.Width, l5.Height - t - 20);
        P4.Move(0, P3.Top, P3.Width, P3.Height);
        P5.Move(0, P3.Top, P3.Width, P3.Height + 20);
        Web3.Move(-2, -2, P3.Width + 4, P3.Height + 4);
        Web4.Move(-2, -2, P3.Width + 4, P3.Height + 4);
        Web5.Move(-2, -2, P5.Width + 4, P5.Height + 4);
        w5.Move(0, 0, P5.Width, P5.Height);
        w6.Move(30, (w5.Height - 100) / 2);
    }
    l1.Move(lw + lg, 0, zw - lw - rw - lg - rg, zh);
    Pic2.Move(0, 0, l1.Width, l1.Height);
    Pic4.Move(0, 0, Pic2.Width, Pic3.Height);
    npc[10].Move(5, 2, 20, 20);
    npc[11].Move(Pic4.Width - 25, 2, 20, 20);
    bo_name.Move(npc[10].Left + 30, 7);
    BAD.Move(Pic4.Width - 220, 4, 180, 20);
    Web8.Move(-2, -2, BAD.Width + 4, BAD.Height + 4);
    UpdateTitleAd();
    ggx.Move(Pic2.Width - 25, 30);
}

void BA1::UpdateTitleAd() {
    if (BAD.Left - 60 < bo_name.Width) {
        BAD.Visible = false;
    } else if (BannerAdState == 2) {
        BAD.Visible = true;
    }
}

void BA1::qvod_Resize() {
    if (CompactMode == 1) {
        qvod.Move(0, 0, Pic2.Width, Pic2.Height);
        gunt.Move(0, qvod.Height - gunt.Height, qvod.Width, gunt.Height);
    } else {
        qvod.Move(0, Pic4.Height, Pic2.Width, Pic2.Height - Pic4.Height);
        bo_foot.Move(0, qvod.Height - 31, qvod.Width, 31);
        bo_foot.Picture = {ppt[5], 0, 0, 0, 0, true};
        gunt.Move(0, bo_foot.Top - gunt.Height, bo_foot.Width, gunt.Height);
    }
    Web2.Move(-2, -2, Pic2.Width + 4, Pic2.Height + 4);
    bo_zt.Move(0, gunt.Top - bo_zt.Height, qvod.Width, bo_zt.Height);
    QvodC.Move(0, 0, qvod.Width, bo_zt.Top);

    // The rest follows the player control's own size; without a player it stays put.
    QvodControl* player = m_services.QvodC;
    if (!player) return;
    player->Move(QvodC.Left, QvodC.Top, QvodC.Width, QvodC.Height);
    const int pw = player->Width();
    const int ph = player->Height();
    qvodx.Move(0, 0, pw, 28);
    bo_ad.Move(0, 0, pw, ph);
    ad_huan.Move((bo_ad.Width - 300) / 2, (bo_ad.Height - 250) / 2, 300, 250);
    Web7.Move(-2, -2, ad_huan.Width + 4, ad_huan.Height + 4);
    adp.Move((bo_ad.Width - adp.Width) / 2, (bo_ad.Height - adp.Height) / 2);
    next_s.Move(adp.Left, adp.Top + adp.Height + 10);
    zhun.Move(13, 3);
    if (CompactMode == 1) {
        zhun.AutoSize = false;
        zhun.Width = 100;
    } else {
        zhun.AutoSize = true;
        AutoSizeLabel(zhun);
    }
    times.Move(qvod.Width - times.Width - 13, 3);
    bo_but[7].Move(bo_foot.Width - 32, 3);
    bo_but[4].Move(bo_but[7].Left - 26, 3);
    bo_but[3].Move(bo_but[4].Left - 26, 3);
    yin.Move(bo_but[3].Left - yin.Width - 10, 11);
    const int volume = std::clamp(player->Volume(), 0, 100);
    bo_v.Move((yin.Width - bo_v.Width) * volume / 100, 0);
    bo_y.Move(0, 4, bo_v.Left, 2);
    bo_but[2].Move(yin.Left - 26, 3);
    bo_but[1].Move(12, 3);
    bo_but[6].Move(bo_but[1].Left + 28, 3);
    bo_but[0].Move(bo_but[1].Left + 55, 1);
    bo_but[5].Move(bo_but[0].Left + 55, 3);
    huan.Move(0, 0);
}

void BA1::EnforceMinimumSize() {
    if (IsMaximized()) return;
    const int shown = (LeftPanelShown() ? 1 : 0) + (RightPanelShown() ? 1 : 0);
    const int minWidth = shown == 2 ? 13000 : shown == 1 ? 9500 : 5500;
    const int minHeight = shown == 2 ? 7000 : shown == 1 ? 6000 : 4900;
    // Only ever enlarge; a work area smaller than the minimum caps it (and ends the nesting).
    if (Width < minWidth) {
        int target = minWidth;
        if (m_maxWidth > 0 && ToPixels(target) > m_maxWidth) target = m_maxWidth * 15;
        if (target > Width) SetFormSize(target, Height);
    }
    if (Height < minHeight) {
        int target = minHeight;
        if (m_maxHeight > 0 && ToPixels(target) > m_maxHeight) target = m_maxHeight * 15;
        if (target > Height) SetFormSize(Width, target);
    }
}

void BA1::LayoutCompact() {
    if (Width < 4100 || Height < 3000) {
        int w = std::max(Width, 4100);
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
    jbi.Move(w - jbi.Width - 10, 2);
    if (jbi.Left - 50 >= bo_name.Width) {
        ni_name.AutoSize = true;
        AutoSizeLabel(ni_name);
    } else {
        ni_name.AutoSize = false;
        ni_name.Width = std::max(0, jbi.Left - 100);
    }
    ni_name.Move(10, 4);
    zz.Move(2, 20, w - 4, h - 23);
    l1.Move(0, 0, zz.Width, zz.Height);
    Pic2.Move(0, 0, l1.Width, l1.Height);
    Web2.Move(-2, -2, Pic2.Width + 4, Pic2.Height + 4);
    qvod_Resize();
}

}  // namespace tevano
