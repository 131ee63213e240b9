/*
 * Gives the tray menu's three entries in order: the official site through the launcher, a
 * separator, and quitting through the form.
 */
#include "core/tray/tray_menu_entries.h"

namespace tevano {

std::vector<MenuEntry> TrayMenuEntries(BA1& form, ProgramLauncher& launcher) {
    return {
        {"官方主页", [&form, &launcher] { launcher.Open(form.Addresses().OfficialSiteUrl); }},
        {"", nullptr},
        {"退出软件", [&form] { form.ttt_v(); }},
    };
}

}  // namespace tevano
