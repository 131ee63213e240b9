/*
 * Checks the main form's layout arithmetic without a real window. fake::Rig hands out the form
 * through Load(), and its window and player fields either feed in a work area, window state or
 * volume before loading, or record the sizes and flags the form pushes out. Each test builds a
 * fresh rig, sets panel flags or settings text, and drives the form through SetFormSize,
 * OnWindowResized or click handlers before comparing control geometry. Sizes asked of the form are
 * in twips and results are in pixels at 15 twips per pixel, so 15000 × 9000 twips is the 1000 ×
 * 600 window most cases start from.
 */
#include <gtest/gtest.h>

#include "main_window_rig.h"

namespace {

using tevano::WindowState;

// Panel flags and control visibility are set together, l3 following left and l2 following right,
// so the layout code sees a consistent state without going through the click handlers.
void SetPanels(tevano::BA1& f, bool left, bool right) {
    f.panels.Set(left, right);
    f.layout.l3.Visible = left;
    f.layout.l2.Visible = right;
}

struct PanelCase {
    bool left, right;
    int l1Left, l1Width;
};

TEST(Layout, CentreColumnTakesWhatTheSidePanelsLeave) {
    // 15000 × 9000 twips = 1000 × 600 pixels: zz is 988 × 560.
    const PanelCase cases[] = {
        {true, true, 217, 988 - 212 - 5 - 222 - 5},
        {true, false, 217, 988 - 217},
        {false, true, 0, 988 - 227},
        {false, false, 0, 988},
    };
    // With both sides shown, 988 − 212 − 5 − 222 − 5 leaves 544 pixels starting at 217. With one
    // side hidden only that side's share comes back: 771 or 761. With neither, l1 takes all 988.
    for (const PanelCase& c : cases) {
        fake::Rig rig;
        tevano::BA1& f = rig.Load();
        SetPanels(f, c.left, c.right);
        f.SetFormSize(15000, 9000);
        SCOPED_TRACE(testing::Message() << "left " << c.left << " right " << c.right);
        // zz keeps the same box in every panel state: 6 pixels in from each side of the 1000-pixel
        // width, and from row 35 down to 5 above the 600-pixel bottom.
        EXPECT_EQ(f.layout.zz.Left, 6);
        EXPECT_EQ(f.layout.zz.Top, 35);
        EXPECT_EQ(f.layout.zz.Width, 988);
        EXPECT_EQ(f.layout.zz.Height, 560);
        EXPECT_EQ(f.layout.l1.Left, c.l1Left);
        EXPECT_EQ(f.layout.l1.Width, c.l1Width);
        EXPECT_EQ(f.layout.l1.Height, 560);
        // With the right side shown, l2 starts 222 from zz's right edge and is 3 pixels shorter
        // than zz.
        if (c.right) {
            EXPECT_EQ(f.layout.l2.Left, 988 - 222);
            EXPECT_EQ(f.layout.l2.Height, 557);
            EXPECT_EQ(f.tabs.P5.Height, f.tabs.P3.Height + 20) << "the side page covers the bottom bar";
            EXPECT_EQ(f.tabs.shan.Top, f.layout.l5.Height - 20);
        }
        // Player column: title bar 25, transport bar 31 at the bottom, seek bar and status above.
        EXPECT_EQ(f.video.qvod.Top, 25);
        // 535 is 560 less the 25-pixel title bar. The transport bar sits at 504, the seek bar and
        // status are stacked above it, and the player gets what is left above the status.
        EXPECT_EQ(f.video.qvod.Height, 535);
        EXPECT_EQ(f.transport.bo_foot.Top, 535 - 31);
        EXPECT_EQ(f.transport.gunt.Top, f.transport.bo_foot.Top - f.transport.gunt.Height);
        EXPECT_EQ(f.status.bo_zt.Top, f.transport.gunt.Top - f.status.bo_zt.Height);
        EXPECT_EQ(f.video.QvodC.Height, f.status.bo_zt.Top);
        EXPECT_EQ(rig.player.height, f.status.bo_zt.Top);
        EXPECT_EQ(rig.player.width, c.l1Width);
        // Every pane reaches two pixels past its holder.
        EXPECT_EQ(f.video.Web2.Width, f.video.Pic2.Width + 4);
        // Web2 is 4 wider than Pic2, two pixels past each side, and Web1 starting at −2 follows
        // the same rule.
        EXPECT_EQ(f.layout.Web1.Left, -2);
        EXPECT_EQ(f.npc(11).Left, f.video.Pic4.Width - 25);
        EXPECT_EQ(f.transport.bo_but[7].Left, f.transport.bo_foot.Width - 32);
        EXPECT_EQ(f.transport.bo_but[0].Left, 67);
        EXPECT_EQ(f.transport.bo_but[0].Top, 1);
    }
}

struct MinimumCase {
    bool left, right;
    int width, height;        // twips asked for
    int minWidth, minHeight;  // twips after the resize
};

// Sizes below the panel state's minimum grow to it and larger ones stay. 10000 × 5000 with both
// panels becomes 13000 × 7000. 6000 × 4000 with none keeps its width, and only the height rises to
// 4900.
TEST(Layout, WindowGrowsToTheMinimumOfItsPanelState) {
    const MinimumCase cases[] = {
        {true, true, 10000, 5000, 13000, 7000}, {true, false, 9000, 5000, 9500, 6000},
        {false, true, 9000, 5000, 9500, 6000},  {false, false, 5000, 4000, 5500, 4900},
        {false, false, 6000, 4000, 6000, 4900}, {true, true, 20000, 9000, 20000, 9000},
    };
    for (const MinimumCase& c : cases) {
        fake::Rig rig;
        tevano::BA1& f = rig.Load();
        SetPanels(f, c.left, c.right);
        f.SetFormSize(c.width, c.height);
        EXPECT_EQ(f.Width, c.minWidth) << c.left << c.right << " " << c.width;
        EXPECT_EQ(f.Height, c.minHeight) << c.left << c.right << " " << c.height;
        // The rig's window must end at the form's own scale size in pixels.
        EXPECT_EQ(rig.window.width, f.ScaleWidth());
        EXPECT_EQ(rig.window.height, f.ScaleHeight());
    }
}

// A maximised window takes the size it is given even below the minimum. At 600 wide zz is 588, the
// same 12-pixel margin as at 1000.
TEST(Layout, MaximisedAndMinimisedWindowsAreNotEnlarged) {
    fake::Rig rig;
    tevano::BA1& f = rig.Load();
    rig.window.state = WindowState::Maximized;
    f.OnWindowResized(600, 300);
    EXPECT_EQ(f.ScaleWidth(), 600);
    EXPECT_EQ(f.layout.zz.Width, 588);

    rig.window.state = WindowState::Minimized;
    const int zzWidth = f.layout.zz.Width;
    // 160 × 30 would otherwise reflow everything, so zz's width must stay where the maximised pass
    // left it.
    f.OnWindowResized(160, 30);
    EXPECT_EQ(f.layout.zz.Width, zzWidth) << "a minimised window keeps its layout";
}

TEST(Layout, SizeNeverExceedsTheWorkAreaEvenBelowTheMinimum) {
    fake::Rig rig;
    // An 800 × 400 work area is smaller than even the both-panels minimum of 13000 × 7000 twips,
    // about 867 × 467 pixels.
    rig.window.work = {800, 400};
    tevano::BA1& f = rig.Load();
    // A request far beyond the work area is clipped to it.
    f.SetFormSize(20000, 20000);
    EXPECT_EQ(f.ScaleWidth(), 800);
    EXPECT_EQ(f.ScaleHeight(), 400);
    // The minimum (867 × 467) does not fit: the window stays at the work area.
    f.OnWindowResized(700, 300);
    EXPECT_EQ(f.ScaleWidth(), 800);
    EXPECT_EQ(f.ScaleHeight(), 400);
}

TEST(Layout, CompactModeKeepsOnlyThePlayer) {
    // The settings text stores a 15000 × 9000 size, which leaving compact mode must bring back.
    fake::Rig rig("h_w=15000\r\nh_h=9000\r\n");
    tevano::BA1& f = rig.Load();
    f.npc_Click(3);
    EXPECT_EQ(f.CompactMode, 1);
    // 5800 × 4800 twips is 387 × 320 pixels.
    EXPECT_EQ(f.Width, 5800);
    EXPECT_EQ(f.Height, 4800);
    for (const tevano::Control* c :
         {&f.layout.l2, &f.layout.l3, &f.transport.bo_foot, &f.video.Pic4, &f.caption.Im1, &f.video.ggx, &f.npc(0), &f.npc(5)}) {
        EXPECT_FALSE(c->Visible);
    }
    EXPECT_TRUE(f.caption.jbi.Visible);
    const int w = f.ScaleWidth(), h = f.ScaleHeight();
    // In compact mode zz fills the window except 2 pixels at each side, 20 at the top and 3 at the
    // bottom, hence h − 23.
    EXPECT_EQ(f.layout.zz.Left, 2);
    EXPECT_EQ(f.layout.zz.Top, 20);
    EXPECT_EQ(f.layout.zz.Width, w - 4);
    EXPECT_EQ(f.layout.zz.Height, h - 23);
    EXPECT_EQ(f.video.qvod.Top, 0);
    EXPECT_EQ(f.video.qvod.Height, f.layout.zz.Height);
    EXPECT_EQ(f.transport.gunt.Top, f.video.qvod.Height - f.transport.gunt.Height);
    EXPECT_EQ(f.caption.jbi.Left, w - f.caption.jbi.Width - 10);
    EXPECT_EQ(f.status.zhun.Width, 100);

    // Compact mode's own minimum is 4100 × 3000 twips.
    f.OnWindowResized(100, 100);
    EXPECT_EQ(f.Width, 4100);
    EXPECT_EQ(f.Height, 3000);

    // Leaving restores the stored size, even when s_size is not 2, and centres the window.
    f.jbi_Click();
    EXPECT_EQ(f.CompactMode, 0);
    EXPECT_EQ(f.Width, 15000);
    EXPECT_EQ(f.Height, 9000);
    // The expected position is that of a 1000 × 600 window centred in a 1600 × 1000 area.
    EXPECT_EQ(rig.window.left, (1600 - 1000) / 2);
    EXPECT_EQ(rig.window.top, (1000 - 600) / 2);
    EXPECT_TRUE(f.layout.l2.Visible && f.layout.l3.Visible && f.transport.bo_foot.Visible && f.npc(0).Visible);
    EXPECT_EQ(f.caption.ni_name.Caption, "Tevano 1.0");
    EXPECT_EQ(f.layout.zz.Top, 35);
}

TEST(Layout, RightPanelToggleChangesTheWidthByItsSize) {
    fake::Rig rig;
    tevano::BA1& f = rig.Load();
    f.SetFormSize(15000, 9000);
    const int centre = f.layout.l1.Width;
    f.npc_Click(11);
    // 3405 twips is 227 pixels: the 222-pixel side plus its 5-pixel gap.
    EXPECT_EQ(f.Width, 15000 - 3405);
    EXPECT_FALSE(f.layout.l2.Visible);
    EXPECT_EQ(f.npc(11).ToolTipText, "打开");
    EXPECT_EQ(f.transport.bo_but[7].ToolTipText, "展开右侧");
    EXPECT_EQ(f.layout.l1.Width, centre) << "the window shrank by the panel and its gap";
    f.npc_Click(11);
    EXPECT_EQ(f.Width, 15000);
    EXPECT_TRUE(f.layout.l2.Visible);
    EXPECT_EQ(f.transport.bo_but[7].ToolTipText, "隐藏右侧");

    // Maximised, the window keeps its size and the centre column takes the room.
    rig.window.state = WindowState::Maximized;
    f.OnWindowResized(1600, 960);
    // Maximised, the window cannot shrink, so the same 227 pixels go to the centre column.
    const int wide = f.layout.l1.Width;
    f.npc_Click(11);
    EXPECT_EQ(f.ScaleWidth(), 1600);
    EXPECT_EQ(f.layout.l1.Width, wide + 227);
}

TEST(Layout, LeftPanelToggleEnforcesTheMinimumOfTheNewState) {
    fake::Rig rig;
    tevano::BA1& f = rig.Load();
    // Hiding the right side first lowers the minimum to 9500 × 6000, so this size is allowed;
    // hiding the left as well lowers it to 5500 × 4900.
    f.npc_Click(11);  // right hidden: minimum 9500 × 6000
    f.SetFormSize(9500, 6000);
    f.npc_Click(10);  // both hidden
    EXPECT_FALSE(f.layout.l3.Visible);
    EXPECT_EQ(f.layout.l1.Left, 0);
    f.SetFormSize(5500, 4900);
    EXPECT_EQ(f.Width, 5500);
    // Showing the left side again raises the minimum back to 9500 × 6000, and the window grows at
    // once.
    f.npc_Click(10);  // left shown again: grows to 9500 × 6000
    EXPECT_EQ(f.Width, 9500);
    EXPECT_EQ(f.Height, 6000);
    EXPECT_EQ(f.layout.l1.Left, 217);
}

TEST(Layout, TitleBannerGivesWayToALongTitle) {
    fake::Rig rig;
    tevano::BA1& f = rig.Load();
    f.BannerAdState = 2;
    f.SetFormSize(15000, 9000);
    EXPECT_TRUE(f.video.BAD.Visible);
    // With a title this long and Pic4 only 411 wide, BAD no longer fits and is hidden; at 20000
    // twips it fits again.
    f.l_com("/media/" + std::string(200, 'x') + ".webm");  // fitted to 30: 210 pixels
    f.SetFormSize(13000, 7000);                            // Pic4 is 411 wide: BAD at 191
    EXPECT_FALSE(f.video.BAD.Visible);
    f.SetFormSize(20000, 9000);
    EXPECT_TRUE(f.video.BAD.Visible);
    // In state 1, BAD stays hidden however wide the window later grows.
    f.BannerAdState = 1;
    f.SetFormSize(13000, 7000);
    f.SetFormSize(20000, 9000);
    EXPECT_FALSE(f.video.BAD.Visible) << "a failed banner is not shown again";
}

TEST(Layout, VolumeKnobSpansTheBar) {
    for (int volume : {0, 50, 100}) {
        fake::Rig rig;
        rig.player.volume = volume;
        tevano::BA1& f = rig.Load();
        // The knob travels over the bar's width less its own: at volume 50 it sits half way, and
        // bo_y's width follows its left edge.
        EXPECT_EQ(f.transport.bo_v.Left, (f.transport.yin.Width - f.transport.bo_v.Width) * volume / 100);
        EXPECT_EQ(f.transport.bo_y.Width, f.transport.bo_v.Left);
    }
}

TEST(Layout, PinMakesTheWindowTopmost) {
    fake::Rig rig;
    tevano::BA1& f = rig.Load();
    // Two clicks on npc 4 turn the rig window's topmost flag on and off, with the tooltip and
    // picture offset following each time.
    f.npc_Click(4);
    EXPECT_TRUE(rig.window.topmost);
    EXPECT_TRUE(f.caption.Pinned());
    EXPECT_EQ(f.npc(4).ToolTipText, "取消置顶");
    EXPECT_EQ(f.npc(4).Picture.x, 48) << "upright pin while on top";
    f.npc_Click(4);
    EXPECT_FALSE(rig.window.topmost);
    EXPECT_EQ(f.npc(4).ToolTipText, "置顶");
    EXPECT_EQ(f.npc(4).Picture.x, 0);
}

}  // namespace
