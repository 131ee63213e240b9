/*
 * Keeps the main window's tray icon and turns its clicks into window changes or the popup menu.
 * Before TrayIconAdd, or after TrayIconRemove, every action here does nothing.
 */
#include "core/tray/tray_module.h"

namespace tevano {

void TrayModule::TrayIconAdd(PopupMenu* menu, const std::string& tipText) {
    m_menu = menu;
    m_icon.Add(tipText);
    m_added = true;
}

void TrayModule::TrayIconRemove() {
    if (!m_added) return;
    m_icon.Remove();
    m_added = false;
}

void TrayModule::TrayBalloon(const std::string& text, const std::string& caption) {
    if (!m_added) return;
    m_icon.Balloon("Tevano提示:", text, caption);
}

void TrayModule::OnLeftButtonUp() {
    if (!m_added) return;
    // A minimised window is restored and left visible, not hidden.
    if (m_window.State() == WindowState::Minimized) {
        m_window.SetState(WindowState::Normal);
        return;
    }
    if (m_window.IsVisible()) {
        m_window.Hide();
    } else {
        m_window.Show();
    }
}

void TrayModule::OnRightButtonUp(int x, int y) {
    if (m_added && m_menu) m_menu->Popup(x, y);
}

}  // namespace tevano
