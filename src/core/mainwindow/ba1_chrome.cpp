// The main window's own chrome: skin, caption buttons, tooltip box, tabs, edge resizing and
// dragging.
#include <string>

#include "core/mainwindow/ba1.h"
#include "core/mainwindow/edge_hit_test.h"
#include "core/settings/ini_file.h"

namespace tevano {

namespace {

// The same square strip cell as in the main window file: column x, row 0, not whole.
PictureCell Cell(const std::string& source, int x, int size) {
    return {source, x, 0, size, size, false};
}

// The whole picture, uncut, with the whole flag set.
PictureCell Whole(const std::string& source) { return {source, 0, 0, 0, 0, true}; }

}  // namespace

void BA1::p_p(int skin) {
    // Skin n names the nine holder images 100n+101 to 100n+109; for example, skin 1 gives
    // "201".."209". They are set before layout and painting read them.
    for (int i = 0; i < 9; ++i) ppt[i] = std::to_string(100 * skin + 101 + i);
    LayoutPanes();
    PlaceCaptionBar();
    PaintCaptionButtons();
    // The transport pictures are the same for every skin.
    static const int kTransportPictures[] = {2, 3, 7, 11, 0, 14, 16, 18};
    for (int i = 0; i < 8; ++i)
        transport.bo_but[i].Picture = Whole("but" + std::to_string(kTransportPictures[i]));
    // The play and mute buttons show their states, which may be set before the skin loads (the
    // mute state kept from the last run).
    transport.SetPlayButton(transport.PlayButtonPlaying());
    transport.SetMuteButton(transport.Muted());
    layout.sok.Picture = Whole("s_s0");
    layout.w2.Picture = Whole("w3");
    // w6 shares w2's picture.
    tabs.w6.Picture = layout.w2.Picture;
    caption.Im1.Picture = Whole("icon");
    video.adp.Picture = Whole("adp");
}

// Caption buttons take 24-pixel cells of ppt[1], and HoverCell uses the same columns of ppt[2]. A
// maximised button 1 and button 4 use their own strips, ppt[3] and ppt[4]. The toggles 10 and 11
// take 20-pixel cells of ppt[8].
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
            // Pinned moves to column 48; the hover look of each state sits 24 further right.
            return Cell(ppt[4], caption.Pinned() ? 48 : 0, 24);
        case 5:
            return Cell(ppt[1], 48, 24);
        case 10:
            return Cell(ppt[8], 0, 20);
        case 11:
            return Cell(ppt[8], 40, 20);
        case 6:
        case 7:
        case 8:
            return ListTabs::TabCell(ppt[7], index, tabs.CurrentTab == index);
        case 9:
            return Whole(ppt[6]);
        default:
            // Any other index gives an empty cell.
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
            return Cell(ppt[4], caption.Pinned() ? 72 : 24, 24);
        case 5:
            return Cell(ppt[2], 48, 24);
        case 10:
            return Cell(ppt[8], 20, 20);
        case 11:
            return Cell(ppt[8], 60, 20);
        default:
            // Tabs and the holder have no separate hover look.
            return NormalCell(index);
    }
}

void BA1::PaintCaptionButtons() {
    for (int i = 0; i < 12; ++i) {
        // 6..8 are skipped here because tabs.Paint draws the tabs with their selected state.
        if (i >= 6 && i <= 8) continue;
        npc(i).Picture = NormalCell(i);
    }
    // Tab 6 is the one selected after start-up.
    tabs.Paint(ppt[7]);
    transport.bo_foot.Picture = Whole(ppt[5]);
}

void BA1::PlaceCaptionBar() {
    caption.Place(ScaleWidth());
    tabs.Place();
    layout.soimg.Move(5, 2, 155, 20);
    // soso sits 10 pixels inside soimg, and sok starts at 5 + 155 = 160, right after it.
    layout.soso.Move(10, 3, layout.soimg.Width - 10, 14);
    layout.sok.Move(layout.soimg.Left + 155, 2, 42, 20);
}

