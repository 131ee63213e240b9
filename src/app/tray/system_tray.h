#pragma once

#include <QObject>
#include <QSystemTrayIcon>
#include <functional>

#include "core/platform/tray_icon.h"

namespace tevano::app {

// The notification-area icon over QSystemTrayIcon. Clicks are passed on as left and right
// button releases.
class SystemTray : public QObject, public tevano::TrayIcon {
    Q_OBJECT
public:
    explicit SystemTray(const QIcon& icon, QObject* parent = nullptr);

    bool IsAvailable() const override;
    void Add(const std::string& tip) override;
    void Remove() override;
    void Balloon(const std::string& title, const std::string& text,
                 const std::string& tip) override;

    bool isShown() const { return m_icon.isVisible(); }

    std::function<void()> onLeftClick;
    std::function<void()> onRightClick;

signals:
    // A balloon was asked for (shown where the desktop has a notification area).
    void balloonShown(const QString& title, const QString& text);

private:
    QSystemTrayIcon m_icon;
};

}  // namespace tevano::app
