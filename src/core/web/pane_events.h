#pragma once

#include <string>

#include "core/mainwindow/ba1.h"
#include "core/platform/message_box.h"
#include "core/platform/process_table.h"
#include "core/platform/program_launcher.h"
#include "core/platform/qvod_control.h"
#include "core/platform/transfer_control.h"
#include "core/web/link_protocol.h"
#include "core/web/pending_request.h"

namespace tevano {

// What the pane handlers use beyond the main window. Pointers may be null; the steps that need
// them are then skipped.
struct PaneServices {
    QvodControl* QvodC = nullptr;
    TransferControl* Inet1 = nullptr;
    ProgramLauncher* launcher = nullptr;
    MessageBox* messages = nullptr;
    ProcessTable* processes = nullptr;
    std::string shippedEngineFolder;  // the engine that comes with the program, ending in "/"
};

// The events of the main window's browser panes: the link protocol of the catalogue, side and
// search panes, load start, load end and load errors, the error panels' retry clicks and the
// web player pane's end-of-item marker.
class PaneEvents {
public:
    using Pane = pane::Role;
    static constexpr Pane Web1 = pane::Web1, Web2 = pane::Web2, Web3 = pane::Web3,
                          Web4 = pane::Web4, Web5 = pane::Web5, Web6 = pane::Web6,
                          Web7 = pane::Web7, Web8 = pane::Web8, Webso = pane::Webso;

    PaneEvents(BA1& form, PaneServices services);
    ~PaneEvents();
    PaneEvents(const PaneEvents&) = delete;
    PaneEvents& operator=(const PaneEvents&) = delete;

    // BeforeNavigate2 of a pane, with the address exactly as the page or the program wrote it.
    // True cancels the navigation.
    bool BeforeNavigate2(Pane pane, const std::string& url);
    void DownloadBegin(Pane pane);
    void DownloadComplete(Pane pane);
    // A load of url failed in pane.
    void NavigateError(Pane pane, const std::string& url);

    // Retry clicks on the error pictures.
    void w2_Click();
    void w6_Click();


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
    // Asks the service for the episode; its reply plays it. A later link supersedes it.
    void ResolveEpisode(const std::string& url);
    void OnEpisodeReply(const EpisodeKey& key, const std::string& body);
    void PlayDescriptorLink(const std::string& url);
    void PlayItem(const PlayDescriptor& d);
    void StartTerminalIfMissing(bool readStoredFolder);

    void Navigate(Pane pane, const std::string& url);
    void ShowWebPlayer();
    void ShowError(Control& panel, Control& picture);

    BA1& m_form;
    PaneServices m_services;
    PendingRequest m_resolution;
};

}  // namespace tevano