void BA1::SelectListTab(int tab) { tabs.Select(tab, ppt[7]); }

// ---- hover ---------------------------------------------------------------------------

void BA1::ResetPointer() { m_services.window->SetCursor(0); }

void BA1::npc_MouseMove(int index, int x, int y) {
    ResetPointer();
    // 8 and 9 are ignored. 6 and 7 change no picture and only hide the tip when the pointer
    // leaves.
    if (index < 0 || index > 11 || index == 8 || index == 9) return;
    Control& b = npc(index);
    // x and y are relative to the button, so leaving its box restores the normal cell and hides
    // the tip.
    const bool inside = 0 <= x && x <= b.Width && 0 <= y && y <= b.Height;
    const bool painted = index <= 5 || index == 10 || index == 11;
    if (painted) b.Picture = inside ? HoverCell(index) : NormalCell(index);
    if (inside) {
        if (index <= 5) {
            tip.SetText(b.ToolTipText, 2, 5);
            // The tip appears 3 pixels below the button, starting 5 pixels left of it.
            tip.ShowAt(b.Left - 5, b.Top + b.Height + 3);
        }
    } else {
        tip.Hide();
    }
}

void BA1::jbi_MouseMove() { caption.jbi.ForeColor = 128; }

void BA1::qk_MouseMove() { tabs.qk.ForeColor = 128; }

void BA1::sok_MouseMove(int x, int y) {
    const bool inside = 0 <= x && x <= layout.sok.Width && 0 <= y && y <= layout.sok.Height;
    layout.sok.Picture = Whole(inside ? "s_s1" : "s_s0");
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
    // Only a full-layout size is remembered: not compact, not maximised, both panels shown. That
    // is the size jbi_Click and Form_Load restore.
    if (CompactMode == 1 || IsMaximized()) return;
    if (!panels.LeftShown() || !panels.RightShown()) return;
    WriteIni(SettingsFile, "S_q", "h_w", std::to_string(Width));
    WriteIni(SettingsFile, "S_q", "h_h", std::to_string(Height));
}

void BA1::Form_MouseDown(int /*button*/, int x, int y) {
    m_sizeSavePending = false;
    // Presses while maximised, or inside the inner rectangle, start nothing.
    if (IsMaximized()) return;
    if (InsideInnerRect(x, y, ScaleWidth(), ScaleHeight())) return;
    ResizeFromEdge(1, x, y);
    m_inDragZone = false;
    // The system's size loop runs on after this returns here, so the size is also saved as it
    // changes until the pointer comes back.
    SaveSizeIfWanted();
    // Pending only when a resize was armed. OnWindowResized then saves each size until a move
    // without the left button clears the flag.
    m_sizeSavePending = m_resizeArmed;
}

void BA1::Form_MouseMove(int buttons, int x, int y) {
    ResetHoverColours(true, true);
    const int w = ScaleWidth();
    const int h = ScaleHeight();
    const bool leftDown = (buttons & kLeftButton) != 0;
    if (!leftDown) m_sizeSavePending = false;
    const bool outside = x < 0 || y < 0 || x > w || y > h;
    // Inner area, a held button, or a point outside: normal cursor. A left drag away from the
    // left, top and right edge bands starts a system move.
    if (InsideInnerRect(x, y, w, h) || leftDown || outside) {
        m_services.window->SetCursor(0);
        m_inDragZone = true;
        const int b = kEdgeBand;
        if (!IsMaximized() && leftDown && y > b && b < x && x < w - b) {
            m_services.window->StartSystemMove();
        }
    } else {
        // Otherwise the pointer is on an edge band, which only shows the resize cursor.
        ResizeFromEdge(0, x, y);
        m_inDragZone = false;
    }
}

void BA1::Form_MouseUp(int /*button*/, int x, int y) {
    // A release disarms any resize armed by the press.
    ResizeFromEdge(2, x, y);
    m_inDragZone = false;
}

}  // namespace tevano
