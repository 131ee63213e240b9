#include "app/tray/tray_menus.h"

#include "app/form/form_view.h"
#include "app/settings/settings_dialog.h"
#include "app/web/web_pane.h"
#include "core/procwatch/download_engine.h"

namespace tevano::app {

TrayMenus::TrayMenus(QWidget* window)
    : m_window(window),
      m_r_m(window, "r_m", FormMenu::Place::AsAsked),
      m_webc(window, "webc", FormMenu::Place::AtPointer),
      m_c_fie(window, "c_fie", FormMenu::Place::AtPointer) {}

TrayMenus::~TrayMenus() { unload(); }

void TrayMenus::attach(const Parts& parts) {
    m_appPath = QString::fromStdString(parts.form.AppPath());
    m_launcher = parts.launcher;
    m_processes = parts.processes;
    m_lists = std::make_unique<tevano::ListCommands>(
        parts.form,
        tevano::ListCommandServices{parts.messages, parts.launcher, &m_webc, &m_c_fie, "/proc"});
    m_tip = std::make_unique<tevano::tip>(
        parts.form, tevano::TipServices{parts.window, parts.launcher, m_lists.get()});
    m_tip->ShowSettingsDialog = [this]() -> tevano::BA3* {
        SettingsDialog* dialog = ShowSettingsDialog();
        return dialog ? &dialog->form() : nullptr;
    };
    m_tip->FocusSettingsDialog = [this] {
        if (m_dialog) {
            m_dialog->raise();
            m_dialog->activateWindow();
        }
    };
    // A menu's command may change the dialog's page too: show both afterwards.
    auto run = [this, outer = parts.run](std::function<void()> command) {
        outer(std::move(command));
        if (m_dialog) m_dialog->view().refresh();
    };
    for (FormMenu* menu : {&m_r_m, &m_webc, &m_c_fie}) menu->attach(*m_tip, run);
    if (parts.historyPane) {
        // The row menu's own object bounds the connection: it goes with these menus.
        QObject::connect(
            parts.historyPane, &WebPane::contextLinkReported, m_webc.menu(),
            [this, run](const QString& href) {
                run([this, link = href.toStdString()] { m_lists->M_M3_oncontextmenu(link); });
            });
    }
}

SettingsDialog* TrayMenus::ShowSettingsDialog() {
    if (!m_dialog) {
        m_dialog = new SettingsDialog(m_appPath, m_window);
        tevano::BA3& form = m_dialog->form();
        // A moved download folder: no engine may write into the old one meanwhile, and the
        // engine is started again from its folder once the new one is written.
        form.StopDownloadEngine = [processes = m_processes] {
            if (processes) tevano::StopQvodProcesses(*processes);
        };
        form.RestartDownloadEngine = [processes = m_processes,
                                      launcher = m_launcher](const std::string& folder) {
            if (processes && launcher) tevano::StartDownloadEngine(*processes, *launcher, folder);
        };
    }
    m_dialog->show();
    return m_dialog;
}

void TrayMenus::unload() {
    if (m_dialog) delete m_dialog.data();
}

}  // namespace tevano::app
