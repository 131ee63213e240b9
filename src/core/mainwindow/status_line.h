#pragma once

#include <string>

#include "core/form/control.h"
#include "core/platform/text_metrics.h"

namespace tevano {

// The status line `bo_zt` under the video: the status text `zhun` on the left and the times
// `times` ("position / length") on the right.
class StatusLine {
public:
    explicit StatusLine(const TextMetrics* metrics) : m_metrics(metrics) {}

    void Set(const std::string& text);
    const std::string& Text() const { return zhun.Caption; }
    void SetTimes(const std::string& text) { times.Caption = text; }
    void ResetTimes() { SetTimes("00:00 / 00:00"); }
    // Lays the line out `width` pixels wide; the compact layout gives the text a fixed width.
    void LayOut(int width, bool compact);

    Control bo_zt, zhun, times;

private:
    const TextMetrics* m_metrics;
};

}  // namespace tevano
