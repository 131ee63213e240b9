// Which handler each control's mouse events reach.
#include "core/mainwindow/ba1.h"

namespace tevano {

// Binds each named control's mouse events to a BA1 handler, so a handler runs only for the
// controls and event kinds listed here.
void BA1::WireEvents() {
    using K = ControlEventKind;
    // Names npc0 to npc11 cover the caption buttons, the list tabs and the panel toggles. Each
    // lambda copies `i` by value, so npc5's events always reach the handlers with 5.
    for (int i = 0; i < 12; ++i) {
        const std::string name = "npc" + std::to_string(i);
        On(name, K::MouseDown, [this, i](const ControlEvent& e) { npc_MouseDown(i, e.button); });
        On(name, K::Click, [this, i](const ControlEvent&) { npc_Click(i); });
        On(name, K::MouseMove, [this, i](const ControlEvent& e) { npc_MouseMove(i, e.x, e.y); });
        // Leaving the button is the move that a mouse capture would have delivered.
        On(name, K::Leave, [this, i](const ControlEvent&) { npc_MouseMove(i, -1, -1); });
    }
    On("jbi", K::Click, [this](const ControlEvent&) { jbi_Click(); });
    On("jbi", K::MouseMove, [this](const ControlEvent&) { jbi_MouseMove(); });
    On("qk", K::MouseMove, [this](const ControlEvent&) { qk_MouseMove(); });
    On("sok", K::MouseMove, [this](const ControlEvent& e) { sok_MouseMove(e.x, e.y); });
    // As with the npc buttons, (-1, -1) is the position handed over when the pointer leaves `sok`.
    On("sok", K::Leave, [this](const ControlEvent&) { sok_MouseMove(-1, -1); });
    On("ggx", K::Click, [this](const ControlEvent&) { ggx_Click(); });
    On("ni_name", K::DblClick, [this](const ControlEvent&) { ni_name_DblClick(); });
    On("Im1", K::DblClick, [this](const ControlEvent&) { Im1_DblClick(); });
    // Movement over any of these five controls goes to one handler, and no coordinates are passed.
    for (const char* name : {"ni_name", "bo_zt", "zz", "w1", "w5"}) {
        On(name, K::MouseMove, [this](const ControlEvent&) { ResetPointer(); });
    }
    // The cover sends (true, false) to ResetHoverColours, while `shan` and `bo_foot` send (false,
    // true).
    On("bo_ad", K::MouseMove, [this](const ControlEvent&) { ResetHoverColours(true, false); });
    for (const char* name : {"shan", "bo_foot"}) {
        On(name, K::MouseMove, [this](const ControlEvent&) { ResetHoverColours(false, true); });
    }
    // Only transport button 1's click is bound here, with its index passed as 1.
    On("bo_but1", K::Click, [this](const ControlEvent&) { bo_but_Click(1); });
}

}  // namespace tevano
