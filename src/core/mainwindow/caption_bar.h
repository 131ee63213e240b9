#pragma once

#include <array>
#include <string>

#include "core/form/control.h"
#include "core/platform/text_metrics.h"

namespace tevano {

// The caption bar: the window's icon `Im1`, its title `ni_name`, the caption buttons npc(0..5)
// (minimise, maximise, close, compact, pin, menu) and the compact layout's restore glyph `jbi`.
class CaptionBar {
public:
    explicit CaptionBar(const TextMetrics* metrics) : m_metrics(metrics) {}

    void SetTitle(const std::string& text);
    // The pin button: its tooltip says "置顶" while the window is not pinned (a click pins it)
    // and "取消置顶" while it is; derived from this state and never read back.
    bool Pinned() const { return m_pinned; }
    void SetPinned(bool pinned);
    // The maximise button's tooltip: "还原" while the window is maximised, "最大化" otherwise.
    void ShowMaximized(bool maximized);
    // In the compact layout only the title and the restore glyph show.
    void ShowCompact(bool compact);
    // Places the buttons along the top right of a window `windowWidth` pixels wide.
    void Place(int windowWidth);

    std::array<Control, 6> npc;
    Control Im1, ni_name, jbi;

private:
    const TextMetrics* m_metrics;
    bool m_pinned = false;
};

}  // namespace tevano
