#pragma once

#include <QFont>

#include "core/platform/text_metrics.h"

namespace tevano::app {

// Sizes of label captions in the labels' font.
class LabelMetrics : public tevano::TextMetrics {
public:
    explicit LabelMetrics(const QFont& font) : m_font(font) {}

    int TextWidth(const std::string& text) const override;
    int TextHeight() const override;

private:
    QFont m_font;
};

}  // namespace tevano::app
