#pragma once

#include <QFont>

#include "platform/text_metrics.h"

// Sizes of label captions in the labels' font.
class LabelMetrics : public tevano::TextMetrics {
public:
    explicit LabelMetrics(const QFont& font) : m_font(font) {}

    int TextWidth(const std::string& text) const override;
    int TextHeight() const override;

private:
    QFont m_font;
};
