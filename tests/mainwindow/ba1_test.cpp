/*
 * Drives the BA1 main window through its load, command hand-over, close and cover handlers on a
 * fake::Rig, then checks what the fakes recorded: pages loaded, player calls, window size and
 * state, tray and settings. Each rig owns a fresh folder with config.dll and empty list files, and
 * Load runs Form_Load as the first instance. Form_LinkExecute plays a command handed over later,
 * and npc_Click(n) presses caption button n. Several tests read date_f.dat or config.dll back to
 * see what the form stored.
 */
#include <gtest/gtest.h>

#include "main_window_rig.h"

namespace {

using namespace tevano;

// Everything before the first CRLF, or the whole text when find gives npos.
std::string FirstLine(const std::string& text) { return text.substr(0, text.find("\r\n")); }

TEST(FormLoad, SecondInstanceHandsOverAndLoadsNothing) {
    for (const std::string& command :
         {std::string(), std::string("/media/a b.webm"), std::string(10000, 'x')}) {
        fake::Rig rig;
        // With another instance running, Form_Load passes each command on unchanged, returns false
        // and leaves panes, tray, window and player untouched.
        rig.instance.previous = true;
        EXPECT_FALSE(rig.form->Form_Load(command));
        ASSERT_EQ(rig.instance.handed.size(), 1u);
        EXPECT_EQ(rig.instance.handed[0], command);
        EXPECT_TRUE(rig.panes[0].requested.empty());
        EXPECT_FALSE(rig.tray.shown);
        EXPECT_TRUE(rig.window.sizes.empty()) << "no window is sized or shown";
        EXPECT_TRUE(rig.player.calls.empty());
    }
}

TEST(FormLoad, NavigatesEveryPaneAndAddsTheTrayIcon) {
    fake::Rig rig;
    // Appending keeps the rig's [S_q] section; Name under [user] becomes MachineIdentifier and the
    // id in pane 5's URL.
    std::ofstream(rig.dir / "config.dll", std::ios::app) << "[user]\r\nName=ab-cd\r\n";
    BA1& f = rig.Load();
    const std::string base = "http://127.0.0.1:8731/";
    // One page per pane, in pane order; the two list pages come from the program folder.
    const std::string expected[] = {
        base,
        "about:blank",
        rig.dir.string() + "/c.htm",
        rig.dir.string() + "/f.htm",
        base + "/right.asp",
        base + "tj/tj.asp?id=ab-cd",
        base + "js/ads/qvodad.html",
        base + "js/ads/gun.html",
        "about:blank",
    };
    for (int i = 0; i < 9; ++i) {
        ASSERT_EQ(rig.panes[i].requested.size(), 1u) << i;
        EXPECT_EQ(rig.panes[i].requested[0], expected[i]) << i;
    }
    EXPECT_EQ(f.MachineIdentifier, "ab-cd");
    EXPECT_TRUE(rig.tray.shown);
    EXPECT_EQ(rig.tray.tip, "Tevano");
    // The player's ad page is the same one pane 6 loads.
    EXPECT_EQ(rig.player.adPage, base + "js/ads/qvodad.html");
    EXPECT_TRUE(f.KeyPreview);
    EXPECT_EQ(f.tabs.CurrentTab, 6);
    EXPECT_EQ(f.npc(0).Picture, (PictureCell{"202", 72, 0, 24, 24, false}));
    EXPECT_EQ(f.transport.bo_but[0].Picture.source, "but2");
    EXPECT_EQ(f.transport.bo_but[7].Picture.source, "but18");
    EXPECT_TRUE(rig.player.calls.empty()) << "nothing plays without a command line";
}

struct SizeCase {
    std::string settings;
    int width, height;  // pixels after load
};

TEST(FormLoad, StoredSizeAppliesWithinTheWorkArea) {
    // Work area 1600 × 960; design size 14750 × 7820 twips = 983 × 521, minimum 867 × 467.
    const SizeCase cases[] = {
        {"s_size=2\r\nh_w=16500\r\nh_h=9750\r\n", 1100, 650},
        {"s_size=1\r\nh_w=16500\r\nh_h=9750\r\n", 983, 521},
        {"s_size=2\r\nh_w=0\r\nh_h=0\r\n", 983, 521},
        {"s_size=2\r\nh_w=-4000\r\nh_h=9750\r\n", 983, 521},
        {"s_size=2\r\nh_w=1000000000\r\nh_h=1000000000\r\n", 1600, 960},
        {"s_size=2\r\nh_w=99999999999999\r\nh_h=abc\r\n", 983, 521},
        {"s_size=2\r\nh_w=100\r\nh_h=100\r\n", 867, 467},
        {"s_size=2\r\nh_w=2147483647\r\nh_h=2147483641\r\n", 1600, 960},
    };
    // At 15 twips per pixel, s_size=2 turns 16500 × 9750 into 1100 × 650. With s_size=1, or zero,
    // negative or unreadable values, the window gets the design size. A value of 100 rises to the
    // minimum, and huge values stop at the work area.
    for (const SizeCase& c : cases) {
        fake::Rig rig(c.settings);
        rig.Load();
        EXPECT_EQ(rig.window.width, c.width) << c.settings;
        EXPECT_EQ(rig.window.height, c.height) << c.settings;
        // Every size is placed wholly inside the work area.
        EXPECT_GE(rig.window.left, 0);
        EXPECT_GE(rig.window.top, 0);
        EXPECT_LE(rig.window.left + rig.window.width, 1600);
        EXPECT_LE(rig.window.top + rig.window.height, 960);
    }
}

TEST(FormLoad, AStoredSizeIsCappedWhereNoScreenReportsItsSize) {
    fake::Rig rig("s_size=2\r\nh_w=2147483647\r\nh_h=2147483641\r\n");
    rig.window.work = rig.window.screen = {0, 0};
    // With a zero work area and screen, both sides stop at kMaxWindowPixels.
    BA1& f = rig.Load();
    EXPECT_EQ(f.ScaleWidth(), kMaxWindowPixels);
    EXPECT_EQ(f.ScaleHeight(), kMaxWindowPixels);
    EXPECT_EQ(rig.window.width, kMaxWindowPixels);
}

struct CommandCase {
    std::string command;
    std::string url;    // what the player is given
    std::string title;  // the title label
};

TEST(CommandHandOff, PlaysTheCommandAndListsItFirst) {
    const std::string longName = std::string(40, 'n') + ".webm";
    const std::string hugeName = std::string(2000, 'h');
    // Quotes and a trailing slash are stripped; the title is what follows the last slash, cut to
    // 30 characters in the long ASCII cases.
    const CommandCase cases[] = {
        {"/media/film one.webm", "/media/film one.webm", "film one.webm"},
        {"\"/media/film one.webm\"", "/media/film one.webm", "film one.webm"},
        {"http://127.0.0.1:8731/media/a.webm/", "http://127.0.0.1:8731/media/a.webm", "a.webm"},
        {"http://host/folder/", "http://host/folder", "folder"},
        {"/media/" + longName, "/media/" + longName, longName.substr(0, 30)},
        {"/media/电影一.webm", "/media/电影一.webm", "电影一.webm"},
        {"/media/" + hugeName, "/media/" + hugeName, hugeName.substr(0, 30)},
    };
    for (const CommandCase& c : cases) {
        fake::Rig rig;
        BA1& f = rig.Load(c.command);
        EXPECT_EQ(rig.player.url, c.url);
        EXPECT_EQ(rig.player.calls.back(), "Play");
        EXPECT_EQ(f.video.bo_name.Caption, c.title);
        EXPECT_TRUE(f.Timer1.Enabled);
        // ItemKey is the played URL, with ItemList 2, EpisodeKey "0" and tab 8 selected.
        EXPECT_EQ(f.playback.ItemKey, c.url);
        EXPECT_EQ(f.playback.ItemList, 2);
        EXPECT_EQ(f.playback.EpisodeKey, "0");
        EXPECT_EQ(f.tabs.CurrentTab, 8);
        EXPECT_NE(FirstLine(ReadFile(rig.dir / "date_f.dat")).find(c.url), std::string::npos)
            << "the local list starts with the item";
    }
}

TEST(CommandHandOff, NothingLeftAfterTheQuotesPlaysAndListsNothing) {
    // Stripping quotes and slashes leaves nothing, so nothing plays, the list keeps its empty line
    // and ItemKey stays "0".
    for (const char* command : {"\"\"", "/", "\"/\""}) {
        fake::Rig rig;
        BA1& f = rig.Load(command);
        EXPECT_TRUE(rig.player.calls.empty()) << command;
        EXPECT_EQ(ReadFile(rig.dir / "date_f.dat"), "\r\n") << command;
        EXPECT_EQ(f.playback.ItemKey, "0");
    }
}

TEST(CommandHandOff, AFolderIsRefusedBeforeItIsListed) {
    fake::Rig rig;
    std::filesystem::create_directories(rig.dir / "clips");
    // Both spellings of the folder are refused before listing, on the same loaded form, and the
    // status label names the folder.
    for (const std::string& command :
         {(rig.dir / "clips").string(), (rig.dir / "clips/").string()}) {
        BA1& f = rig.Load(command);
        EXPECT_TRUE(rig.player.calls.empty()) << command;
        EXPECT_EQ(ReadFile(rig.dir / "date_f.dat"), "\r\n") << command;
        EXPECT_EQ(f.playback.ItemKey, "0");
        EXPECT_EQ(f.status.zhun.Caption, "clips 是文件夹，不能播放");
    }
}

TEST(CommandHandOff, EmptyHandOverOnlyRaisesTheWindow) {
    fake::Rig rig;
    BA1& f = rig.Load();
    f.Timer3.Enabled = false;
    rig.window.state = WindowState::Minimized;
    rig.window.visible = false;
    // An empty hand-over plays nothing; it re-enables Timer3, shows the window and restores it.
    f.Form_LinkExecute("");
    EXPECT_TRUE(f.Timer3.Enabled) << "the player-process check runs again";
    EXPECT_TRUE(rig.window.visible);
    EXPECT_EQ(rig.window.state, WindowState::Normal);
    EXPECT_TRUE(rig.player.calls.empty());
}

TEST(CommandHandOff, HandOverLeavesCompactModeAndStopsThePlayingItem) {
    fake::Rig rig("h_w=15000\r\nh_h=9000\r\n");
    BA1& f = rig.Load("/media/first.webm");
    // Stopping stores this position in the first item's local record.
    f.playback.LastPosition = 42;
    // npc_Click(3) enters compact mode; the later hand-over leaves it, stops the first item and
    // plays the second.
    f.npc_Click(3);
    ASSERT_EQ(f.CompactMode, 1);
    f.Form_LinkExecute("/media/second.webm");
    EXPECT_EQ(f.CompactMode, 0);
    const std::vector<std::string> expected = {"Url=/media/first.webm", "Play", "Stop",
                                               "Url=/media/second.webm", "Play"};
    EXPECT_EQ(rig.player.calls, expected);
    const std::string list = ReadFile(rig.dir / "date_f.dat");
    EXPECT_NE(FirstLine(list).find("/media/second.webm"), std::string::npos);
    EXPECT_NE(list.find("/media/first.webm|42"), std::string::npos)
        << "stopping stored the position of the first item: " << list;
}

TEST(Close, HidesToTrayMinimisesWithoutOneOrQuits) {
    struct Case {
        std::string settings;
        bool trayAvailable;
        bool hidden, minimised, quit;
    };
    // With a tray the window hides, and without one it minimises. quit=1 also unloads and removes
    // the tray icon, while an unreadable quit counts as staying. None of these ts values asks a
    // question.
    const Case cases[] = {
        {"ts=2\r\nquit=2\r\n", true, true, false, false},
        {"ts=2\r\nquit=2\r\n", false, false, true, false},
        {"ts=2\r\nquit=1\r\n", true, true, false, true},
        {"ts=1\r\nquit=abc\r\n", true, true, false, false},
    };
    for (const Case& c : cases) {
        fake::Rig rig(c.settings);
        rig.tray.available = c.trayAvailable;
        BA1& f = rig.Load();
        f.npc_Click(2);
        // A quitting window is unloaded rather than hidden, so it reads as visible here.
        EXPECT_EQ(!rig.window.visible, c.hidden && !c.quit) << c.settings;
        EXPECT_EQ(rig.window.state == WindowState::Minimized, c.minimised) << c.settings;
        EXPECT_EQ(rig.unloads, c.quit ? 1 : 0) << c.settings;
        EXPECT_EQ(rig.tray.shown, !c.quit) << c.settings;
        EXPECT_TRUE(rig.messages.shown.empty());
    }
}

TEST(Close, EditedTsAsksOnceAndStoresTheAnswer) {
    for (auto answer : {MessageBox::Answer::Yes, MessageBox::Answer::No}) {
        // ts=3 asks once. Either answer rewrites ts to 1, and quit to 2 for yes or 1 for no, and
        // then the close acts on that answer.
        fake::Rig rig("ts=3\r\nquit=2\r\n");
        rig.messages.answer = answer;
        BA1& f = rig.Load();
        f.npc_Click(2);
        ASSERT_EQ(rig.messages.shown.size(), 1u);
        EXPECT_EQ(rig.messages.shown[0].title, "提示：");
        EXPECT_EQ(rig.messages.shown[0].text, "关闭 Tevano 最小化到托盘吗？");
        EXPECT_EQ(rig.Setting("ts"), "1");
        const bool yes = answer == MessageBox::Answer::Yes;
        EXPECT_EQ(rig.Setting("quit"), yes ? "2" : "1");
        EXPECT_EQ(rig.unloads, yes ? 0 : 1);
        EXPECT_EQ(rig.window.visible, !yes);
    }
}

TEST(WebPlayerCover, GgxReturnsToThePlayer) {
    fake::Rig rig;
    BA1& f = rig.Load("/media/a.webm");
    // ggx_Click hides the Pic2 cover, shows the player again, clears the title and blanks pane 1.
    f.video.Pic2.Visible = true;
    f.video.qvod.Visible = false;
    f.ggx_Click();
    EXPECT_FALSE(f.video.Pic2.Visible);
    EXPECT_TRUE(f.video.qvod.Visible);
    EXPECT_EQ(f.video.bo_name.Caption, "");
    EXPECT_EQ(rig.panes[1].requested.back(), "about:blank");
}

}  // namespace
