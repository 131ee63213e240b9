#pragma once

#include <string>

#include "core/platform/popup_menu.h"
#include "core/platform/tray_icon.h"
#include "core/platform/window_system.h"

namespace tevano {

// The notification-area icon of the main window and what its clicks do.
class TrayModule {
public:
    TrayModule(TrayIcon& icon, WindowSystem& window) : m_icon(icon), m_window(window) {}

    void TrayIconAdd(PopupMenu* menu, const std::string& tipText);
    void TrayIconRemove();
    void TrayBalloon(const std::string& text, const std::string& caption);

    // Left button released on the icon: a minimised window is restored, otherwise the
    // window's visibility flips.
    void OnLeftButtonUp();
    // Right button released: the menu, at the pointer (window coordinates).
    void OnRightButtonUp(int x, int y);

    bool Added() const { return m_added; }

private:
    TrayIcon& m_icon;
    WindowSystem& m_window;
    PopupMenu* m_menu = nullptr;
    bool m_added = false;
};

}  // namespace tevano
