#pragma once

#include <QMenu>
#include <QPointer>
#include <functional>

#include "core/platform/popup_menu.h"

namespace tevano::app {

// The main menu `r_m`: modal, so the chosen command has run when Popup returns.
class TrayMenu : public tevano::PopupMenu {
public:
    explicit TrayMenu(QWidget* window);

    void AddCommand(const QString& caption, std::function<void()> command);
    void AddSeparator();
    void Popup(int x, int y) override;
    // Shows the menu at a screen position (the tray icon's right click).
    void PopupAt(const QPoint& global);

    QMenu* menu() { return &m_menu; }

private:
    QPointer<QWidget> m_window;
    QMenu m_menu;
};

}  // namespace tevano::app
