/*
 * Sends key presses in the chosen windows to a single callback as the form's key codes, as an
 * application-wide event filter. For each press it acts at the event's first stop, skips widgets
 * outside those windows or ones that take typing, then calls the callback. The event always goes
 * on to its widget as well.
 */
#include "app/mainwindow/key_router.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace tevano::app {

KeyRouter::KeyRouter(std::vector<QWidget*> windows, std::function<void(int keyCode)> onKey,
                     QObject* parent)
    : QObject(parent), m_onKey(std::move(onKey)) {
    // QPointer turns a window that is destroyed into null, and Watched skips it.
    for (QWidget* w : windows) m_windows.emplace_back(w);
}

int KeyRouter::KeyCode(int qtKey) {
    switch (qtKey) {
        case Qt::Key_Left:
            return 37;
        case Qt::Key_Up:
            return 38;
        case Qt::Key_Right:
            return 39;
        case Qt::Key_Down:
            return 40;
        default:
            // Space becomes 32 and A becomes 65; keys at 0x80 and above, such as Escape, give 0.
            return qtKey >= 0 && qtKey < 0x80 ? qtKey : 0;
    }
}

bool KeyRouter::Watched(QWidget* w) const {
    for (const QPointer<QWidget>& root : m_windows) {
        if (root && (w == root || root->isAncestorOf(w))) return true;
    }
    return false;
}

bool KeyRouter::TakesTyping(QWidget* w) {
    // Walks up the parents, so focus on a web view's inner child still counts as the page.
    for (QWidget* p = w; p; p = p->parentWidget()) {
        // A page may hold a field of its own that cannot be seen from here.
        if (p->inherits("QWebEngineView")) return true;
    }
    return qobject_cast<QLineEdit*>(w) || qobject_cast<QTextEdit*>(w) ||
           qobject_cast<QPlainTextEdit*>(w) || qobject_cast<QAbstractSpinBox*>(w);
}

bool KeyRouter::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType()) return false;
    auto* w = static_cast<QWidget*>(watched);
    // The application sees the event once per widget it travels through: take its first stop.
    QWidget* focus = QApplication::focusWidget();
    // With no focus widget, the key is taken at the window it arrives at.
    if (focus ? w != focus : !w->isWindow()) return false;
    if (!Watched(w) || TakesTyping(w)) return false;
    if (m_onKey) m_onKey(KeyCode(static_cast<QKeyEvent*>(event)->key()));
    // Returning false lets the focused widget still receive the key.
    return false;
}

}  // namespace tevano::app
