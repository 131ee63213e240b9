#pragma once

#include <string>

#include "mainwindow/ba1.h"
#include "platform/message_box.h"
#include "platform/program_launcher.h"
#include "platform/qvod_control.h"
#include "platform/transfer_control.h"

namespace tevano {

// What the pane handlers use beyond the main window. Pointers may be null; the steps that need
// them are then skipped.
struct PaneServices {
    QvodControl* QvodC = nullptr;
    TransferControl* Inet1 = nullptr;
    ProgramLauncher* launcher = nullptr;
    MessageBox* messages = nullptr;
    std::string procRoot = "/proc";  // the process table
};

// The events of the main window's browser panes: the link protocol of the catalogue, side and
// search panes, load start, load end and load errors, the error panels' retry clicks and the
// web player pane's end-of-item marker.
class PaneEvents {
public:
    enum Pane : int { Web1 = 0, Web2, Web3, Web4, Web5, Web6, Web7, Web8, Webso };

    PaneEvents(BA1& form, PaneServices services);

    // BeforeNavigate2 of a pane, with the address exactly as the page or the program wrote it.
    // True cancels the navigation.
    bool BeforeNavigate2(int pane, const std::string& url);
    void DownloadBegin(int pane);
    void DownloadComplete(int pane);
    // A load of url failed in pane.
    void NavigateError(int pane, const std::string& url);

    // Retry clicks on the error pictures.
    void w2_Click();
    void w6_Click();

    static constexpr const char* kTerminalProcess = "QvodTerminal.exe";

private:
    bool Web1_BeforeNavigate2(const std::string& url);
    bool Web2_BeforeNavigate2(const std::string& url);
    bool Web5_BeforeNavigate2(const std::string& url);
    bool Webso_BeforeNavigate2(const std::string& url);
    bool Web3_BeforeNavigate2(const std::string& url);
    bool Web4_BeforeNavigate2(const std::string& url);

    // The list shown in the right panel: the local list while its tab is selected.
    std::string ShownListFile() const;
    void OpenListEntry(const std::string& url);
    bool OpenLocalEntry(const std::string& entry);
    void OpenHistoryEntry(const std::string& entry);

    void OpenSidePage(const std::string& url);
    void PlayLive(const std::string& url);
    void ResolveEpisode(const std::string& url);
    void PlayDescriptorLink(const std::string& url);
    void StartTerminalIfMissing(bool readStoredFolder);

    bool RightPanelOpen() const;
    void Navigate(int pane, const std::string& url);
    void ShowWebPlayer();
    void ShowError(Control& panel, Control& picture);

    BA1& m_form;
    PaneServices m_services;
    bool m_resolving = false;
};

}  // namespace tevano
