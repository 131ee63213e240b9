/*
 * Measures captions with Qt's font metrics in the font given at construction, and adds two pixels
 * to every width.
 */
#include "app/mainwindow/label_metrics.h"

#include <QFontMetrics>

namespace tevano::app {

int LabelMetrics::TextWidth(const std::string& text) const {
    return QFontMetrics(m_font).horizontalAdvance(QString::fromStdString(text)) + 2;
}

int LabelMetrics::TextHeight() const { return QFontMetrics(m_font).height(); }

}  // namespace tevano::app
