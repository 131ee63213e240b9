// The main window's own chrome: skin, caption buttons, tooltip box, tabs, edge resizing and
// dragging.
#include <string>

#include "core/mainwindow/ba1.h"
#include "core/mainwindow/edge_hit_test.h"
#include "core/settings/ini_file.h"

namespace tevano {

namespace {

PictureCell Cell(const std::string& source, int x, int size) {
    return {source, x, 0, size, size, false};
}

PictureCell Whole(const std::string& source) { return {source, 0, 0, 0, 0, true}; }

constexpr int kTabX[] = {0, 65, 130};

}  // namespace

void BA1::p_p(int skin) {
    for (int i = 0; i < 9; ++i) ppt[i] = std::to_string(100 * skin + 101 + i);
    LayoutPanes();
    PlaceCaptionBar();
    PaintCaptionButtons();
    static const int kTransportPictures[] = {2, 3, 7, 11, 0, 14, 16, 18};
    for (int i = 0; i < 8; ++i)
        bo_but[i].Picture = Whole("but" + std::to_string(kTransportPictures[i]));
    // The play and mute buttons show their states, which may be set before the skin loads (the
    // mute state kept from the last run).
    SetPlayButton(PlayButtonPlaying());
    SetMuteButton(Muted());
    sok.Picture = Whole("s_s0");
    w2.Picture = Whole("w3");
    w6.Picture = w2.Picture;
    Im1.Picture = Whole("icon");
    adp.Picture = Whole("adp");
}

PictureCell BA1::NormalCell(int index) const {
    switch (index) {
        case 0:
            return Cell(ppt[1], 72, 24);
        case 1:
            return IsMaximized() ? Cell(ppt[3], 0, 24) : Cell(ppt[1], 96, 24);
        case 2:
            return Cell(ppt[1], 120, 24);
        case 3:
            return Cell(ppt[1], 0, 24);
        case 4:
            return Cell(ppt[4], npc[4].ToolTipText == "置顶" ? 0 : 48, 24);
        case 5:
            return Cell(ppt[1], 48, 24);
        case 10:
            return Cell(ppt[8], 0, 20);
        case 11:
            return Cell(ppt[8], 40, 20);
        case 6:
        case 7:
        case 8:
            return {ppt[7], kTabX[index - 6], CurrentTab == index ? 23 : 0, 65, 23, false};
        case 9:
            return Whole(ppt[6]);
        default:
            return {};
    }
}

PictureCell BA1::HoverCell(int index) const {
    switch (index) {
        case 0:
            return Cell(ppt[2], 72, 24);
        case 1:
            return IsMaximized() ? Cell(ppt[3], 24, 24) : Cell(ppt[2], 96, 24);
        case 2:
            return Cell(ppt[2], 120, 24);
        case 3:
            return Cell(ppt[2], 0, 24);
        case 4:
            return Cell(ppt[4], npc[4].ToolTipText == "置顶" ? 24 : 72, 24);
        case 5:
            return Cell(ppt[2], 48, 24);
        case 10:
            return Cell(ppt[8], 20, 20);
        case 11:
            return Cell(ppt[8], 60, 20);
        default:
            return NormalCell(index);
    }
}

void BA1::PaintCaptionButtons() {
    for (int i = 0; i < 12; ++i) {
        if (i >= 6 && i <= 8) continue;
        npc[i].Picture = NormalCell(i);
    }
    // Tab 6 is the one selected after start-up.
    for (int tab = 6; tab <= 8; ++tab) {
        npc[tab].Picture = {ppt[7], kTabX[tab - 6], tab == 6 ? 23 : 0, 65, 23, false};
    }
    bo_foot.Picture = Whole(ppt[5]);
}

void BA1::PlaceCaptionBar() {
    const int w = ScaleWidth();
    npc[2].Move(w - 32, 4, 24, 24);
    npc[1].Move(npc[2].Left - 24, 4, 24, 24);
    npc[0].Move(npc[1].Left - 24, 4, 24, 24);
    npc[5].Move(npc[0].Left - 28, 4, 24, 24);
    npc[4].Move(npc[5].Left - 24, 4, 24, 24);
    npc[3].Move(npc[4].Left - 24, 4, 24, 24);
    npc[6].Move(8, 0, 65, 23);
    npc[7].Move(78, 0, 65, 23);
    npc[8].Move(148, 0, 65, 23);
    npc[9].Move(0, 0, 220, 23);
    soimg.Move(5, 2, 155, 20);
    soso.Move(10, 3, soimg.Width - 10, 14);
    sok.Move(soimg.Left + 155, 2, 42, 20);
}

void BA1::SelectListTab(int tab) {
    if (tab < 6 || tab > 8 || tab == CurrentTab) return;
    Control* panes[] = {&P5, &P3, &P4};
    const int old = CurrentTab;
    if (old >= 6 && old <= 8) {
        npc[old].Picture = {ppt[7], kTabX[old - 6], 0, 65, 23, false};
        panes[old - 6]->Visible = false;
        npc[old].Enabled = true;
    }
    npc[tab].Picture = {ppt[7], kTabX[tab - 6], 23, 65, 23, false};
    panes[tab - 6]->Visible = true;
    if (tab == 7) SetCaption(qk, "∴ 管理任务");
    if (tab == 8) SetCaption(qk, "∴ 清空列表");
    npc[tab].Enabled = true;
    CurrentTab = tab;
}

// ---- hover ---------------------------------------------------------------------------

void BA1::ResetPointer() { m_services.window->SetCursor(0); }

void BA1::npc_MouseMove(int index, int x, int y) {
    ResetPointer();
    if (index < 0 || index > 11 || index == 8 || index == 9) return;
    Control& b = npc[index];
    const bool inside = 0 <= x && x <= b.Width && 0 <= y && y <= b.Height;
    const bool painted = index <= 5 || index == 10 || index == 11;
    if (painted) b.Picture = inside ? HoverCell(index) : NormalCell(index);
    if (inside) {
        if (index <= 5) {
            SetCaption(bo_tip, b.ToolTipText);
            bo_tip.Move(2, 2);
            p1.Move(b.Left - 5, b.Top + b.Height + 3, bo_tip.Width + 5, bo_tip.Height + 5);
            p1.Visible = true;
        }
    } else {
        p1.Visible = false;
    }
}

void BA1::jbi_MouseMove() { jbi.ForeColor = 128; }

void BA1::qk_MouseMove() { qk.ForeColor = 128; }

void BA1::sok_MouseMove(int x, int y) {
    const bool inside = 0 <= x && x <= sok.Width && 0 <= y && y <= sok.Height;
    sok.Picture = Whole(inside ? "s_s1" : "s_s0");
}

// ---- edge resizing and dragging -----------------------------------------------------

void BA1::ResizeFromEdge(int mode, int x, int y) {
    WindowSystem& window = *m_services.window;
    window.SetCursor(0);
    if (mode == 2) {
        if (m_resizeArmed && !m_inDragZone) m_resizeArmed = false;
        return;
    }
    const EdgeHit hit = HitTestEdge(x, y, ScaleWidth(), ScaleHeight());
    window.SetCursor(hit.cursor);
    if (mode == 1 && hit.code != kHitNone) {
        m_resizeArmed = true;
        window.StartSystemResize(hit.code);
    }
}

void BA1::SaveSizeIfWanted() {
    if (CompactMode == 1 || IsMaximized()) return;
    if (!LeftPanelShown() || !RightPanelShown()) return;
    WriteIni(SettingsFile, "S_q", "h_w", std::to_string(Width));
    WriteIni(SettingsFile, "S_q", "h_h", std::to_string(Height));
}

void BA1::Form_MouseDown(int /*button*/, int x, int y) {
    m_sizeSavePending = false;
    if (IsMaximized()) return;
    if (InsideInnerRect(x, y, ScaleWidth(), ScaleHeight())) return;
    ResizeFromEdge(1, x, y);
    m_inDragZone = false;
    // The system's size loop runs on after this returns here, so the size is also saved as it
    // changes until the pointer comes back.
    SaveSizeIfWanted();
    m_sizeSavePending = m_resizeArmed;
}

void BA1::Form_MouseMove(int buttons, int x, int y) {
    ResetHoverColours(true, true);
    const int w = ScaleWidth();
    const int h = ScaleHeight();
    const bool leftDown = (buttons & kLeftButton) != 0;
    if (!leftDown) m_sizeSavePending = false;
    const bool outside = x < 0 || y < 0 || x > w || y > h;
    if (InsideInnerRect(x, y, w, h) || leftDown || outside) {
        m_services.window->SetCursor(0);
        m_inDragZone = true;
        const int b = kEdgeBand;
        if (!IsMaximized() && leftDown && y > b && b < x && x < w - b) {
            m_services.window->StartSystemMove();
        }
    } else {
        ResizeFromEdge(0, x, y);
        m_inDragZone = false;
    }
}

void BA1::Form_MouseUp(int /*button*/, int x, int y) {
    ResizeFromEdge(2, x, y);
    m_inDragZone = false;
}

}  // namespace tevano
