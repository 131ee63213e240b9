/*
 * Builds the menu form that owns the program's three popup menus. The constructor gives each entry
 * its caption and wires the click of each entry that does something to the main form, the launcher
 * or the list commands. Controls lays the entries out under their menu containers. OpenSettings
 * brings the main window up and handles its pin around showing the settings dialog. It then turns
 * the dialog to the requested page and focuses it, through the two callbacks the app sets.
 */
#include "core/tray/tip.h"

namespace tevano {

tip::tip(BA1& main, TipServices services) : m_main(main), m_services(services) {
    const std::pair<Control*, const char*> captions[] = {{&shezhi, "软件设置"},
                                                         {&about, "关于我们"},
                                                         {&guanf, "官方主页"},
                                                         {&aa12, "-"},
                                                         {&shengji, "升级检测"},
                                                         {&aa122, "-"},
                                                         {&qsoft, "退出软件"},
                                                         {&c_f, "播放选定"},
                                                         {&c_shan, "删除任务"},
                                                         {&ttbn, "-"},
                                                         {&c_shan2, "删除下载"},
                                                         {&renwub, "删除任务列表"},
                                                         {&wenjianb, "管理下载文件"},
                                                         {&r_m, "r_m"},
                                                         {&webc, "webc"},
                                                         {&c_fie, "c_fie"}};
    // The three containers get their own names as captions; separators get "-".
    for (const auto& [control, caption] : captions) control->Caption = caption;

    using K = ControlEventKind;
    // Adapts a plain command to the click-handler signature, ignoring the event.
    const auto on = [this](const char* name, std::function<void()> command) {
        On(name, K::Click, [command](const ControlEvent&) { command(); });
    };
    // Settings opens on page 1, about on page 0.
    on("shezhi", [this] { OpenSettings(1); });
    on("about", [this] { OpenSettings(0); });
    on("guanf", [this] {
        // Without a launcher this entry does nothing.
        if (m_services.launcher) m_services.launcher->Open(m_main.Addresses().OfficialSiteUrl);
    });
    on("shengji", [this] { m_main.shengji(); });
    on("qsoft", [this] { m_main.ttt_v(); });
    ListCommands* lists = m_services.lists;
    // Without list commands these five entries get no handler. The separators and containers never
    // get one.
    if (lists) {
        on("c_f", [lists] { lists->CCC(); });
        on("c_shan", [lists] { lists->ddd(); });
        on("c_shan2", [lists] { lists->eee(); });
        on("renwub", [lists] { lists->qk_xl(); });
        on("wenjianb", [lists] { lists->qk_xw(); });
    }
}

std::vector<ControlEntry> tip::Controls() {
    using K = ControlKind;
    // Parent "" marks a menu container. Each label names its container as parent, and the order
    // here is the order shown.
    return {{"r_m", "", &r_m, K::Container},         {"shezhi", "r_m", &shezhi, K::Label},
            {"about", "r_m", &about, K::Label},      {"guanf", "r_m", &guanf, K::Label},
            {"aa12", "r_m", &aa12, K::Label},        {"shengji", "r_m", &shengji, K::Label},
            {"aa122", "r_m", &aa122, K::Label},      {"qsoft", "r_m", &qsoft, K::Label},
            {"webc", "", &webc, K::Container},       {"c_f", "webc", &c_f, K::Label},
            {"c_shan", "webc", &c_shan, K::Label},   {"ttbn", "webc", &ttbn, K::Label},
            {"c_shan2", "webc", &c_shan2, K::Label}, {"c_fie", "", &c_fie, K::Container},
            {"renwub", "c_fie", &renwub, K::Label},  {"wenjianb", "c_fie", &wenjianb, K::Label}};
}

void tip::OpenSettings(int page) {
    // The pin lives in the pin button's tooltip; the dialog must not open behind the window.
    const bool pinned = m_main.caption.Pinned();
    // zhi_d is called with 0 before ShowSettingsDialog and with 1 after it, only when pinned, so
    // the pin is back in place once the dialog exists.
    if (pinned) m_main.zhi_d(0);
    if (WindowSystem* window = m_services.window) {
        // A hidden or minimised main window is brought back first, since the dialog belongs to it.
        if (!window->IsVisible()) window->Show();
        if (window->State() == WindowState::Minimized) window->SetState(WindowState::Normal);
    }
    BA3* dialog = ShowSettingsDialog ? ShowSettingsDialog() : nullptr;
    if (pinned) m_main.zhi_d(1);
    // The page is chosen only when the callback returned a form, but focus is asked for even when
    // it did not.
    if (dialog) dialog->d_z_Click(page);
    if (FocusSettingsDialog) FocusSettingsDialog();
}

}  // namespace tevano
