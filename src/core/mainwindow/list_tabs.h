#pragma once

#include <array>
#include <string>

#include "core/form/control.h"
#include "core/platform/text_metrics.h"

namespace tevano {

// The right panel's list tabs: npc(6..8) over the pages P5 (recommended, `Web5`), P3 (history,
// `Web3`) and P4 (local files, `Web4`), the tab strip npc(9), the waiting picture `w5`/`w6` and
// the bottom strip `shan` with its command label `qk`.
class ListTabs {
public:
    explicit ListTabs(const TextMetrics* metrics) : m_metrics(metrics) {}

    // The tab shown (6, 7 or 8).
    int CurrentTab = 6;

    // Shows tab 6..8 and its page, with the tab strip cells of `skinHolder`; another index or
    // the tab already shown changes nothing.
    void Select(int tab, const std::string& skinHolder);
    // The tab strip's pictures as after start-up (tab 6 selected).
    void Paint(const std::string& skinHolder);
    // The tab cell of `tab` in `skinHolder`, raised when selected.
    static PictureCell TabCell(const std::string& skinHolder, int tab, bool selected);
    void Place();
    // Lays the pages out in the panel `l5`'s inner size.
    void LayOut(int width, int height);

    // npc(6..9) by their index less 6.
    std::array<Control, 4> npc;
    Control P3, P4, P5, Web3, Web4, Web5, w5, w6, shan, Line1, qk;

private:
    Control& Page(int tab);

    const TextMetrics* m_metrics;
};

}  // namespace tevano
