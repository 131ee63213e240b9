#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/mainwindow/ba1.h"
#include "core/platform/program_launcher.h"

namespace tevano {

// One entry of the tray icon's menu `r_m`; an entry without a caption is a separator.
struct MenuEntry {
    std::string caption;
    std::function<void()> command;
};

// The tray menu's entries in their order, with what each does. The launcher opens addresses
// in the desktop's browser; it must outlive the entries.
std::vector<MenuEntry> TrayMenuEntries(BA1& form, ProgramLauncher& launcher);

}  // namespace tevano
