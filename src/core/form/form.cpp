/*
 * Finds a form's controls by name and keeps one handler for each pair of control and event kind,
 * which Raise runs.
 */
#include "core/form/form.h"

namespace tevano {

// Walks the list that Controls() returns; the first entry with the name wins, and nullptr means
// none has it.
Control* Form::Find(const std::string& name) {
    for (const ControlEntry& e : Controls()) {
        if (e.name == name) return e.control;
    }
    return nullptr;
}

void Form::On(const std::string& control, ControlEventKind kind, Handler handler) {
    if (handler) {
        m_handlers[{control, kind}] = std::move(handler);
    } else {
        m_handlers.erase({control, kind});
    }
}

bool Form::Handles(const std::string& control, ControlEventKind kind) const {
    return m_handlers.count({control, kind}) != 0;
}

bool Form::Raise(const std::string& control, const ControlEvent& event) {
    auto it = m_handlers.find({control, event.kind});
    if (it == m_handlers.end()) return false;
    // A copy: the handler may replace or remove itself.
    const Handler handler = it->second;
    handler(event);
    return true;
}

}  // namespace tevano
