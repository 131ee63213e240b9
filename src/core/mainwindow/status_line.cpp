/*
 * Sets the status text, and lays the line out with the times right-aligned 13 pixels from the end.
 */
#include "core/mainwindow/status_line.h"

#include "core/mainwindow/label_caption.h"

namespace tevano {

void StatusLine::Set(const std::string& text) { SetLabelCaption(zhun, text, m_metrics); }

void StatusLine::LayOut(int width, bool compact) {
    zhun.Move(13, 3);
    if (compact) {
        zhun.AutoSize = false;
        zhun.Width = 100;
    } else {
        zhun.AutoSize = true;
        FitLabel(zhun, m_metrics);
    }
    // The times are placed by their current width, so they must already be sized.
    times.Move(width - times.Width - 13, 3);
}

}  // namespace tevano
