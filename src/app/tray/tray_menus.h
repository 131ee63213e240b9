#pragma once

#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>

#include "app/settings/settings_dialog.h"
#include "app/tray/form_menu.h"
#include "core/lists/list_commands.h"
#include "core/platform/process_table.h"
#include "core/tray/tip.h"

namespace tevano::app {

class WebPane;

// The menu form `tip` with its three menus, the list commands they and the task label reach,
// and the settings dialog the menu opens. The menus exist before the main window's form (which
// is handed `r_m`); the rest is attached once the form does.
class TrayMenus {
public:
    explicit TrayMenus(QWidget* window);
    ~TrayMenus();

    FormMenu* r_m() { return &m_r_m; }
    FormMenu* webc() { return &m_webc; }
    FormMenu* c_fie() { return &m_c_fie; }

    struct Parts {
        tevano::BA1& form;
        tevano::WindowSystem* window;
        tevano::ProgramLauncher* launcher;
        // The user's processes: the settings dialog stops and restarts the engine through them.
        tevano::ProcessTable* processes;
        tevano::MessageBox* messages;
        WebPane* historyPane;
        // Runs a handler of the main window and then shows it.
        std::function<void(std::function<void()>)> run;
    };
    void attach(const Parts& parts);
    // The quit procedure unloads the menu form and the settings dialog with the main window.
    void unload();

    tevano::tip& tip() { return *m_tip; }
    tevano::ListCommands& lists() { return *m_lists; }
    // The settings dialog while it is open.
    SettingsDialog* settingsDialog() const { return m_dialog; }

private:
    SettingsDialog* ShowSettingsDialog();

    QPointer<QWidget> m_window;
    QString m_appPath;
    tevano::ProgramLauncher* m_launcher = nullptr;
    tevano::ProcessTable* m_processes = nullptr;
    FormMenu m_r_m;
    FormMenu m_webc;
    FormMenu m_c_fie;
    std::unique_ptr<tevano::ListCommands> m_lists;
    std::unique_ptr<tevano::tip> m_tip;
    QPointer<SettingsDialog> m_dialog;
};

}  // namespace tevano::app
