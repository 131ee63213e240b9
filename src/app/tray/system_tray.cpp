/*
 * Wraps one QSystemTrayIcon: its activations are mapped onto two optional callbacks, Add and
 * Remove show and hide the icon, and Balloon sets the tip, shows a message and emits balloonShown.
 */
#include "app/tray/system_tray.h"

namespace tevano::app {

SystemTray::SystemTray(const QIcon& icon, QObject* parent) : QObject(parent), m_icon(icon) {
    connect(&m_icon, &QSystemTrayIcon::activated, this,
            [this](QSystemTrayIcon::ActivationReason r) {
                // An unset callback ignores the click, and other reasons such as a double click
                // are dropped.
                if (r == QSystemTrayIcon::Trigger && onLeftClick) onLeftClick();
                if (r == QSystemTrayIcon::Context && onRightClick) onRightClick();
            });
}

bool SystemTray::IsAvailable() const { return QSystemTrayIcon::isSystemTrayAvailable(); }

void SystemTray::Add(const std::string& tip) {
    m_icon.setToolTip(QString::fromStdString(tip));
    m_icon.show();
}

void SystemTray::Remove() { m_icon.hide(); }

void SystemTray::Balloon(const std::string& title, const std::string& text,
                         const std::string& tip) {
    m_icon.setToolTip(QString::fromStdString(tip));
    m_icon.showMessage(QString::fromStdString(title), QString::fromStdString(text),
                       QSystemTrayIcon::Information);
    // Emitted whether or not the desktop actually shows the message.
    emit balloonShown(QString::fromStdString(title), QString::fromStdString(text));
}

}  // namespace tevano::app
