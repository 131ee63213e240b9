/*
 * Checks the window's own frame: which edge or corner a point hits, and how the frame pieces tile
 * the border. It also checks how mouse presses turn into system moves and resizes, and how caption
 * buttons, list tabs and hover labels change pictures and colours. HitTestEdge and FramePieces are
 * called directly, and the rest runs on a loaded fake::Rig whose fakes are read back.
 */
#include <gtest/gtest.h>

#include "main_window_rig.h"
#include "core/mainwindow/edge_hit_test.h"
#include "core/mainwindow/frame_pieces.h"

namespace {

using namespace tevano;

struct HitCase {
    int x, y;
    EdgeHit expected;
};

TEST(EdgeHitTest, BordersCornersAndInside) {
    // A 400 × 300 window; the band is 3 pixels wide.
    const HitCase cases[] = {
        {399, 150, {9, kHitRight}},
        {397, 4, {9, kHitRight}},
        {399, 0, {6, kHitTopRight}},
        {397, 3, {6, kHitTopRight}},
        {399, 299, {8, kHitBottomRight}},
        {0, 150, {9, kHitLeft}},
        {3, 3, {8, kHitTopLeft}},
        {0, 299, {6, kHitBottomLeft}},
        {200, 0, {7, kHitTop}},
        {200, 297, {7, kHitBottom}},
        {4, 4, {0, kHitNone}},
        {200, 150, {0, kHitNone}},
        {396, 296, {0, kHitNone}},
    };
    // x = 3 and y = 3 still hit left and top, and x = 397 and y = 297 hit right and bottom, while
    // 4, 396 and 296 are inside; corners need both. Each result pairs a cursor number with a hit
    // code.
    for (const HitCase& c : cases) {
        EXPECT_EQ(HitTestEdge(c.x, c.y, 400, 300), c.expected) << c.x << "," << c.y;
    }
}

TEST(FramePieces, CoverTheBandsWithoutGaps) {
    // Sizes: the minimum window, a smaller one and the full work area.
    for (auto [w, h] : {std::pair{867, 467}, std::pair{273, 200}, std::pair{1600, 960}}) {
        const auto pieces = FramePieces(w, h);
        // Top band: left corner, edge and right corner meet.
        EXPECT_EQ(pieces[6].destination.x + pieces[6].destination.width, pieces[5].destination.x);
        // The top edge may run under the right corner, but must reach it.
        EXPECT_GE(pieces[5].destination.x + pieces[5].destination.width, pieces[7].destination.x);
        EXPECT_EQ(pieces[7].destination.x + pieces[7].destination.width, w);
        // Bottom band and sides reach the window's edges.
        EXPECT_EQ(pieces[2].destination.y + pieces[2].destination.height, h);
        EXPECT_EQ(pieces[1].destination.x + pieces[1].destination.width, w);
        EXPECT_EQ(pieces[0].destination.y + pieces[0].destination.height, h);
        // Every piece is cut from within an 80 × 108 source area.
        for (const FramePiece& p : pieces) {
            EXPECT_LE(p.source.x + p.source.width, 80);
            EXPECT_LE(p.source.y + p.source.height, 108);
        }
    }
}

TEST(WindowMouse, EdgePressResizesInsidePressDragsMaximisedDoesNeither) {
    fake::Rig rig;
    BA1& f = rig.Load();
    f.SetFormSize(15000, 9000);  // 1000 × 600
    // At 15 twips per pixel the window is 1000 × 600, so 999, 0 is the top-right corner and the
    // press starts a system resize.
    f.Form_MouseDown(kLeftButton, 999, 0);
    EXPECT_EQ(rig.window.resizeCode, kHitTopRight);
    EXPECT_EQ(rig.window.cursor, 6);
    f.Form_MouseUp(kLeftButton, 999, 0);

    rig.window.resizeCode = 0;
    // Inside the band a press starts nothing; the move with the button held starts one system
    // move.
    f.Form_MouseDown(kLeftButton, 4, 4);
    EXPECT_EQ(rig.window.resizeCode, 0);
    f.Form_MouseMove(kLeftButton, 10, 10);
    EXPECT_EQ(rig.window.moves, 1);

    // Without a button, moves only set the cursor.
    f.Form_MouseMove(0, 999, 300);
    EXPECT_EQ(rig.window.cursor, 9) << "the edge band shows the resize cursor";
    f.Form_MouseMove(0, 500, 20);
    EXPECT_EQ(rig.window.cursor, 0);

    // Maximised, an edge press and a drag do nothing.
    rig.window.state = WindowState::Maximized;
    f.Form_MouseDown(kLeftButton, 999, 0);
    f.Form_MouseMove(kLeftButton, 10, 10);
    EXPECT_EQ(rig.window.resizeCode, 0);
    EXPECT_EQ(rig.window.moves, 1);
}

TEST(WindowMouse, SizeIsSavedOnlyWithBothPanelsShown) {
    fake::Rig rig("h_w=14750\r\nh_h=7820\r\n");
    BA1& f = rig.Load();
    f.SetFormSize(15000, 9000);
    // The edge press stores the current 15000 twips at once.
    f.Form_MouseDown(kLeftButton, 999, 300);
    EXPECT_EQ(rig.Setting("h_w"), "15000");
    // The system's size loop goes on after the press: each new size is saved until the
    // pointer comes back without a button.
    f.OnWindowResized(1100, 650);
    // 1100 × 650 pixels are stored as 16500 × 9750 twips.
    EXPECT_EQ(rig.Setting("h_w"), "16500");
    EXPECT_EQ(rig.Setting("h_h"), "9750");
    f.Form_MouseMove(0, 500, 20);
    f.OnWindowResized(1050, 650);
    EXPECT_EQ(rig.Setting("h_w"), "16500") << "a later resize is no edge drag";

    f.npc_Click(11);  // right panel hidden
    // With the right panel hidden, edge resizes store nothing.
    f.Form_MouseDown(kLeftButton, f.ScaleWidth() - 1, 300);
    f.OnWindowResized(900, 650);
    EXPECT_EQ(rig.Setting("h_w"), "16500");
}

TEST(CaptionButtons, HoverShowsTheHoverCellAndTheTooltipBox) {
    fake::Rig rig;
    BA1& f = rig.Load();
    f.npc_MouseMove(2, 5, 5);
    // Hover swaps to the 203 cell at the same x. The tooltip box sits 5 left of the button and 3
    // below its 24-pixel height, and it is 5 wider than its label.
    EXPECT_EQ(f.npc(2).Picture, (PictureCell{"203", 120, 0, 24, 24, false}));
    EXPECT_TRUE(f.tip.p1.Visible);
    EXPECT_EQ(f.tip.bo_tip.Caption, "关闭");
    EXPECT_EQ(f.tip.p1.Left, f.npc(2).Left - 5);
    EXPECT_EQ(f.tip.p1.Top, f.npc(2).Top + 24 + 3);
    EXPECT_EQ(f.tip.p1.Width, f.tip.bo_tip.Width + 5);
    // Negative coordinates count as the pointer leaving.
    f.npc_MouseMove(2, -1, -1);
    EXPECT_EQ(f.npc(2).Picture, (PictureCell{"202", 120, 0, 24, 24, false}));
    EXPECT_FALSE(f.tip.p1.Visible);

    f.npc_MouseMove(11, 3, 3);  // panel toggles change their picture, without a tooltip box
    EXPECT_EQ(f.npc(11).Picture.x, 60);
    EXPECT_FALSE(f.tip.p1.Visible);

    rig.window.state = WindowState::Maximized;
    // Maximised, button 1 hovers with the same 204 picture it gets on maximising.
    f.npc_MouseMove(1, 3, 3);
    EXPECT_EQ(f.npc(1).Picture, (PictureCell{"204", 24, 0, 24, 24, false}));
}

TEST(CaptionButtons, RightButtonPressSwallowsTheNextClickOnly) {
    fake::Rig rig;
    BA1& f = rig.Load();
    // The right press swallows the next click only; after the left press, button 0 minimises.
    f.npc_MouseDown(0, kRightButton);
    f.npc_Click(0);
    EXPECT_EQ(rig.window.state, WindowState::Normal);
    f.npc_MouseDown(0, kLeftButton);
    f.npc_Click(0);
    EXPECT_EQ(rig.window.state, WindowState::Minimized);
}

TEST(CaptionButtons, MaximiseTogglesStateTooltipAndImage) {
    fake::Rig rig;
    BA1& f = rig.Load();
    f.npc_Click(1);
    EXPECT_EQ(rig.window.state, WindowState::Maximized);
    EXPECT_EQ(f.npc(1).ToolTipText, "还原");
    EXPECT_EQ(f.npc(1).Picture.source, "204");
    // A double click on the form toggles maximise just like button 1.
    f.Form_DblClick();
    EXPECT_EQ(rig.window.state, WindowState::Normal);
    EXPECT_EQ(f.npc(1).ToolTipText, "最大化");
    EXPECT_EQ(f.npc(1).Picture, (PictureCell{"202", 96, 0, 24, 24, false}));
}

TEST(CaptionButtons, MenuPopsUpBesideTheButton) {
    fake::Rig rig;
    BA1& f = rig.Load();
    f.npc_Click(5);
    ASSERT_EQ(rig.menu.popups.size(), 1u);
    EXPECT_EQ(rig.menu.popups[0], std::make_pair(f.npc(5).Left - 15, f.npc(5).Top + 20));
    // Close, maximise, minimise, a gap, menu, pin, compact from the right.
    EXPECT_EQ(f.npc(2).Left, f.ScaleWidth() - 32);
    EXPECT_EQ(f.npc(0).Left, f.npc(2).Left - 48);
    EXPECT_EQ(f.npc(5).Left, f.npc(0).Left - 28);
    EXPECT_EQ(f.npc(3).Left, f.npc(5).Left - 48);
}

TEST(ListTabs, SelectingPaintsShowsAndRenamesTheTaskLabel) {
    fake::Rig rig;
    BA1& f = rig.Load();
    EXPECT_EQ(f.tabs.CurrentTab, 6);
    EXPECT_TRUE(f.tabs.P5.Visible);
    // The selected tab shows the cell at y 23 and the others y 0; each tab shows its own panel and
    // its qk caption.
    EXPECT_EQ(f.npc(6).Picture.y, 23);
    f.SelectListTab(7);
    EXPECT_EQ(f.tabs.CurrentTab, 7);
    EXPECT_FALSE(f.tabs.P5.Visible);
    EXPECT_TRUE(f.tabs.P3.Visible);
    EXPECT_EQ(f.tabs.qk.Caption, "∴ 管理任务");
    EXPECT_EQ(f.npc(6).Picture.y, 0);
    EXPECT_EQ(f.npc(7).Picture, (PictureCell{"208", 65, 23, 65, 23, false}));
    f.npc_Click(8);
    EXPECT_EQ(f.tabs.qk.Caption, "∴ 清空列表");
    EXPECT_TRUE(f.tabs.P4.Visible);
    EXPECT_FALSE(f.tabs.P3.Visible);
    // Clearing the picture shows that reselecting the current tab skips repainting.
    f.npc(8).Picture = {};
    f.SelectListTab(8);
    EXPECT_EQ(f.npc(8).Picture, PictureCell{}) << "the selected tab is not repainted";
}

TEST(HoverColours, LabelsTurnRedUnderThePointerAndBackOnTheBackground) {
    fake::Rig rig;
    BA1& f = rig.Load();
    f.jbi_MouseMove();
    f.qk_MouseMove();
    // 128 is the under-pointer colour; a move over the form background resets jbi to 0xFFFFFF and
    // qk to 0x5A5A5A.
    EXPECT_EQ(f.caption.jbi.ForeColor, 128u);
    EXPECT_EQ(f.tabs.qk.ForeColor, 128u);
    f.Form_MouseMove(0, 400, 20);
    EXPECT_EQ(f.caption.jbi.ForeColor, 0xFFFFFFu);
    EXPECT_EQ(f.tabs.qk.ForeColor, 0x5A5A5Au);
    f.sok_MouseMove(2, 2);
    // The sok picture swaps between s_s1 and s_s0 the same way.
    EXPECT_EQ(f.layout.sok.Picture.source, "s_s1");
    f.sok_MouseMove(-1, -1);
    EXPECT_EQ(f.layout.sok.Picture.source, "s_s0");
}

}  // namespace
