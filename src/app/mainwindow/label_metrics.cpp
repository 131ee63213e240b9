#include "mainwindow/label_metrics.h"

#include <QFontMetrics>

int LabelMetrics::TextWidth(const std::string& text) const {
    return QFontMetrics(m_font).horizontalAdvance(QString::fromStdString(text)) + 2;
}

int LabelMetrics::TextHeight() const { return QFontMetrics(m_font).height(); }
