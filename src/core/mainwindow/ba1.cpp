/*
 * Builds and drives the main window: the constructor hands the injected services to the control
 * groups and sets each control's design-time look. Controls lists every control with its parent's
 * name and display kind, for the app's widgets to mirror. Form_Load either hands the command line
 * to a running instance, or sizes and centres the window, loads skin 1 and points each browser
 * pane at its page. l_com and Form_LinkExecute later feed a file or address to the player and the
 * local list. npc_Click dispatches the chrome buttons. SetFormSize and OnWindowResized keep the
 * twip size and the window's pixel size in step, and ttt_v hands the quit steps to the shared quit
 * procedure.
 */
#include "core/mainwindow/ba1.h"

#include <algorithm>
#include <exception>
#include <map>

#include "core/lists/file_name_of.h"
#include "core/lists/fit_to_width.h"
#include "core/mainwindow/label_caption.h"
#include "core/playback/progress_keeper.h"
#include "core/procwatch/quit_procedure.h"
#include "core/settings/ini_file.h"
#include "core/settings/program_settings.h"
#include "core/files/text_file.h"
#include "core/tray/problem_notice.h"

namespace tevano {

namespace {

// Settings section that the close button's first-time question writes its ts and quit keys to.
constexpr const char* kSection = "S_q";

// Twips to whole pixels, to the nearest.
int ToPixels(int twips) { return TwipsToPixels(twips); }

// A square cell cut from a skin strip: column x, row 0, side `size`, with the whole-picture flag
// off. For example, Cell(ppt[1], 96, 24) takes the 24-wide square that starts at x = 96.
PictureCell Cell(const std::string& source, int x, int size) {
    return {source, x, 0, size, size, false};
}

}  // namespace

namespace {

// How each control is shown: pictures take clicks, labels show captions, hosts hold a pane or
// the player; the rest are plain containers.
ControlKind KindOf(const std::string& name) {
    using K = ControlKind;
    // Exact-name kinds; a name found in neither the prefix rules nor this map is a plain
    // Container.
    static const std::map<std::string, K> kinds = {
        {"sok", K::Picture},  {"w2", K::Picture},    {"w6", K::Picture},  {"Im1", K::Picture},
        {"adp", K::Picture},  {"ni_name", K::Label}, {"qk", K::Label},    {"bo_name", K::Label},
        {"bo_tip", K::Label}, {"zhun", K::Label},    {"times", K::Label}, {"next_s", K::Label},
        {"jbi", K::Glyph},    {"ggx", K::Glyph},     {"Line1", K::Line},  {"gunt1", K::Thumb},
        {"bo_v", K::Thumb},   {"soimg", K::Field},   {"QvodC", K::Host},
    };
    // Prefixes are tested before the map, so every npc and bo_but button is a Picture and every
    // Web pane is a Host.
    if (name.starts_with("npc") || name.starts_with("bo_but")) return K::Picture;
    if (name.starts_with("Web")) return K::Host;
    if (auto it = kinds.find(name); it != kinds.end()) return it->second;
    return K::Container;
}

}  // namespace

// The control groups are declared before m_services, so they are built from `services` before it
// is moved. m_tray and m_lists are declared after m_services, so they read the moved-into copy.
// The design look is set before the handlers are attached.
BA1::BA1(std::string appPath, ServiceAddresses addresses, BA1Services services)
    : caption(services.metrics),
      tabs(services.metrics),
      video(services.metrics),
      status(services.metrics),
      tip(services.metrics),
      m_appPath(std::move(appPath)),
      m_addresses(std::move(addresses)),
      m_services(std::move(services)),
      m_tray(*m_services.tray, *m_services.window),
      m_lists(m_appPath, m_services.panes[pane::Web3], m_services.panes[pane::Web4]) {
    InitControls();
    WireEvents();
}

void BA1::InitControls() {
    static const char* const kCaptionTips[] = {"最小化",   "最大化", "关闭",
                                               "精简模式", "置顶",   "菜单"};
    // Caption buttons 0..5 are 24-pixel squares; their tooltips are what npc_MouseMove shows in
    // the tip box.
    for (int i = 0; i < 6; ++i) {
        npc(i).Width = npc(i).Height = 24;
        npc(i).ToolTipText = kCaptionTips[i];
    }
    // Buttons 6..8 are the list tabs that npc_Click selects. Button 9 is the wider holder of the
    // tab strip, and buttons 10..11 are the panel toggles.
    for (int i = 6; i <= 8; ++i) npc(i).Move(0, 0, 65, 23);
    npc(9).Move(0, 0, 220, 23);
    for (int i = 10; i <= 11; ++i) npc(i).Move(0, 0, 20, 20);
    // Both side panels start shown; npc_Click 10 and 11 toggle them from this state.
    panels.Set(true, true);
    static const char* const kTransportTips[] = {"播放",     "停止",   "静音",   "全屏",
                                                 "打开文件", "下一个", "上一个", "隐藏右侧"};
    for (int i = 0; i < 8; ++i) {
        transport.bo_but[i].Width = transport.bo_but[i].Height = 24;
        transport.bo_but[i].ToolTipText = kTransportTips[i];
    }
    // The first transport button is sized again after the loop, so it ends up 28 pixels rather
    // than 24.
    transport.bo_but[0].Width = transport.bo_but[0].Height = 28;

    layout.zz.BackColor = 0x000000;
    layout.l3.BackColor = 0x262626;
    layout.l4.BackColor = 0x404040;
    layout.l2.BackColor = 0x404040;
    layout.l5.BackColor = 0x262626;
    layout.l1.BackColor = 0x000000;
    layout.Pic1.BackColor = layout.pso.BackColor = 0x1E1E1E;
    layout.Pic3.BackColor = video.Pic4.BackColor = 0x2B2B2B;
    layout.Pic3.Height = 25;
    video.Pic2.BackColor = 0x000000;
    tabs.shan.BackColor = 0x212121;
    video.qvod.BackColor = 0x808080;
    video.bo_ad.BackColor = 0x000000;
    status.bo_zt.BackColor = 0x1A1A1A;
    status.bo_zt.Height = 22;
    layout.w1.BackColor = tabs.w5.BackColor = 0x1E1E1E;
    layout.w2.Move(0, 0, 160, 100);
    tabs.w6.Move(0, 0, 160, 100);
    transport.gunt.Height = 8;
    transport.gunt.BackColor = 0x303030;
    transport.gunt1.Move(0, 0, 12, 8);
    // huan and bo_y start zero wide, so neither shows any fill until it is resized.
    transport.huan.Move(0, 0, 0, 8);
    transport.huan.BackColor = 0x5A5A5A;
    transport.yin.Move(0, 0, 80, 8);
    transport.yin.BackColor = 0x303030;
    transport.bo_v.Move(0, 0, 10, 8);
    transport.bo_y.Move(0, 4, 0, 2);
    transport.bo_y.BackColor = 0xE0A040;
    video.adp.Move(0, 0, 200, 60);
    video.next_s.Caption = "正准备播放下一集，请稍后...";
    video.next_s.AutoSize = true;
    // The next-item notice and the ad area inside bo_ad start hidden.
    video.next_s.Visible = false;
    video.ad_huan.Visible = false;
    video.bo_ad.Visible = false;
    video.ggx.Move(0, 0, 20, 20);
    video.ggx.ToolTipText = "关闭网页播放";
    caption.Im1.Move(8, 8, 20, 20);
    caption.ni_name.Caption = "Tevano1.0";
    caption.ni_name.ForeColor = 0xF1F1F1;
    caption.ni_name.AutoSize = true;
    caption.jbi.Caption = "r";
    caption.jbi.ToolTipText = "还原";
    caption.jbi.ForeColor = 0xFFFFFF;
    caption.jbi.Move(0, 0, 16, 16);
    // jbi starts hidden. Its click (jbi_Click) is what leaves compact mode.
    caption.jbi.Visible = false;
    tabs.qk.Caption = "∴ 管理任务";
    tabs.qk.ForeColor = 0x5A5A5A;
    tabs.qk.AutoSize = true;
    video.bo_name.ForeColor = 0xF1F1F1;
    video.bo_name.AutoSize = true;
    tip.bo_tip.AutoSize = true;
    tip.bo_tip.ForeColor = 0xE6E6E6;
    tip.p1.BackColor = 0x303030;
    // The tip box stays hidden until a caption button is hovered.
    tip.Hide();
    status.zhun.AutoSize = true;
    status.zhun.ForeColor = 0xC8C8C8;
    status.times.Caption = "00:00 / 00:00";
    status.times.Move(0, 0, 90, 16);
    status.times.ForeColor = 0xC8C8C8;
    layout.soimg.Move(0, 0, 155, 20);
    layout.sok.Move(0, 0, 42, 20);
    video.BAD.Visible = false;
    layout.w1.Visible = tabs.w5.Visible = false;
    layout.pso.Visible = false;
    video.Pic2.Visible = false;
    tabs.P3.Visible = tabs.P4.Visible = false;
    layout.tj.Visible = false;
    // tj hosts Web6 hidden at 1 by 1, so its page loads without taking space.
    layout.tj.Move(0, 0, 1, 1);
    layout.ttt.Caption = "0";
    layout.ttt.Visible = false;
    // FitLabel measures each AutoSize label with the text metrics. It runs last, after every
    // caption and AutoSize flag above is set.
    for (Control* c : {&caption.ni_name, &tabs.qk, &video.bo_name, &tip.bo_tip, &status.zhun,
                       &video.next_s}) {
        FitLabel(*c, m_services.metrics);
    }
}

std::vector<ControlEntry> BA1::Controls() {
    // Entries are in parent-before-child order: each parent name appears earlier in the list, and
    // "" means a control placed directly on the form.
    std::vector<ControlEntry> all = {
        {"zz", "", &layout.zz},
        {"l3", "zz", &layout.l3},
        {"Pic3", "l3", &layout.Pic3},
        {"soimg", "Pic3", &layout.soimg},
        {"soso", "soimg", &layout.soso},
        {"sok", "Pic3", &layout.sok},
        {"l4", "l3", &layout.l4},
        {"Pic1", "l4", &layout.Pic1},
        {"Web1", "Pic1", &layout.Web1},
        {"pso", "l4", &layout.pso},
        {"Webso", "pso", &layout.Webso},
        {"w1", "l4", &layout.w1},
        {"w2", "w1", &layout.w2},
        {"l2", "zz", &layout.l2},
        {"l5", "l2", &layout.l5},
        {"npc9", "l5", &npc(9)},
        {"npc6", "npc9", &npc(6)},
        {"npc7", "npc9", &npc(7)},
        {"npc8", "npc9", &npc(8)},
        {"P3", "l5", &tabs.P3},
        {"Web3", "P3", &tabs.Web3},
        {"P4", "l5", &tabs.P4},
        {"Web4", "P4", &tabs.Web4},
        {"shan", "l5", &tabs.shan},
        {"Line1", "shan", &tabs.Line1},
        {"qk", "shan", &tabs.qk},
        {"P5", "l5", &tabs.P5},
        {"Web5", "P5", &tabs.Web5},
        {"w5", "P5", &tabs.w5},
        {"w6", "w5", &tabs.w6},
        {"l1", "zz", &layout.l1},
        {"Pic4", "l1", &video.Pic4},
        {"npc10", "Pic4", &npc(10)},
        {"npc11", "Pic4", &npc(11)},
        {"bo_name", "Pic4", &video.bo_name},
        {"BAD", "Pic4", &video.BAD},
        {"Web8", "BAD", &video.Web8},
        {"qvod", "l1", &video.qvod},
        {"QvodC", "qvod", &video.QvodC},
        {"bo_ad", "qvod", &video.bo_ad},
        {"ad_huan", "bo_ad", &video.ad_huan},
        {"Web7", "ad_huan", &video.Web7},
        {"adp", "bo_ad", &video.adp},
        {"next_s", "bo_ad", &video.next_s},
        {"bo_zt", "qvod", &status.bo_zt},
        {"zhun", "bo_zt", &status.zhun},
        {"times", "bo_zt", &status.times},
        {"gunt", "qvod", &transport.gunt},
        {"huan", "gunt", &transport.huan},
        {"gunt1", "gunt", &transport.gunt1},
        {"bo_foot", "qvod", &transport.bo_foot},
        {"yin", "bo_foot", &transport.yin},
        {"bo_y", "yin", &transport.bo_y},
        {"bo_v", "yin", &transport.bo_v},
        {"Pic2", "l1", &video.Pic2},
        {"Web2", "Pic2", &video.Web2},
        {"ggx", "Pic2", &video.ggx},
        {"tj", "zz", &layout.tj},
        {"Web6", "tj", &layout.Web6},
        {"Im1", "", &caption.Im1},
        {"ni_name", "", &caption.ni_name},
        {"jbi", "", &caption.jbi},
    };
    // The button arrays are appended after the fixed entries, named by index; for example, bo_but3
    // sits under bo_foot and npc4 on the form.
    for (int i = 0; i < 8; ++i)
        all.push_back({"bo_but" + std::to_string(i), "bo_foot", &transport.bo_but[i]});
    for (int i = 0; i < 6; ++i) all.push_back({"npc" + std::to_string(i), "", &npc(i)});
    all.push_back({"p1", "", &tip.p1});
    all.push_back({"bo_tip", "p1", &tip.bo_tip});
    // Kinds are filled in only after every entry exists, so the appended buttons get the prefix
    // rules too.
    for (ControlEntry& e : all) e.kind = KindOf(e.name);
    return all;
}

std::vector<TimerEntry> BA1::Timers() {
    // Pointers into this form's own timers, so they are valid only while the form lives.
    return {{"Timer1", &Timer1}, {"Timer2", &Timer2}, {"Timer3", &Timer3},
            {"Timer4", &Timer4}, {"Timer5", &Timer5}, {"Timer8", &Timer8}};
}

// Maps the flat index onto three arrays: 10..11 go to panels.npc[0..1], 6..9 to tabs.npc[0..3],
// and 0..5 to caption.npc. For example, npc(7) is tabs.npc[1].
const Control& BA1::npc(int index) const {
    if (index >= 10) return panels.npc.at(index - 10);
    if (index >= 6) return tabs.npc.at(index - 6);
    return caption.npc.at(index);
}

void BA1::ShowRightPanel(bool shown) {
    // Goes through the toggle's click, so size and pictures change as for a user click; if the
    // panel already matches, nothing happens.
    if (panels.RightShown() != shown) npc_Click(11);
}

WindowState BA1::State() const { return m_services.window->State(); }

void BA1::Navigate(pane::Role role, const std::string& url) {
    // A role with no pane supplied is skipped, so its page is simply never loaded.
    if (BrowserPane* p = m_services.panes[role]) p->Navigate(url);
}



// ---- lifecycle -------------------------------------------------------------------------

bool BA1::Form_Load(const std::string& commandLine) {
    // A second instance passes its command line to the first and returns before touching any
    // window state.
    if (m_services.instance && m_services.instance->PrevInstance()) {
        m_services.instance->HandOver(commandLine);
        return false;
    }
    // The maximised bounds: the work area, or the screen where none is reported.
    PixelSize work = m_services.window->WorkArea();
    PixelSize screen = m_services.window->ScreenSize();
    m_maxWidth = work.width > 0 ? work.width : screen.width;
    m_maxHeight = work.height > 0 ? work.height : screen.height;

    // Settings() rereads this file at every call, so the path must be set before the first read.
    SettingsFile = m_appPath + "/config.dll";
    const ProgramSettings settings = Settings();
    MachineIdentifier = settings.MachineName();
    const int h_w = settings.StoredWidthTwips();
    const int h_h = settings.StoredHeightTwips();
    // Width and Height hold the design size, 14750 by 7820 twips, unless a remembered size
    // replaces them.
    int width = Width;
    int height = Height;
    // A size that cannot be a window's is a failing step: the design size stays.
    if (settings.RememberWindowSize() && h_w > 0 && h_h > 0) {
        width = h_w;
        height = h_h;
    }
    // SetFormSize clamps to the maximised bounds, which is why those are computed first.
    SetFormSize(width, height);
    // Start centred in the work area, so a stored size never opens the window off-screen.
    m_services.window->MoveTo(std::max(0, (m_maxWidth - ScaleWidth()) / 2),
                              std::max(0, (m_maxHeight - ScaleHeight()) / 2));

    // The tab is chosen before p_p paints the tabs, so tab 6 is drawn as the current one.
    tabs.CurrentTab = 6;
    // Skin 1 fills ppt with the image names "201".."209", which layout and painting then read.
    p_p(1);

    // Pages are built by appending to BaseUrl as written; Web3 and Web4 load local files from the
    // program folder.
    const std::string& base = m_addresses.BaseUrl;
    Navigate(pane::Web1, base);
    Navigate(pane::Web2, "about:blank");
    Navigate(pane::Web3, m_appPath + "/c.htm");
    Navigate(pane::Web4, m_appPath + "/f.htm");
    Navigate(pane::Web5, base + "/right.asp");
    Navigate(pane::Web6, base + "tj/tj.asp?id=" + MachineIdentifier);
    Navigate(pane::Web7, base + "js/ads/qvodad.html");
    Navigate(pane::Web8, base + "js/ads/gun.html");
    Navigate(pane::Webso, "about:blank");

    // The tray icon carries the r_m popup menu and the form caption.
    m_tray.TrayIconAdd(m_services.r_m, Caption);

    // Flags and playback state are reset here, before any command line is acted on.
    ExitPopupFlag = "0";
    CaptionClickSuppressed = 0;
    playback.ItemKey = "0";
    playback.ResumeDone = 0;
    playback.WebPlayerMode = 0;
    CatalogueError = SidePageError = 0;
    PlayerAdState = BannerAdState = UpdateState = 0;

    if (m_services.QvodC) m_services.QvodC->SetAdPageUrl(base + "js/ads/qvodad.html");
    KeyPreview = true;
    // A command line given at start is played through the same path a handed-over one takes later.
    if (!commandLine.empty()) l_com(commandLine);
    return true;
}

void BA1::Form_LinkExecute(const std::string& command) {
    // Runs when another instance hands over its command line. Timer3 is re-enabled, and the window
    // is hidden and shown again, then restored if it was minimised.
    Timer3.Enabled = true;
    m_services.window->Hide();
    m_services.window->Show();
    if (State() == WindowState::Minimized) m_services.window->SetState(WindowState::Normal);
    // An empty command only brings the window back.
    if (command.empty()) return;
    // Compact mode is left before the new item is shown.
    if (CompactMode == 1) jbi_Click();
    // A playing item is stopped through the stop button, which stores its position, before the new
    // address replaces it.
    if (m_services.QvodC && m_services.QvodC->PlayState() == QvodControl::kPlaying) {
        bo_but_Click(1);
    }
    l_com(command);
}

void BA1::l_com(std::string command) {
    // Quotes anywhere are removed and a single trailing slash is dropped. For example, "\"C:/a
    // b.mkv\"" becomes C:/a b.mkv, and "x//" becomes "x/".
    command.erase(std::remove(command.begin(), command.end(), '"'), command.end());
    if (!command.empty() && command.back() == '/') command.pop_back();
    // A command of nothing but quotes (or a lone "/") names nothing to play or to list.
    if (command.empty()) return;
    // The player refuses a folder: it is not listed either.
    if (IsFolder(command)) return TellProblem(*this, FileNameOf(command) + " 是文件夹，不能播放");
    // Without a player, the item is still named, listed and its tab selected.
    if (QvodControl* player = m_services.QvodC) {
        player->SetUrl(command);
        player->Play();
    }
    if (!Timer1.Enabled) Timer1.Enabled = true;
    // The shown name is the file name cut to 30 by FitToWidth.
    video.SetItemName(FitToWidth(FileNameOf(command), 30));
    UpdateTitleAd();
    // The previous item's progress is forgotten before ItemKey is switched to the new command.
    playback.ForgetItemProgress();
    playback.ItemKey = command;
    playback.WebPlayerMode = 0;
    m_lists.AddLocalEntry(FileNameOf(command), command, 0);
    // The local list is marked as the source, and npc_Click(8) selects the tab at index 8.
    playback.ItemList = 2;
    npc_Click(8);
}

void BA1::npc_MouseDown(int /*index*/, int button) {
    // Any button other than left sets the flag, so the click that follows does nothing; npc_Click
    // clears it again.
    CaptionClickSuppressed = button != kLeftButton ? 1 : 0;
}

void BA1::ResetHoverColours(bool jbiToo, bool qkToo) {
    // Writes only when the colour differs. This restores white and grey after the 128 hover colour
    // that jbi_MouseMove and qk_MouseMove set.
    if (jbiToo && caption.jbi.ForeColor != 0xFFFFFF) caption.jbi.ForeColor = 0xFFFFFF;
    if (qkToo && tabs.qk.ForeColor != 0x5A5A5A) tabs.qk.ForeColor = 0x5A5A5A;
}

void BA1::HideToTray() {
    // Without a notification area a hidden window could never be brought back.
    if (m_services.tray && m_services.tray->IsAvailable()) {
        m_services.window->Hide();
    } else {
        m_services.window->SetState(WindowState::Minimized);
    }
}

void BA1::npc_Click(int index) {
    // Every click hides the tip and clears hover colours first, even one that is then suppressed.
    tip.Hide();
    ResetHoverColours(true, true);
    if (CaptionClickSuppressed == 1) {
        CaptionClickSuppressed = 0;
        return;
    }
    WindowSystem& window = *m_services.window;
    switch (index) {
        case 0:
            window.SetState(WindowState::Minimized);
            npc(0).Picture = NormalCell(0);
            break;
        case 1:
            // Toggles maximised. The picture follows NormalCell's choice: ppt[3] at 0 when
            // maximised, ppt[1] at 96 otherwise.
            if (IsMaximized()) {
                window.SetState(WindowState::Normal);
                caption.ShowMaximized(false);
                npc(1).Picture = Cell(ppt[1], 96, 24);
            } else {
                window.SetState(WindowState::Maximized);
                caption.ShowMaximized(true);
                npc(1).Picture = Cell(ppt[3], 0, 24);
            }
            break;
        case 2: {
            npc(2).Picture = NormalCell(2);
            const int ts = Settings().CloseAction();
            const int quit = Settings().QuitOnClose();
            // With CloseAction 3, the user is asked and the answer is written: ts becomes 1, and
            // quit becomes 2 (tray) or 1 (quit). Otherwise QuitOnClose 1 quits, and any other
            // value hides to the tray.
            if (ts != 3) {
                if (quit != 1) {
                    HideToTray();
                } else {
                    ttt_v();
                }
            } else {
                WriteIni(SettingsFile, kSection, "ts", "1");
                // With no message box supplied, the answer counts as no, so the program quits.
                const bool yes = m_services.messages &&
                                 m_services.messages->Show("关闭 Tevano 最小化到托盘吗？", "提示：",
                                                           MessageBox::Buttons::YesNo,
                                                           MessageBox::Icon::Question) ==
                                     MessageBox::Answer::Yes;
                if (yes) {
                    WriteIni(SettingsFile, kSection, "quit", "2");
                    HideToTray();
                } else {
                    WriteIni(SettingsFile, kSection, "quit", "1");
                    ttt_v();
                }
            }
            break;
        }
        case 3:
            // Maximised is left first, so the fixed compact size of 5800 by 4800 twips applies;
            // the side columns, the foot and the video header are hidden.
            if (IsMaximized()) window.SetState(WindowState::Normal);
            CompactMode = 1;
            layout.l2.Visible = layout.l3.Visible = false;
            caption.ShowCompact(true);
            transport.bo_foot.Visible = video.Pic4.Visible = video.ggx.Visible = false;
            caption.SetTitle(video.bo_name.Caption);
            SetFormSize(5800, 4800);
            LayoutCompact();
            npc(3).Picture = NormalCell(3);
            break;
        case 4:
            // Flips the pinned state, then sets topmost to match and repaints the button from the
            // new state.
            caption.SetPinned(!caption.Pinned());
            zhi_d(caption.Pinned() ? 1 : 0);
            npc(4).Picture = NormalCell(4);
            break;
        case 5:
            npc(5).Picture = NormalCell(5);
            // The menu opens just below the button, 15 pixels to its left.
            if (m_services.r_m) m_services.r_m->Popup(npc(5).Left - 15, npc(5).Top + 20);
            break;
        case 6:
        case 7:
        case 8:
            // Only 6..8 switch tabs; index 9 reaches the default and does nothing.
            tabs.Select(index, ppt[7]);
            break;
        case 10:
            // Toggles the left panel. When not maximised, the minimum-size check runs before panes
            // and player are laid out again.
            panels.Set(!panels.LeftShown(), panels.RightShown());
            layout.l3.Visible = panels.LeftShown();
            if (!IsMaximized()) EnforceMinimumSize();
            LayoutPanes();
            qvod_Resize();
            npc(10).Picture = NormalCell(10);
            break;
        case 11: {
            // Hiding the right panel narrows the window by 3405 twips and showing it widens it by
            // the same amount, so the other panes keep their width. For example, 14750 becomes
            // 11345. When maximised, the size stays and only the layout is redone.
            const bool hide = panels.RightShown();
            panels.Set(panels.LeftShown(), !hide);
            transport.ShowRightPanelState(!hide);
            layout.l2.Visible = !hide;
            if (!IsMaximized()) {
                SetFormSize(Width + (hide ? -3405 : 3405), Height);
                EnforceMinimumSize();
            } else {
                LayoutPanes();
                qvod_Resize();
            }
            npc(11).Picture = NormalCell(11);
            break;
        }
        default:
            break;
    }
}

void BA1::jbi_Click() {
    // Undoes compact mode. It restores the hidden chrome with both panels shown and leaves
    // maximised, since the button is drawn unmaximised.
    CompactMode = 0;
    layout.l2.Visible = layout.l3.Visible = true;
    caption.ShowCompact(false);
    transport.bo_foot.Visible = video.Pic4.Visible = video.ggx.Visible = true;
    caption.ni_name.AutoSize = true;
    caption.SetTitle(Caption + " " + "1.0");
    panels.Set(true, true);
    if (IsMaximized()) m_services.window->SetState(WindowState::Normal);
    caption.ShowMaximized(false);
    npc(1).Picture = Cell(ppt[1], 96, 24);
    const int h_w = Settings().StoredWidthTwips();
    const int h_h = Settings().StoredHeightTwips();
    // The stored size is used when both values are positive; otherwise only a layout pass runs at
    // the current size.
    if (h_w > 0 && h_h > 0) {
        SetFormSize(h_w, h_h);
    } else {
        Form_Resize();
    }
    // Centres on the whole screen rather than the work area used by Form_Load.
    PixelSize screen = m_services.window->ScreenSize();
    m_services.window->MoveTo(std::max(0, (screen.width - ScaleWidth()) / 2),
                              std::max(0, (screen.height - ScaleHeight()) / 2));
}

void BA1::ggx_Click() {
    // Closes web playback: the player area returns, and Web2 is navigated to about:blank to unload
    // its page.
    video.Pic2.Visible = false;
    video.qvod.Visible = true;
    Navigate(pane::Web2, "about:blank");
    video.SetItemName("");
}

// ---- size and state ------------------------------------------------------------------

void BA1::SetFormSize(int widthTwips, int heightTwips) {
    // Non-positive sizes are ignored.
    if (widthTwips <= 0 || heightTwips <= 0) return;
    // Pixel limits become twips at 15 per pixel here. For example, with m_maxWidth 1366, a request
    // of 25000 twips (about 1667 pixels) is cut to 20490 twips.
    widthTwips = std::min(widthTwips, kMaxWindowPixels * 15);
    heightTwips = std::min(heightTwips, kMaxWindowPixels * 15);
    // The maximised bounds also cap the size a window can be given or dragged to.
    if (m_maxWidth > 0 && ToPixels(widthTwips) > m_maxWidth) widthTwips = m_maxWidth * 15;
    if (m_maxHeight > 0 && ToPixels(heightTwips) > m_maxHeight) heightTwips = m_maxHeight * 15;
    Width = widthTwips;
    Height = heightTwips;
    // The window gets the pixel size first, then Form_Resize lays out the controls.
    m_services.window->SetSize(ScaleWidth(), ScaleHeight());
    Form_Resize();
}

void BA1::OnWindowResized(int width, int height) {
    if (width <= 0 || height <= 0) return;
    // Only a dimension that differs from the value derived from the twips is written back. A size
    // set through SetFormSize therefore keeps its exact twips instead of being rounded through
    // pixels.
    if (width != ScaleWidth()) Width = width * 15;
    if (height != ScaleHeight()) Height = height * 15;
    Form_Resize();
    // While a size drag started in Form_MouseDown is pending, each new size is saved.
    if (m_sizeSavePending) SaveSizeIfWanted();
}

void BA1::zhi_d(int on) {
    // Only 1 pins; any other value unpins.
    m_services.window->SetTopmost(on == 1);
}

// ---- transport and quit --------------------------------------------------------------

void BA1::bo_but_Click(int index) {
    tip.Hide();
    // Only index 1, stop, is handled here; other indexes just hide the tip.
    if (index != 1) return;
    QvodControl* player = m_services.QvodC;
    // Nothing is stopped without a player or a loaded address.
    if (!player || player->Url().empty()) return;
    video.ad_huan.Visible = false;
    video.CoverVideo();
    player->SetVisible(false);
    // The position is stored before LastPosition is zeroed; in the other order, 0 would be stored.
    StoreItemProgress(m_lists, playback, playback.LastPosition);
    playback.LastPosition = 0;
    Timer1.Enabled = false;
    player->Stop();
    transport.SetPlayButton(false);
    status.Set("已停止");
    transport.ResetSeekBar();
    status.ResetTimes();
    transport.bo_but[1].Picture = {"but3", 0, 0, 0, 0, true};
}

void BA1::ttt_v() {
    // Each step is wrapped so the optional hooks are read when the step runs: hooks set later are
    // used, and empty ones are skipped. KillQvodProcesses, by contrast, is copied as it stands
    // now. The shared ttt_v decides the order of the steps.
    QuitSteps steps;
    steps.TrayIconRemove = [this] { m_tray.TrayIconRemove(); };
    steps.StopPlayback = [this] { bo_but_Click(1); };
    steps.CancelTransfer = [this] {
        if (CancelTransfer) CancelTransfer();
    };
    steps.KillQvodProcesses = KillQvodProcesses;
    steps.UnloadForms = [this] {
        if (UnloadForms) UnloadForms();
    };
    steps.ShowExitPopupIfWanted = [this] {
        if (ShowExitPopupIfWanted) ShowExitPopupIfWanted();
    };
    tevano::ttt_v(SettingsFile, steps);
}

}  // namespace tevano
