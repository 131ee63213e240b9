#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/form/form.h"
#include "core/lists/list_commands.h"
#include "core/mainwindow/ba1.h"
#include "core/platform/program_launcher.h"
#include "core/platform/window_system.h"
#include "core/settings/ba3.h"

namespace tevano {

// What the menu form talks to; the pointers must outlive it.
struct TipServices {
    WindowSystem* window = nullptr;       // the main window's
    ProgramLauncher* launcher = nullptr;  // opens the official site
    ListCommands* lists = nullptr;
};

// The menu form: never shown itself, it owns the program's three popup menus `r_m` (the tray
// icon and the caption button), `webc` (a history row) and `c_fie` (the task label) and the
// handlers of their entries. Each menu is a container; its entries are labels in display
// order, "-" being a separator line.
class tip : public Form {
public:
    tip(BA1& main, TipServices services);

    std::vector<ControlEntry> Controls() override;
    std::vector<TimerEntry> Timers() override { return {}; }

    // Opens the settings dialog on a page, keeping the main window's pin.
    void OpenSettings(int page);
    // Shows the settings dialog modeless, owned by the main window (made when it is not open),
    // and gives its form: set by the app.
    std::function<BA3*()> ShowSettingsDialog;
    std::function<void()> FocusSettingsDialog;

    Control r_m, shezhi, about, guanf, aa12, shengji, aa122, qsoft;
    Control webc, c_f, c_shan, ttbn, c_shan2;
    Control c_fie, renwub, wenjianb;

private:
    BA1& m_main;
    TipServices m_services;
};

}  // namespace tevano
