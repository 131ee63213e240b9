#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "core/form/control.h"
#include "core/form/form.h"
#include "core/platform/folder_dialog.h"
#include "core/platform/message_box.h"

namespace tevano {

// What the settings dialog talks to; the pointers must outlive it.
struct BA3Services {
    MessageBox* messages = nullptr;
    FolderDialog* folders = nullptr;
};

// An option box of the settings page and the key of [S_q] it shows.
struct OptionBox {
    int index;
    const char* key;
};

// The settings dialog: the about page (0), the options of [S_q] (1) and the player's download
// folder (2), with OK, Cancel and Apply. Every load reads the values afresh.
class BA3 : public Form {
public:
    BA3(std::string appPath, BA3Services services);

    void Form_Load();
    // Selects a page: 0 "关于软件", 1 "软件设置", 2 "缓存设置".
    void d_z_Click(int page);
    // Browses for the download folder, starting from the one in the text box.
    void Command1_Click();
    // Stores the options and, when the folder changed, moves the download engine to it. False
    // when the folder was refused or could not be written; nothing is stored on a refusal.
    bool cmdApply_Click();
    void cmdOK_Click();
    void cmdCancel_Click();
    void Form_Resize();

    // Closes the dialog: set by the app.
    std::function<void()> Unload;
    // Shows the controls now, before a slow step: set by the app.
    std::function<void()> Repaint;
    // The two steps around a change of the download folder: the engine's processes are stopped
    // before its files are rewritten, and it is started again from its folder afterwards. Set
    // by the app; an empty step is skipped.
    std::function<void()> StopDownloadEngine;
    std::function<void(const std::string& engineFolder)> RestartDownloadEngine;

    std::vector<ControlEntry> Controls() override;
    std::vector<TimerEntry> Timers() override { return {}; }

    // The option boxes in the order Apply stores them.
    static const std::vector<OptionBox>& Options();
    // A stored value shows the box unchecked only when it is the number 1; a box stores "2"
    // when checked and "1" when not.
    static int BoxValue(const std::string& stored);
    static const char* StoredValue(int boxValue);

    static constexpr int kWidth = 340;
    static constexpr int kHeight = 320;

    std::string Caption = "软件设置";
    std::string SettingsPath;
    std::string QvodFolder = "0";
    std::string CurrentFolder;
    int Page = 0;

    std::array<Control, 3> d_z;     // tab labels
    std::array<Control, 3> p1;      // pages
    std::array<Control, 9> Check1;  // no box 4
    std::array<Control, 14> L1;     // 4 and 8 to 13 are used
    Control face, bb, Frame1, Frame2, Label1, Text1, Command1, dengdeng, cmdOK, cmdCancel, cmdApply;

private:
    void Tell(const std::string& text);

    std::string m_appPath;
    BA3Services m_services;
};

}  // namespace tevano
