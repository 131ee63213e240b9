#pragma once

#include <array>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "core/form/control.h"
#include "core/form/form.h"
#include "core/form/form_timer.h"
#include "core/lists/play_lists.h"
#include "core/platform/browser_pane.h"
#include "core/platform/message_box.h"
#include "core/platform/popup_menu.h"
#include "core/platform/program_launcher.h"
#include "core/platform/qvod_control.h"
#include "core/platform/single_instance.h"
#include "core/platform/text_metrics.h"
#include "core/platform/tray_icon.h"
#include "core/platform/window_system.h"
#include "core/playback/playback_context.h"
#include "core/settings/program_settings.h"
#include "core/tray/tray_module.h"
#include "core/web/pane_role.h"
#include "core/web/service_addresses.h"
#include "core/mainwindow/caption_bar.h"
#include "core/mainwindow/list_tabs.h"
#include "core/mainwindow/pane_layout.h"
#include "core/mainwindow/panel_toggles.h"
#include "core/mainwindow/player_area.h"
#include "core/mainwindow/status_line.h"
#include "core/mainwindow/tip_box.h"
#include "core/mainwindow/transport_bar.h"
#include "core/mainwindow/twips.h"

namespace tevano {

// What the main window talks to. Every pointer must outlive the form.
struct BA1Services {
    WindowSystem* window = nullptr;
    QvodControl* QvodC = nullptr;
    // By role (web/pane_role.h).
    std::array<BrowserPane*, pane::kCount> panes{};
    TrayIcon* tray = nullptr;
    SingleInstance* instance = nullptr;
    TextMetrics* metrics = nullptr;
    PopupMenu* r_m = nullptr;
    MessageBox* messages = nullptr;
    ProgramLauncher* launcher = nullptr;  // starts the updater, opens its address
};

// Mouse buttons as the form's events pass them (bit flags while moving).
enum MouseButton : int { kLeftButton = 1, kRightButton = 2, kMiddleButton = 4 };

// The main window: its controls, variables, timers and event handlers. The app's widgets
// forward events here and show what the controls hold afterwards.
class BA1 : public Form {
public:
    BA1(std::string appPath, ServiceAddresses addresses, BA1Services services);

    // The load handler. False when the command line was handed to a running instance: the
    // program then ends without a window.
    bool Form_Load(const std::string& commandLine);

    void Form_LinkExecute(const std::string& command);
    void l_com(std::string command);

    void npc_MouseDown(int index, int button);
    void npc_Click(int index);
    void npc_MouseMove(int index, int x, int y);
    void Form_DblClick() { npc_Click(1); }
    void ni_name_DblClick() { npc_Click(1); }
    void Im1_DblClick() { npc_Click(1); }
    void jbi_Click();
    void ggx_Click();

    // Hover effects of the other chrome controls.
    void jbi_MouseMove();
    void qk_MouseMove();
    void sok_MouseMove(int x, int y);
    void ResetHoverColours(bool jbiToo, bool qkToo);
    void ResetPointer();

    // Window mouse events; coordinates in window pixels, `buttons` as MouseButton flags.
    void Form_MouseDown(int button, int x, int y);
    void Form_MouseMove(int buttons, int x, int y);
    void Form_MouseUp(int button, int x, int y);
    void ResizeFromEdge(int mode, int x, int y);

    // The window system changed the window's inner size (pixels).
    void OnWindowResized(int width, int height);

    // Chrome.
    void p_p(int skin);
    void PaintCaptionButtons();
    void PlaceCaptionBar();
    void SelectListTab(int tab);
    PictureCell NormalCell(int index) const;
    PictureCell HoverCell(int index) const;

    // Layout.
    void Form_Resize();
    void LayoutPanes();
    void qvod_Resize();
    void EnforceMinimumSize();
    void LayoutCompact();
    void UpdateTitleAd();
    void zhi_d(int on);

    // Transport stop (button 1): stores the playing position and stops the player.
    void bo_but_Click(int index);

