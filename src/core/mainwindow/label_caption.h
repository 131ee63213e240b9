#pragma once

#include <string>

#include "core/form/control.h"
#include "core/platform/text_metrics.h"

namespace tevano {

// Sets a label's caption; a label that sizes itself takes the caption's width and the line's
// height, as far as `metrics` can tell (none leaves the size as it was).
void SetLabelCaption(Control& label, const std::string& text, const TextMetrics* metrics);

// Sizes a self-sizing label to its caption.
void FitLabel(Control& label, const TextMetrics* metrics);

}  // namespace tevano
