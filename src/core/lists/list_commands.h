#pragma once

#include <string>

#include "core/mainwindow/ba1.h"
#include "core/platform/message_box.h"
#include "core/platform/popup_menu.h"
#include "core/platform/program_launcher.h"

namespace tevano {

// What the list commands talk to; every pointer may be null and must outlive the commands.
struct ListCommandServices {
    MessageBox* messages = nullptr;
    ProgramLauncher* launcher = nullptr;  // opens the download folder in the file manager
    PopupMenu* webc = nullptr;            // the history row's menu
    PopupMenu* c_fie = nullptr;           // the task label's menu
    std::string procRoot = "/proc";       // the process table, for files in use
};

// The commands on the whole lists and on the history entry under the last right-click: the
// task label `qk` under the lists, clearing the history, the history page's right-click and
// the four commands of its menus around the player's download folder. Registers the label's
// click on the form while it lives.
class ListCommands {
public:
    ListCommands(BA1& form, ListCommandServices services);
    ~ListCommands();
    ListCommands(const ListCommands&) = delete;
    ListCommands& operator=(const ListCommands&) = delete;

    // The task label: clears the local list (asking first) or shows `c_fie`.
    void qk_Click();
    // Clears the history, asking first; only while the history tab is shown.
    void qk_xl();
    // A right-click in the history page over `href` ("" when not over a link).
    void M_M3_oncontextmenu(const std::string& href);

    // Opens the download folder in the file manager, or says it holds nothing.
    void qk_xw();
    // Plays / removes the remembered entry.
    void CCC();
    void ddd();
    // Removes the remembered entry with its downloaded files, asking first.
    void eee();

    // The link of the history row under the last right-click ("open://" + line number).
    std::string ContextLink;

    static constexpr const char* kDeleteFailed = "部分文件可能正在使用中，未删除成功！请手动删除！";

private:
    void Navigate(const std::string& url);
    // The download folder, learning the engine's folder first when it is not known yet.
    std::string DownloadFolder();
    bool Ask(const std::string& text);

    BA1& m_form;
    ListCommandServices m_services;
};

// The length of the name prefix by which an entry's downloaded files are found: half the name
// (halves round to even), or the whole name when that is under 3 characters.
size_t DownloadPrefixLength(size_t nameLength);

}  // namespace tevano