    // Update check
    void shengji();  // the tray menu's entry (update/shengji.cpp)

    // The quit procedure.
    void ttt_v();
    // The quit procedure's last step, the recommendation window: set by promo/promotions.h.
    std::function<void()> ShowExitPopupIfWanted;
    // Unloads the form: set by the app, which ends the program when the last form is gone.
    std::function<void()> UnloadForms;
    // Cancels a service request still in progress: set by the app.
    std::function<void()> CancelTransfer;
    // Stops the player's helper programs at quit (procwatch/process_supervision.h).
    std::function<void()> KillQvodProcesses;

    // Asks whether to update to `LatestVersion`; on yes starts the updater and answers true
    // (the caller then quits).
    bool OfferUpdate();
    // The version the last manifest named, without its line breaks; "" until one was read.
    std::string LatestVersion;

    // Window size in twips, as the form keeps it.
    int Width = 14750;
    int Height = 7820;
    void SetFormSize(int widthTwips, int heightTwips);
    int ScaleWidth() const { return TwipsToPixels(Width); }
    int ScaleHeight() const { return TwipsToPixels(Height); }
    WindowState State() const;

    // The status line `zhun` under the video.
    void SetStatus(const std::string& text) { status.Set(text); }
    // Shows or hides the right panel as its toggle does, when it is not so already.
    void ShowRightPanel(bool shown);

    std::vector<ControlEntry> Controls() override;
    std::vector<TimerEntry> Timers() override;

    const std::string& AppPath() const { return m_appPath; }
    // The settings file's values, read afresh at each call.
    ProgramSettings Settings() const { return ProgramSettings(SettingsFile); }
    const ServiceAddresses& Addresses() const { return m_addresses; }
    TrayModule& Tray() { return m_tray; }
    PlayLists& Lists() { return m_lists; }

    // Form-level variables.
    std::string Caption = "Tevano";
    std::string SettingsFile;
    std::string MachineIdentifier = "0";
    int CompactMode = 0;
    int CaptionClickSuppressed = 0;
    std::string ExitPopupFlag = "0";
    int CatalogueError = 0;
    int SidePageError = 0;
    int PlayerAdState = 0;
    int BannerAdState = 0;
    int UpdateState = 0;
    std::string QvodFolder;
    bool KeyPreview = false;
    PlaybackContext playback;
    std::array<std::string, 9> ppt;  // image sources of the skin holders

    // Timers (interval ms, enabled at design).
    FormTimer Timer1{1000, true};
    FormTimer Timer2{2000, false};
    FormTimer Timer3{10, true};
    FormTimer Timer4{50000, false};
    FormTimer Timer5{6000, true};
    FormTimer Timer8{20000, false};

    // The controls, by the part of the window that owns them.
    CaptionBar caption;
    ListTabs tabs;
    PanelToggles panels;
    PlayerArea video;
    TransportBar transport;
    StatusLine status;
    TipBox tip;
    PaneLayout layout;
    // The button array npc(0..11): caption buttons 0..5, list tabs 6..9, panel toggles 10..11.
    const Control& npc(int index) const;
    Control& npc(int index) { return const_cast<Control&>(std::as_const(*this).npc(index)); }

    // Panes by role.
    BrowserPane* Pane(pane::Role role) const { return m_services.panes[role]; }

private:
    void InitControls();
    // Gives the controls' mouse events their handlers.
    void WireEvents();
    void Navigate(pane::Role role, const std::string& url);
    bool IsMaximized() const { return State() == WindowState::Maximized; }
    void HideToTray();
    void SaveSizeIfWanted();

    std::string m_appPath;
    ServiceAddresses m_addresses;
    BA1Services m_services;
    TrayModule m_tray;
    PlayLists m_lists;
    bool m_resizeArmed = false;
    bool m_inDragZone = false;
    bool m_sizeSavePending = false;
    int m_maxWidth = 0;  // maximised bounds, pixels
    int m_maxHeight = 0;
};

}  // namespace tevano
