/*
 * Tests the quit sequence, the tray module and the service-address settings. ttt_v runs with
 * recorded QuitSteps to check their order and that a throwing step does not stop the rest. The
 * form's quit path must store the last position and stop playback. TrayModule is driven through a
 * fake icon, window and menu. LoadServiceAddresses must give defaults, then take [Site] overrides
 * from the config file.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "main_window_rig.h"
#include "core/procwatch/quit_procedure.h"
#include "core/tray/tray_module.h"
#include "core/web/service_addresses.h"

namespace {

using namespace tevano;

TEST(QuitProcedure, RunsItsStepsInOrderAndSkipsFailures) {
    // "x" behaves like "1". Only qvodk=2 adds the kill step, placed after stop and before unload.
    for (const char* qvodk : {"1", "2", "x"}) {
        fake::Rig rig(std::string("qvodk=") + qvodk + "\r\n");
        std::vector<std::string> log;
        QuitSteps steps;
        steps.TrayIconRemove = [&] { log.push_back("tray"); };
        steps.StopPlayback = [&] {
            log.push_back("stop");
            // The throw checks that a failing step is skipped and the later steps still run.
            throw std::runtime_error("player gone");
        };
        steps.KillQvodProcesses = [&] { log.push_back("kill"); };
        steps.UnloadForms = [&] { log.push_back("unload"); };
        steps.ShowExitPopupIfWanted = [&] { log.push_back("popup"); };
        ttt_v((rig.dir / "config.dll").string(), steps);
        std::vector<std::string> expected = {"tray", "stop", "unload", "popup"};
        if (std::string(qvodk) == "2") expected.insert(expected.begin() + 2, "kill");
        EXPECT_EQ(log, expected) << qvodk;
    }
}

TEST(QuitProcedure, FromTheFormStoresThePositionAndUnloads) {
    fake::Rig rig("quit=1\r\n");
    BA1& f = rig.Load("/media/a.webm");
    // The position is stored with the media path as "path|position" in date_f.dat.
    f.playback.LastPosition = 17;
    f.npc_Click(2);
    EXPECT_EQ(rig.unloads, 1);
    EXPECT_FALSE(rig.tray.shown);
    EXPECT_EQ(rig.player.calls.back(), "Stop");
    EXPECT_NE(ReadFile(rig.dir / "date_f.dat").find("/media/a.webm|17"), std::string::npos);
    // After quit, Timer1 is off and the transport tooltip and status caption show their
    // stopped-state texts.
    EXPECT_FALSE(f.Timer1.Enabled);
    EXPECT_EQ(f.transport.bo_but[0].ToolTipText, "播放");
    EXPECT_EQ(f.status.zhun.Caption, "已停止");
}

TEST(QuitProcedure, StopWithNothingLoadedDoesNothing) {
    fake::Rig rig;
    BA1& f = rig.Load();
    // Button 1 with nothing loaded must reach the player not at all and leave the status caption
    // as it was.
    f.bo_but_Click(1);
    EXPECT_TRUE(rig.player.calls.empty());
    EXPECT_NE(f.status.zhun.Caption, "已停止");
}

TEST(TrayModule, LeftClickRestoresThenCyclesVisibility) {
    FakeWindow window;
    FakeTray icon;
    FakeMenu menu;
    TrayModule tray(icon, window);
    tray.TrayIconAdd(&menu, "Tevano");
    window.state = WindowState::Minimized;
    // The first click on a minimized window restores and shows it. Later left clicks toggle
    // visibility.
    tray.OnLeftButtonUp();
    EXPECT_EQ(window.state, WindowState::Normal);
    EXPECT_TRUE(window.visible);
    tray.OnLeftButtonUp();
    EXPECT_FALSE(window.visible);
    tray.OnLeftButtonUp();
    EXPECT_TRUE(window.visible);
    tray.OnRightButtonUp(5, 6);
    EXPECT_TRUE(window.visible) << "the right button only opens the menu";
    EXPECT_EQ(menu.popups.size(), 1u);

    tray.TrayBalloon("开始缓冲下一集！", "Tevano");
    // The balloon is logged as the title, a fixed label, then the message.
    EXPECT_EQ(icon.log.back(), "Tevano提示:开始缓冲下一集！");
    tray.TrayIconRemove();
    // After removal, neither button changes the window or opens the menu.
    tray.OnLeftButtonUp();
    tray.OnRightButtonUp(5, 6);
    EXPECT_TRUE(window.visible);
    EXPECT_EQ(menu.popups.size(), 1u) << "a removed icon answers no clicks";
}

TEST(ServiceAddresses, DefaultsAndOverrides) {
    fake::Rig rig;
    const std::string file = (rig.dir / "config.dll").string();
    ServiceAddresses a = LoadServiceAddresses(file);
    EXPECT_EQ(a.BaseUrl, "http://127.0.0.1:8731/");
    // By default the marker address lies under a domain that never resolves.
    EXPECT_NE(a.MarkerUrl.find(".invalid/"), std::string::npos);
    std::ofstream(file, std::ios::app) << "[Site]\r\nbase=http://example.test:81/box\r\n"
                                          "official=http://example.test/home\r\n";
    a = LoadServiceAddresses(file);
    // A base without a trailing slash gets one. The official address is kept as given, and the
    // site root stays at its default whatever base says.
    EXPECT_EQ(a.BaseUrl, "http://example.test:81/box/") << "service paths append to a folder";
    EXPECT_EQ(a.OfficialSiteUrl, "http://example.test/home");
    EXPECT_EQ(a.SiteRootUrl, "http://127.0.0.1:8731/");
}

}  // namespace
