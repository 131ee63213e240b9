/*
 * While held, defer keeps only the latest load per pane, and release replays the kept loads in the
 * order they were last deferred.
 */
#include "app/web/pane_load_gate.h"

#include <algorithm>

#include "app/web/web_pane.h"

namespace tevano::app {

void PaneLoadGate::release() {
    if (!m_held) return;
    m_held = false;
    std::vector<HeldLoad> loads;
    // The list is taken out before the replay, so it is empty if loadNow comes back here.
    loads.swap(m_loads);
    for (const HeldLoad& load : loads) {
        if (load.pane) load.pane->loadNow(load.url);
    }
}

bool PaneLoadGate::defer(WebPane* pane, const QUrl& url) {
    if (!m_held) return false;
    // Deferring A u1, B u2, then A u3 leaves [B u2, A u3].
    std::erase_if(m_loads, [pane](const HeldLoad& load) { return load.pane == pane; });
    m_loads.push_back({pane, url});
    return true;
}

}  // namespace tevano::app
