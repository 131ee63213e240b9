#pragma once

#include <string>

#include "core/form/control.h"
#include "core/platform/text_metrics.h"

namespace tevano {

// The tip box `p1` with its label `bo_tip`, shown under a caption button or over a transport
// button while the pointer rests on it.
class TipBox {
public:
    explicit TipBox(const TextMetrics* metrics) : m_metrics(metrics) {}

    // Puts `text` into the box, `inset` pixels from its top-left corner, and sizes the box to
    // the text plus `grow` pixels each way. Where it shows is the caller's.
    void SetText(const std::string& text, int inset, int grow);
    void ShowAt(int left, int top);
    void Hide() { p1.Visible = false; }
    bool Shown() const { return p1.Visible; }

    Control p1, bo_tip;

private:
    const TextMetrics* m_metrics;
};

}  // namespace tevano
