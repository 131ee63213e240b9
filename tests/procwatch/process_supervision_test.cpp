/*
 * Checks ProcessSupervision and the process helpers against FakeProcessTable and FakeLauncher,
 * which record terminated ids and started paths instead of touching real processes. Supervised
 * builds the fake-backed window and attaches supervision to it. After Load, Timer3 holds a
 * one-shot player check. Its tick ends or keeps players according to qvodqi, stores the learned
 * folder as qvodw, and starts the engine when none runs. Further tests cover the quit path under
 * qvodk, re-running the check after a hand-over, and the find, kill, terminate and engine-start
 * helpers on their own.
 */
#include "core/procwatch/process_supervision.h"

#include <gtest/gtest.h>

#include "core/procwatch/download_engine.h"
#include "core/procwatch/find_process_id.h"
#include "core/procwatch/terminate_processes.h"
#include "main_window_rig.h"

namespace {

using namespace tevano;

struct Supervised : fake::Rig {
    // Members are built in declaration order, so processes and launcher exist before supervision
    // takes them. Declaring supervision above them would hand it unbuilt objects.
    explicit Supervised(const std::string& settings, const std::string& shipped = "")
        : fake::Rig(settings), supervision(*form, processes, launcher, shipped) {}
    FakeProcessTable processes;
    FakeLauncher launcher;
    ProcessSupervision supervision;
};

TEST(PlayerProcessCheck, LearnsTheFolderEndsThePlayerAndStartsTheEngine) {
    // Worked case: players 20 "/b/qvodplayer.EXE" and 10 "/a/QvodPlayer.exe" both end, in id order
    // 10 then 20. The last one, 20, gives "/b/". "QvodPlayer.exe.old" is not a player because the
    // whole name must match. When an engine already runs, nothing is started.
    struct Case {
        const char* name;
        std::string settings;
        std::vector<std::pair<uint32_t, std::string>> running;
        std::vector<uint32_t> terminated;
        std::vector<std::string> started;
        std::string qvodw;  // "<none>": not stored
    } cases[] = {
        {"player ended, engine started beside it", "qvodqi=2\r\n",
         {{10, "/opt/q/QvodPlayer.exe"}, {11, "/usr/bin/bash"}},
         {10}, {"/opt/q/QvodTerminal.exe"}, "/opt/q/"},
        {"player left alone with qvodqi 1", "qvodqi=1\r\n", {{10, "/opt/q/QvodPlayer.exe"}},
         {}, {"/opt/q/QvodTerminal.exe"}, "/opt/q/"},
        {"nothing runs, nothing known", "", {}, {}, {}, "<none>"},
        {"only the engine runs: its folder", "", {{7, "/srv/e/QvodTerminal.exe"}}, {}, {},
         "/srv/e/"},
        {"every player ends, the last gives the folder, whatever its letter case", "",
         {{20, "/b/qvodplayer.EXE"}, {10, "/a/QvodPlayer.exe"}, {30, "/c/QvodPlayer.exe.old"}},
         {10, 20}, {"/b/QvodTerminal.exe"}, "/b/"},
        {"the stored folder starts the engine", "qvodw=/opt/q/\r\n", {}, {},
         {"/opt/q/QvodTerminal.exe"}, "/opt/q/"},
        {"the player's folder wins over the engine's", "",
         {{5, "/e/QvodTerminal.exe"}, {6, "/p/QvodPlayer.exe"}}, {6}, {}, "/p/"},
    };
    for (const Case& c : cases) {
        Supervised s(c.settings);
        for (const auto& [id, path] : c.running) s.processes.Add(id, path);
        BA1& f = s.Load();
        // Load enables Timer3, and the tick below must disable it again, making the check
        // one-shot.
        ASSERT_TRUE(f.Timer3.Enabled) << "the check runs once after load";
        f.Timer3.Tick();
        EXPECT_FALSE(f.Timer3.Enabled) << c.name;
        EXPECT_EQ(s.processes.terminated, c.terminated) << c.name;
        EXPECT_EQ(s.launcher.started, c.started) << c.name;
        if (!c.started.empty()) {
            // An engine started by the check must be started minimized.
            EXPECT_TRUE(s.launcher.minimized) << c.name;
        }
        EXPECT_EQ(s.Setting("qvodw"), c.qvodw) << c.name;
    }
}

TEST(PlayerProcessCheck, RunsAgainAfterEachHandOverAndUsesTheShippedEngine) {
    TempFolder shipped;
    shipped.Write("QvodTerminal.exe", "");
    // The shipped folder holds an engine file and nothing else is known, so the check must start
    // the shipped engine.
    Supervised s("", shipped.path() + "/");
    BA1& f = s.Load();
    f.Timer3.Tick();
    EXPECT_EQ(s.launcher.started, std::vector<std::string>{shipped.File("QvodTerminal.exe")});
    f.Timer3.Tick();
    EXPECT_EQ(s.launcher.started.size(), 1u) << "one check per enabling";

    s.processes.Add(40, shipped.File("QvodTerminal.exe"));
    s.processes.Add(41, "/x/QvodPlayer.exe");
    // A hand-over re-enables the check. This time an engine runs, so nothing starts, and player 41
    // ends and gives its folder.
    f.Form_LinkExecute("");
    f.Timer3.Tick();
    EXPECT_EQ(s.launcher.started.size(), 1u) << "the engine runs now";
    EXPECT_EQ(s.processes.terminated, std::vector<uint32_t>{41});
    EXPECT_EQ(s.Setting("qvodw"), "/x/");
}

// With qvodk=2 only the lowest-id player (5, not 8) and the lowest-id engine (3, not 9) end,
// player first. Other qvodk values end none. Both cases unload once.
TEST(QuitProcedure, StopsTheFirstPlayerAndEngineOnlyWithQvodk2) {
    for (const char* qvodk : {"1", "2"}) {
        Supervised s(std::string("quit=1\r\nqvodk=") + qvodk + "\r\n");
        s.processes.Add(9, "/a/QvodTerminal.exe");
        s.processes.Add(3, "/b/QvodTerminal.exe");
        s.processes.Add(5, "/a/QvodPlayer.exe");
        s.processes.Add(8, "/a/QvodPlayer.exe");
        BA1& f = s.Load();
        f.npc_Click(2);
        EXPECT_EQ(s.unloads, 1);
        const std::vector<uint32_t> expected =
            std::string(qvodk) == "2" ? std::vector<uint32_t>{5, 3} : std::vector<uint32_t>{};
        EXPECT_EQ(s.processes.terminated, expected) << qvodk;
    }
}

// FindProcessId takes the lowest id whose name contains the text, matching case exactly. That
// gives 20: its ".sh" name contains the text, while the upper-case 12 does not match.
TEST(ProcessOperations, FindKillAndTerminateByName) {
    FakeProcessTable table;
    table.Add(30, "/a/QvodTerminal.exe");
    table.Add(12, "/b/QVODTERMINAL.EXE");
    table.Add(20, "/c/QvodTerminal.exe.sh");
    table.Add(25, "/d/QvodPlayer.exe");
    EXPECT_EQ(FindProcessId(table, "QvodTerminal.exe"), 20u) << "a case-sensitive part of a name";
    EXPECT_EQ(FindProcessId(table, "Terminal"), 20u);
    EXPECT_EQ(FindProcessId(table, "nothing"), 0u);

    KillFirstProcess(table, "QvodTerminal.exe");
    EXPECT_EQ(table.terminated, std::vector<uint32_t>{20});
    // TerminateAllByName needs the whole name in any case, so it ends 12 and 30. The already-ended
    // 20 is no longer running and is not counted.
    EXPECT_EQ(TerminateAllByName(table, "qvodterminal.exe"), 2) << "the whole name, any case";
    EXPECT_EQ(table.terminated, (std::vector<uint32_t>{20, 12, 30}));

    table.Add(50, "/e/QvodTerminal.exe");
    StopQvodProcesses(table);
    // StopQvodProcesses ends both the remaining player 25 and the newly added engine 50, leaving
    // nothing running.
    EXPECT_EQ(table.terminated, (std::vector<uint32_t>{20, 12, 30, 25, 50}));
    EXPECT_TRUE(table.running.empty());
}

TEST(DownloadEngine, StartsFromTheFirstKnownFolderOnlyWhenNoneRuns) {
    TempFolder shipped;
    const std::string folder = shipped.path() + "/";
    // EngineStartFolder takes the first non-empty of its first two arguments. Failing both, it
    // takes the third, but only once an engine file lies there.
    EXPECT_EQ(EngineStartFolder("/k/", "/s/", folder), "/k/");
    EXPECT_EQ(EngineStartFolder("", "/s/", folder), "/s/");
    EXPECT_EQ(EngineStartFolder("", "", folder), "") << "no engine lies there";
    shipped.Write("QvodTerminal.exe", "");
    EXPECT_EQ(EngineStartFolder("", "", folder), folder);

    FakeProcessTable table;
    FakeLauncher launcher;
    // An empty folder starts nothing. Any running engine, in whatever folder, blocks a second
    // start.
    EXPECT_FALSE(StartDownloadEngine(table, launcher, ""));
    EXPECT_TRUE(StartDownloadEngine(table, launcher, "/k/"));
    table.Add(3, "/other/QvodTerminal.exe");
    EXPECT_FALSE(StartDownloadEngine(table, launcher, "/k/")) << "one engine per user";
    EXPECT_EQ(launcher.started, std::vector<std::string>{"/k/QvodTerminal.exe"});
}

}  // namespace
