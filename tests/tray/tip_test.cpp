/*
 * Tests the tray tip's menus against a fake main-window rig. The fixture loads the rig, gives it a
 * private engine folder whose QvodCfg.ini sends downloads to an empty test folder, and connects
 * the tip's two settings-dialog hooks to a log. Tests read the menu layout from Controls(), choose
 * entries by name through Raise with a Click event, and then check the fakes: launcher, message
 * boxes, pane requests, unload count and window state.
 */
#include "core/tray/tip.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "main_window_rig.h"

namespace tevano {
namespace {

struct TipTest : ::testing::Test {
    TipTest() {
        rig.Load();
        // A download folder of the test's own: the user's default one may hold films.
        std::filesystem::create_directories(rig.dir / "engine");
        std::filesystem::create_directories(rig.dir / "downloads");
        // The config uses CR LF line ends and a save path ending in "/", the same form the engine
        // folder gets below.
        std::ofstream((rig.dir / "engine" / "QvodCfg.ini").string())
            << "[NBQVODTERMINAL]\r\ndefaultsavepath=" << (rig.dir / "downloads").string() << "/\r\n";
        rig.form->QvodFolder = (rig.dir / "engine").string() + "/";
        // Records the window's pin and visibility at the moment the dialog is asked for. This lets
        // the tests see that the tip unpins and shows the window before the dialog opens.
        tip.ShowSettingsDialog = [this]() -> BA3* {
            log.push_back(std::string("show ") + (rig.window.topmost ? "pinned" : "unpinned") +
                          (rig.window.visible ? " visible" : " hidden"));
            dialog.Form_Load();
            return &dialog;
        };
        tip.FocusSettingsDialog = [this] { log.push_back("focus"); };
    }
    // Chooses an entry as the app's menu does.
    void Choose(const char* entry) {
        // A failed ASSERT inside a helper leaves only Choose, not the test, so the entry name is
        // streamed to show which choice failed.
        ASSERT_TRUE(tip.Raise(entry, {ControlEventKind::Click})) << entry;
    }

    // Members are built in declaration order. lists needs rig.form and the fakes above it, and tip
    // needs lists, so this order must be kept.
    fake::Rig rig;
    FakeLauncher launcher;
    FakeMessageBox messages;
    FakeMenu webc, c_fie;
    ListCommands lists{*rig.form, {&messages, &launcher, &webc, &c_fie, "/proc"}};
    tevano::tip tip{*rig.form, {&rig.window, &launcher, &lists}};
    BA3 dialog{rig.dir.string(), {}};
    std::vector<std::string> log;
};

TEST_F(TipTest, EachMenuListsItsEntriesInOrder) {
    std::map<std::string, std::vector<std::string>> menus;
    // Entries with an empty parent are top-level controls and are skipped. Separators ("-") count
    // as entries, and the size check rules out any fourth menu.
    for (const ControlEntry& e : tip.Controls()) {
        if (!e.parent.empty()) menus[e.parent].push_back(e.control->Caption);
    }
    EXPECT_EQ(menus["r_m"], (std::vector<std::string>{"软件设置", "关于我们", "官方主页", "-",
                                                      "升级检测", "-", "退出软件"}));
    EXPECT_EQ(menus["webc"], (std::vector<std::string>{"播放选定", "删除任务", "-", "删除下载"}));
    EXPECT_EQ(menus["c_fie"], (std::vector<std::string>{"删除任务列表", "管理下载文件"}));
    EXPECT_EQ(menus.size(), 3u);
}

TEST_F(TipTest, EntriesReachTheirCommands) {
    Choose("guanf");
    EXPECT_EQ(launcher.opened, std::vector<std::string>{rig.form->Addresses().OfficialSiteUrl});

    Choose("shengji");
    // This box goes through the rig's message fake. The list commands below use the fixture's own
    // fake, so the two are checked separately.
    ASSERT_EQ(rig.messages.shown.size(), 1u);
    EXPECT_EQ(rig.messages.shown[0].text, "你现在使用的是最新版本，无需升级！");
    EXPECT_EQ(rig.messages.shown[0].title, "提示：");

    // The row menu works on the remembered link, through the history page's handler.
    lists.ContextLink = "open://1";
    Choose("c_f");
    Choose("c_shan");
    Choose("c_shan2");
    // The pane's first request is the page loaded at start, so the comparison skips it.
    const auto& web3 = rig.panes[pane::Web3].requested;  // after the page loaded at start
    EXPECT_EQ(std::vector<std::string>(web3.begin() + 1, web3.end()),
              (std::vector<std::string>{"open://1", "delk://1", "delk://1"}));

    // Every confirmation is refused from here on, so only the question texts are checked and
    // nothing is deleted.
    messages.answer = MessageBox::Answer::No;
    Choose("renwub");
    EXPECT_EQ(messages.shown.back().text, "确定要删除全部[历史观看]列表吗？");
    Choose("wenjianb");
    // The download folder was created empty, so the text contains the no-films message among other
    // text.
    EXPECT_NE(messages.shown.back().text.find("还没有任何影片。"), std::string::npos);

    EXPECT_EQ(rig.unloads, 0);
    Choose("qsoft");
    EXPECT_EQ(rig.unloads, 1);
}

TEST_F(TipTest, SettingsOpenOnTheirPageKeepingThePinAndBringingTheWindowBack) {
    rig.form->npc_Click(4);  // pinned
    ASSERT_TRUE(rig.window.topmost);
    Choose("shezhi");
    // The log says "unpinned" even though the window was pinned: the pin is dropped while the
    // dialog opens and is back afterwards.
    EXPECT_EQ(log, (std::vector<std::string>{"show unpinned visible", "focus"}));
    EXPECT_TRUE(rig.window.topmost);
    EXPECT_EQ(dialog.Page, 1);
    EXPECT_TRUE(dialog.p1[1].Visible);

    rig.form->npc_Click(4);  // unpinned
    log.clear();
    // Hidden and minimized here; choosing "about" must make the window visible and Normal again
    // before the dialog shows.
    rig.window.visible = false;
    rig.window.state = WindowState::Minimized;
    Choose("about");
    EXPECT_EQ(log, (std::vector<std::string>{"show unpinned visible", "focus"}));
    EXPECT_EQ(rig.window.state, WindowState::Normal);
    EXPECT_FALSE(rig.window.topmost);
    EXPECT_EQ(dialog.Page, 0);
    EXPECT_EQ(dialog.bb.Caption, "关于软件");
}

}  // namespace
}  // namespace tevano
