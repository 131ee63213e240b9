/*
 * Builds a three-page settings dialog whose tab labels switch the pages. Form_Load fills the check
 * boxes from the settings file and the folder box from the engine's data. Apply saves the boxes.
 * When the download folder has changed, Apply also stops the engine, rewrites its configuration,
 * restarts it if its folder is known and reports the outcome in a message box. OK closes the
 * dialog only after a successful Apply.
 */
#include "core/settings/ba3.h"

#include <exception>

#include "core/engine/engine_endpoint.h"
#include "core/settings/download_folder_check.h"
#include "core/settings/ini_file.h"
#include "core/settings/program_settings.h"
#include "core/settings/qvod_config.h"

namespace tevano {

namespace {

constexpr uint32_t kBlack = 0x000000;
constexpr uint32_t kWhite = 0xFFFFFF;
constexpr uint32_t kHighlight = 0xD77800;  // the desktop's selection blue, as 0x00BBGGRR
constexpr uint32_t kFace = 0xF0F0F0;

// Indexed by page number 0..2, used both for the tab captions and for the page title bb.
const char* const kPageTitles[] = {"关于软件", "软件设置", "缓存设置"};

// Runs a step whose failure must not keep the next ones from running.
template <typename F>
void IgnoringErrors(F&& step) {
    try {
        step();
    } catch (const std::exception&) {
    }
}

}  // namespace

const std::vector<OptionBox>& BA3::Options() {
    // Maps each check box index to its settings key. Index 4 has no entry, and its caption is
    // empty.
    static const std::vector<OptionBox> options = {
        {5, "quit"}, {6, "qvodk"}, {0, "s_size"}, {1, "s_h"},
        {2, "s_bo"}, {3, "s_jd"},  {7, "qvodqi"}, {8, "s_pao"},
    };
    return options;
}

int BA3::BoxValue(const std::string& stored) {
    // A stored value that reads as 1 gives box value 0; any other value gives 1.
    return ProgramSettings::ToNumber(stored) == 1 ? 0 : 1;
}

// Box value 1 stores "2" and every other box value stores "1", the value BoxValue maps to 0.
const char* BA3::StoredValue(int boxValue) { return boxValue == 1 ? "2" : "1"; }

BA3::BA3(std::string appPath, BA3Services services)
    : m_appPath(std::move(appPath)), m_services(services) {
    for (int i = 0; i < 3; ++i) {
        d_z[i].Caption = kPageTitles[i];
        // Tab i starts at 16 + 76·i, so tab 2 starts at 168; with a width of 74, each tab leaves a
        // 2-unit gap.
        d_z[i].Move(16 + i * 76, 12, 74, 26);
        d_z[i].BackStyle = 1;
        d_z[i].Alignment = 2;
        p1[i].BackColor = kWhite;
    }
    face.Move(0, 0, kWidth, kHeight);
    face.BackColor = kFace;
    // The page title, apart from the tabs so it is not taken for one.
    bb.Move(244, 12, 80, 26);
    bb.Alignment = 1;

    Frame1.Caption = "关于";
    Frame1.Move(8, 8, 282, 200);
    Frame1.BackColor = kWhite;
    L1[4].Caption = "Tevano";
    L1[4].Move(16, 24, 250, 22);
    L1[8].Caption = "版本 1.0    发布日期 2011.5.1";
    L1[8].Move(16, 50, 250, 20);
    const char* const description[] = {"Tevano是一款基于p2p技术开发的影", "视、电视直播播放软件。",
                                       "软件以搜索引擎的方式整合了互联网上的",
                                       "QVOD媒体资源。为用户提供方便快捷的浏", "览体验。"};
    for (int i = 0; i < 5; ++i) {
        L1[9 + i].Caption = description[i];
        L1[9 + i].Move(16, 84 + i * 20, 262, 20);
    }

    const char* const captions[] = {"保存软件界面大小",
                                    "自动缓冲下一集",
                                    "自动播放下一集",
                                    "记录影片播放进度",
                                    "",
                                    "关闭软件最小化到托盘",
                                    "关闭软件同时关闭快播(Qvod)",
                                    "启动软件不启动快播(Qvod)",
                                    "托盘显示气泡提示"};
    for (int i = 0; i < 9; ++i) Check1[i].Caption = captions[i];
    // Boxes 8, 7, 6, 5 stack 24 apart from the top of the second page. Box 5 lands last at 8 + 72
    // = 80 and ends at 102, above Frame2 at 104.
    const int pageOrder[] = {8, 7, 6, 5};
    for (int i = 0; i < 4; ++i) Check1[pageOrder[i]].Move(14, 8 + i * 24, 270, 22);
    Frame2.Caption = "播放设置";
    Frame2.Move(8, 104, 282, 108);
    Frame2.BackColor = kWhite;
    // The playback boxes sit inside Frame2 in the order 3, 1, 2, 0, 22 apart. The last sits at 18
    // + 66 = 84 and ends at 106, within the frame's height of 108.
    const int frameOrder[] = {3, 1, 2, 0};
    for (int i = 0; i < 4; ++i) Check1[frameOrder[i]].Move(12, 18 + i * 22, 260, 22);

    Label1.Caption = "设置影片接收下载路径：";
    Label1.Move(12, 18, 270, 20);
    Text1.Move(12, 44, 200, 26);
    Command1.Caption = "浏览";
    Command1.Move(218, 44, 68, 26);
    dengdeng.Caption = "正在改变影片缓冲路径，请稍后...";
    dengdeng.Move(12, 84, 270, 20);
    dengdeng.ForeColor = 0x0000C0;
    dengdeng.Visible = false;

    cmdOK.Caption = "确定";
    cmdCancel.Caption = "取消";
    cmdApply.Caption = "应用(&A)";
    cmdOK.Move(96, 276, 74, 28);
    cmdCancel.Move(176, 276, 74, 28);
    cmdApply.Move(256, 276, 74, 28);

    for (Control* c : {&L1[4], &L1[8], &Label1}) c->ForeColor = kBlack;
    bb.ForeColor = 0x808080;
    for (int i = 9; i <= 13; ++i) L1[i].ForeColor = kBlack;

    using K = ControlEventKind;
    for (int i = 0; i < 3; ++i) {
        On("d_z" + std::to_string(i), K::Click, [this, i](const ControlEvent&) { d_z_Click(i); });
    }
    On("Command1", K::Click, [this](const ControlEvent&) { Command1_Click(); });
    On("cmdOK", K::Click, [this](const ControlEvent&) { cmdOK_Click(); });
    On("cmdCancel", K::Click, [this](const ControlEvent&) { cmdCancel_Click(); });
    On("cmdApply", K::Click, [this](const ControlEvent&) { cmdApply_Click(); });
    // Gives all three pages the same rectangle, so only their visibility tells them apart.
    Form_Resize();
}

std::vector<ControlEntry> BA3::Controls() {
    using K = ControlKind;
    std::vector<ControlEntry> all = {{"face", "", &face, K::Container}};
    for (int i = 0; i < 3; ++i)
        all.push_back({"d_z" + std::to_string(i), "face", &d_z[i], K::Label});
    all.push_back({"bb", "face", &bb, K::Label});
    for (int i = 0; i < 3; ++i)
        all.push_back({"p1" + std::to_string(i), "face", &p1[i], K::Container});
    all.push_back({"Frame1", "p10", &Frame1, K::Frame});
    for (int i : {4, 8, 9, 10, 11, 12, 13}) {
        all.push_back({"L1" + std::to_string(i), "Frame1", &L1[i], K::Label});
    }
    for (int i : {8, 7, 6, 5}) {
        all.push_back({"Check1" + std::to_string(i), "p11", &Check1[i], K::CheckBox});
    }
    all.push_back({"Frame2", "p11", &Frame2, K::Frame});
    for (int i : {3, 1, 2, 0}) {
        all.push_back({"Check1" + std::to_string(i), "Frame2", &Check1[i], K::CheckBox});
    }
    all.push_back({"Label1", "p12", &Label1, K::Label});
    all.push_back({"Text1", "p12", &Text1, K::TextBox});
    all.push_back({"Command1", "p12", &Command1, K::Button});
    all.push_back({"dengdeng", "p12", &dengdeng, K::Label});
    all.push_back({"cmdOK", "face", &cmdOK, K::Button});
    all.push_back({"cmdCancel", "face", &cmdCancel, K::Button});
    all.push_back({"cmdApply", "face", &cmdApply, K::Button});
    return all;
}

void BA3::Form_Resize() {
    for (Control& page : p1) page.Move(16, 40, 298, 218);
}

void BA3::Form_Load() {
    // The settings file lies in the program folder; every read here and every write in Apply uses
    // this path.
    SettingsPath = m_appPath + "/config.dll";
    d_z_Click(0);
    for (const OptionBox& box : Options()) {
        Check1[box.index].Value = BoxValue(ReadIni(SettingsPath, "S_q", box.key, "0"));
    }
    // When the key is absent, QvodFolder keeps "0", which Apply treats as no engine.
    QvodFolder = ReadIni(SettingsPath, "S_q", "qvodw", "0");
    // The engine's settings: beside it, or in the user's folder for an installed copy.
    CurrentFolder = ReadDownloadFolder(EngineDataFolder(QvodFolder));
    // When the engine's settings hold no folder, the dialog's default folder is shown instead.
    // CurrentFolder stays "", so Apply treats that default as a change.
    Text1.Caption = CurrentFolder.empty() ? DialogDefaultFolder() : CurrentFolder;
}

void BA3::d_z_Click(int page) {
    if (page < 0 || page > 2) return;
    for (Control& tab : d_z) {
        tab.BackColor = kWhite;
        tab.ForeColor = kBlack;
    }
    d_z[page].BackColor = kHighlight;
    d_z[page].ForeColor = kWhite;
    for (Control& p : p1) p.Visible = false;
    p1[page].Visible = true;
    bb.Caption = kPageTitles[page];
    Page = page;
}

void BA3::Command1_Click() {
    Text1.Caption =
        BrowseForFolder(m_services.folders, Text1.Caption, "请选择影片下载存放的文件夹");
    // An empty result falls back to the current folder when one is known; otherwise the box shows
    // "/" alone.
    if (Text1.Caption.empty() && !CurrentFolder.empty()) Text1.Caption = CurrentFolder;
    if (Text1.Caption.empty() || Text1.Caption.back() != '/') Text1.Caption += "/";
}

void BA3::Tell(const std::string& text) {
    if (m_services.messages) {
        m_services.messages->Show(text, "Tevano", MessageBox::Buttons::Ok, MessageBox::Icon::None);
    }
}

bool BA3::cmdApply_Click() {
    std::string folder = Text1.Caption;
    // Adds a trailing slash, so "D:/a" and "D:/a/" count as the same folder; an empty text stays
    // empty.
    if (!folder.empty() && folder.back() != '/') folder += "/";
    const bool changed = folder != CurrentFolder;
    // A refused folder stores nothing, so the user can correct it and apply again.
    if (changed) {
        // A non-empty answer is the message shown to the user, and the check boxes are not saved
        // either.
        if (const std::string problem = DownloadFolderProblem(folder); !problem.empty()) {
            Tell(problem);
            return false;
        }
    }
    // The check boxes are saved even when the folder is unchanged, and before any engine work.
    for (const OptionBox& box : Options()) {
        WriteIni(SettingsPath, "S_q", box.key, StoredValue(Check1[box.index].Value));
    }
    Text1.Caption = folder;
    if (!changed) return true;

    dengdeng.Visible = true;
    // Repaint, when set, draws the waiting label before the engine is stopped and its settings are
    // rewritten.
    if (Repaint) Repaint();
    // The engine is stopped before its configuration is rewritten, whether or not its folder is
    // known.
    if (StopDownloadEngine) IgnoringErrors(StopDownloadEngine);
    const bool known = QvodFolder != "" && QvodFolder != "0";
    bool written = false;
    // A write that throws leaves written false, which counts as a failed write below.
    IgnoringErrors([&] { written = WriteDownloadFolder(EngineDataFolder(QvodFolder), folder); });
    // "0" is the settings' word for a folder not learned yet: there is no engine to start.
    if (known && RestartDownloadEngine) IgnoringErrors([&] { RestartDownloadEngine(QvodFolder); });
    dengdeng.Visible = false;
    // When the folder is unknown, a failed write is not reported: the new folder is taken and
    // success is reported.
    if (known && !written) {
        Tell("缓存路径修改失败：下载引擎的配置文件不能写入。");
        return false;
    }
    // CurrentFolder moves only on success, so after a failed apply the same folder still counts as
    // a change.
    CurrentFolder = folder;
    Tell("缓存路径修改成功！");
    return true;
}

void BA3::cmdOK_Click() {
    // A refused folder keeps the dialog open to be corrected.
    if (cmdApply_Click() && Unload) Unload();
}

void BA3::cmdCancel_Click() {
    if (Unload) Unload();
}

}  // namespace tevano
