#pragma once

#include <array>

#include "core/form/control.h"

namespace tevano {

// The side panels' toggles npc(10) (left) and npc(11) (right) in the player's title strip. A
// toggle's tooltip says "关闭" while its panel shows and "打开" while it is hidden; it is derived
// from the state kept here and never read back.
class PanelToggles {
public:
    PanelToggles() { Set(true, true); }

    bool LeftShown() const { return m_leftShown; }
    bool RightShown() const { return m_rightShown; }
    // Sets both toggles' state and tooltips; nothing is laid out.
    void Set(bool leftShown, bool rightShown);
    // Places the toggles at both ends of a strip `stripWidth` pixels wide.
    void Place(int stripWidth);

    // npc(10) and npc(11) by their index less 10.
    std::array<Control, 2> npc;

private:
    bool m_leftShown = true;
    bool m_rightShown = true;
};

}  // namespace tevano
