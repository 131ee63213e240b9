/*
 * Keeps a label's size in step with its caption. The caption is stored first, then a self-sizing
 * label is measured.
 */
#include "core/mainwindow/label_caption.h"

namespace tevano {

void FitLabel(Control& label, const TextMetrics* metrics) {
    if (!label.AutoSize || !metrics) return;
    label.Width = metrics->TextWidth(label.Caption);
    label.Height = metrics->TextHeight();
}

void SetLabelCaption(Control& label, const std::string& text, const TextMetrics* metrics) {
    label.Caption = text;
    FitLabel(label, metrics);
}

}  // namespace tevano
