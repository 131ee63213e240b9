/*
 * A QMenu filled with caption and command pairs and shown modally; Popup turns window coordinates
 * into screen ones, or uses them as they are without a window.
 */
#include "app/tray/tray_menu.h"

namespace tevano::app {

TrayMenu::TrayMenu(QWidget* window) : m_window(window) { m_menu.setObjectName("r_m"); }

void TrayMenu::AddCommand(const QString& caption, std::function<void()> command) {
    QAction* action = m_menu.addAction(caption);
    QObject::connect(action, &QAction::triggered, action, [command] { command(); });
}

void TrayMenu::AddSeparator() { m_menu.addSeparator(); }

void TrayMenu::Popup(int x, int y) {
    PopupAt(m_window ? m_window->mapToGlobal(QPoint(x, y)) : QPoint(x, y));
}

void TrayMenu::PopupAt(const QPoint& global) { m_menu.exec(global); }

}  // namespace tevano::app
