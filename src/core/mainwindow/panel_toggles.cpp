/*
 * Stores both side panels' shown state with matching tooltips. Place puts the left toggle 5 pixels
 * in and the right one 25 pixels from the strip's end.
 */
#include "core/mainwindow/panel_toggles.h"

namespace tevano {

namespace {

const char* TipFor(bool shown) { return shown ? "关闭" : "打开"; }

}  // namespace

void PanelToggles::Set(bool leftShown, bool rightShown) {
    m_leftShown = leftShown;
    m_rightShown = rightShown;
    npc[0].ToolTipText = TipFor(leftShown);
    npc[1].ToolTipText = TipFor(rightShown);
}

void PanelToggles::Place(int stripWidth) {
    npc[0].Move(5, 2, 20, 20);
    npc[1].Move(stripWidth - 25, 2, 20, 20);
}

}  // namespace tevano
