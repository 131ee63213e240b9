/*
 * Exercises ProcProcessTable, ProcessSupervision and the download-engine helpers against real
 * processes. StandIn copies the idle program TEVANO_STANDIN to a chosen path, forks and execs it
 * (optionally as another user), and waits until /proc shows it. It kills and reaps the process
 * when destroyed. A made-up table checks filtering by user, ordering by id and where names come
 * from. The real-process tests check that Terminate hits only a matching id and executable, that
 * the load check and quit stop only our helpers, and that the engine can be stopped and restarted.
 * main creates a QCoreApplication before any test runs.
 */
#include "app/platform/proc_process_table.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QCoreApplication>
#include <chrono>
#include <filesystem>
#include <optional>
#include <thread>

#include "app/platform/qt_program_launcher.h"
#include "core/procwatch/download_engine.h"
#include "core/procwatch/find_process_id.h"
#include "core/procwatch/process_supervision.h"
#include "main_window_rig.h"
#include "temp_folder.h"

namespace {

namespace fs = std::filesystem;
using tevano::ProcessInfo;
using tevano::app::ProcProcessTable;

// Used only when running as root, since only root can switch a child to another user.
constexpr uid_t kOtherUser = 65534;  // nobody

// A stand-in process started from a copy of the stand-in program at path, as user when given.
class StandIn {
public:
    // Returns only after the child's exe link names path, or after the wait gives up at about 5 s.
    // The result of that wait is not checked here.
    StandIn(const std::string& path, std::optional<uid_t> user = std::nullopt) {
        std::error_code ignored;
        // Errors go into ignored, so nothing throws here. A failed copy makes the child's exec
        // fail, and the wait below then times out.
        fs::create_directories(fs::path(path).parent_path(), ignored);
        fs::copy_file(TEVANO_STANDIN, path, fs::copy_options::overwrite_existing, ignored);
        m_pid = ::fork();
        if (m_pid == 0) {
            // The group is changed before the user, because once setuid drops root the child may
            // no longer change its group. Exit code 126 marks a failed switch and 127 a failed
            // exec. _exit keeps the child from running the parent's exit handlers.
            if (user && (::setgid(*user) != 0 || ::setuid(*user) != 0)) ::_exit(126);
            ::execl(path.c_str(), path.c_str(), static_cast<char*>(nullptr));
            ::_exit(127);
        }
        // Running once the process table shows the new program.
        WaitFor([&] { return fs::read_symlink("/proc/" + std::to_string(m_pid) + "/exe",
                                              ignored) == fs::path(path); });
    }
    // Killing and then waiting means the child never outlives the test, and is never left behind
    // as a zombie.
    ~StandIn() {
        ::kill(m_pid, SIGKILL);
        ::waitpid(m_pid, nullptr, 0);
    }
    StandIn(const StandIn&) = delete;
    StandIn& operator=(const StandIn&) = delete;

    // Whether it still runs; reaps it once it ended.
    bool Running() {
        // Once a child has been reaped its pid may belong to another process, so later calls
        // answer from m_reaped instead of asking waitpid again.
        if (m_reaped) return false;
        // With WNOHANG, waitpid returns 0 while the child still runs, and returns its pid once it
        // has ended, reaping it in the same call.
        m_reaped = ::waitpid(m_pid, nullptr, WNOHANG) == m_pid;
        return !m_reaped;
    }
    // The default of 500 tries at 10 ms each gives about 5 s.
    bool EndsSoon(int tries = 500) {
        return WaitFor([&] { return !Running(); }, tries);
    }
    uint32_t id() const { return static_cast<uint32_t>(m_pid); }

    // Polls every 10 ms.
    template <typename Test>
    static bool WaitFor(Test test, int tries = 500) {
        // Returns true as soon as test passes, and false after tries failures. For example, 30
        // tries is about 0.3 s.
        for (int i = 0; i < tries; ++i) {
            if (test()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return false;
    }

private:
    pid_t m_pid = -1;
    bool m_reaped = false;
};

// Processes of the table running the executable at path.
std::vector<ProcessInfo> Running(ProcProcessTable& table, const std::string& path) {
    // The path must match exactly, so a same-named program in another folder is not counted.
    std::vector<ProcessInfo> found;
    for (const ProcessInfo& p : table.Processes()) {
        if (p.executablePath == path) found.push_back(p);
    }
    return found;
}

// A process folder of a made-up table.
void AddEntry(const TempFolder& root, const std::string& id, uid_t user, const std::string& exe,
              const std::string& cmdline) {
    fs::create_directory(root.File(id));
    // The Uid line carries user in its first two fields. An entry whose user differs from the
    // table's own, like 1001 below, is left out.
    root.Write(id + "/status", "Name:\tx\nUid:\t" + std::to_string(user) + "\t" +
                                   std::to_string(user) + "\t0\t0\n");
    if (!exe.empty()) fs::create_symlink(exe, root.File(id + "/exe"));
    if (!cmdline.empty()) root.Write(id + "/cmdline", cmdline);
}

TEST(ProcProcessTable, ListsOnlyTheUsersProcessesByIdWithTheirExecutables) {
    TempFolder proc;
    AddEntry(proc, "900", 1000, "/opt/qvod/QvodTerminal.exe", "");
    AddEntry(proc, "35", 1000, "", std::string("/usr/bin/QvodPlayer.exe\0-d\0", 27));
    // This suffix is how the link of a replaced or removed executable reads. The expected list
    // shows it stripped from both the path and the name.
    AddEntry(proc, "120", 1000, "/opt/new/QvodTerminal.exe (deleted)", "");
    AddEntry(proc, "50", 1001, "/opt/qvod/QvodTerminal.exe", "");  // another user's
    AddEntry(proc, "7", 1000, "", "");                              // ending: no name
    AddEntry(proc, "self", 1000, "/usr/bin/QvodTerminal.exe", "");
    ProcProcessTable table(1000, proc.path());
    std::vector<std::string> listed;
    for (const ProcessInfo& p : table.Processes()) {
        listed.push_back(std::to_string(p.id) + " " + p.name + " " + p.executablePath);
    }
    // Sorted by numeric id, so 35 comes before 120 and 900. Names come from the executable's file
    // name or from argv[0]. The other user's 50, the nameless 7 and "self" are missing.
    EXPECT_EQ(listed, (std::vector<std::string>{
                          "35 QvodPlayer.exe /usr/bin/QvodPlayer.exe",
                          "120 QvodTerminal.exe /opt/new/QvodTerminal.exe",
                          "900 QvodTerminal.exe /opt/qvod/QvodTerminal.exe"}));
    // A missing root folder yields an empty list rather than an error.
    EXPECT_TRUE(ProcProcessTable(1000, proc.File("missing")).Processes().empty());
}

TEST(ProcProcessTable, TerminatesOnlyTheProgramItWasAskedAbout) {
    TempFolder dir;
    StandIn player(dir.File("QvodPlayer.exe"));
    ProcProcessTable table(::getuid());
    const std::vector<ProcessInfo> found = Running(table, dir.File("QvodPlayer.exe"));
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].id, player.id());

    ProcessInfo other = found[0];
    // Same id but a different executable: Terminate must refuse, so a reused id never ends an
    // unrelated program.
    other.executablePath = "/elsewhere/QvodPlayer.exe";  // as if the id had been reused
    EXPECT_FALSE(table.Terminate(other));
    EXPECT_TRUE(player.Running());
    EXPECT_TRUE(table.Terminate(found[0]));
    EXPECT_TRUE(player.EndsSoon());
    // Once the process has ended, Terminate reports false.
    EXPECT_FALSE(table.Terminate(found[0])) << "gone";
}

// The check and the quit over real stand-ins: ours in a temporary program folder, and, when the
// test may start one, another user's of the same name.
TEST(ProcessSupervision, OverRealProcesses) {
    // settings are the lines handed to the rig. The two flags give the expected outcomes: whether
    // our player ends at the load check, and whether our engine ends at quit.
    struct Case {
        const char* settings;
        bool playerEndsAtCheck;
        bool engineEndsAtQuit;
    } cases[] = {
        {"quit=1\r\nqvodqi=2\r\nqvodk=2\r\n", true, true},
        {"quit=1\r\nqvodqi=1\r\nqvodk=1\r\n", false, false},
    };
    for (const Case& c : cases) {
        TempFolder qvod, others;
        fs::permissions(others.path(), fs::perms::all);
        const std::string engine = qvod.File("QvodTerminal.exe");
        // The engine is only copied, not started, because the check is expected to start it from
        // the player's folder.
        fs::copy_file(TEVANO_STANDIN, engine);
        StandIn player(qvod.File("QvodPlayer.exe"));
        std::optional<StandIn> otherPlayer, otherEngine;
        // Only root can start processes as another user, so without root the other-user checks are
        // skipped.
        if (RunningAsRoot()) {
            otherPlayer.emplace(others.File("QvodPlayer.exe"), kOtherUser);
            otherEngine.emplace(others.File("QvodTerminal.exe"), kOtherUser);
        }

        fake::Rig rig(c.settings);
        ProcProcessTable table(::getuid());
        tevano::app::QtProgramLauncher launcher;
        // With an empty shipped folder, the engine can only be started from the folder where our
        // player was found.
        tevano::ProcessSupervision supervision(*rig.form, table, launcher, "");
        tevano::BA1& f = rig.Load();
        // One tick runs the check that Load enabled.
        f.Timer3.Tick();

        // The folder is learned from our player, with a trailing slash, even when qvodqi=1 leaves
        // the player running.
        EXPECT_EQ(rig.Setting("qvodw"), qvod.path() + "/") << c.settings;
        // What is left alone is given a third of a second to show it stays.
        const int tries = c.playerEndsAtCheck ? 500 : 30;
        EXPECT_EQ(player.EndsSoon(tries), c.playerEndsAtCheck) << c.settings;
        // Another user's running engine must not stop ours from starting. Exactly one engine at
        // our path is expected.
        ASSERT_TRUE(StandIn::WaitFor([&] { return Running(table, engine).size() == 1; }))
            << "another user's engine does not count: ours is started";
        const ProcessInfo started = Running(table, engine)[0];

        f.npc_Click(2);  // quit
        // With qvodk=1 the engine must still be running after about 0.3 s. With qvodk=2 it must be
        // gone within about 5 s.
        EXPECT_EQ(StandIn::WaitFor([&] { return Running(table, engine).empty(); },
                                   c.engineEndsAtQuit ? 500 : 30),
                  c.engineEndsAtQuit)
            << c.settings;
        if (otherPlayer) {
            EXPECT_TRUE(otherPlayer->Running()) << "another user's process is left alone";
            EXPECT_TRUE(otherEngine->Running());
            // A table made for our uid never lists the other user's processes.
            EXPECT_TRUE(Running(table, others.File("QvodPlayer.exe")).empty());
        }
        ::kill(static_cast<pid_t>(started.id), SIGKILL);
    }
}

// The two operations around a move of the download folder.
TEST(DownloadEngine, StopsAndStartsAgain) {
    // Stopping must take the engine down, after which starting succeeds. Start refuses while any
    // engine runs.
    TempFolder qvod;
    const std::string engine = qvod.File("QvodTerminal.exe");
    StandIn running(engine);
    // The lower-case file name checks that stopping matches the player's name in any letter case.
    StandIn player(qvod.File("qvodplayer.exe"));
    ProcProcessTable table(::getuid());
    tevano::app::QtProgramLauncher launcher;
    // Refused because an engine already runs for this user.
    EXPECT_FALSE(tevano::StartDownloadEngine(table, launcher, qvod.path() + "/"));
    tevano::StopQvodProcesses(table);
    EXPECT_TRUE(running.EndsSoon());
    EXPECT_TRUE(player.EndsSoon());
    EXPECT_TRUE(tevano::StartDownloadEngine(table, launcher, qvod.path() + "/"));
    ASSERT_TRUE(StandIn::WaitFor([&] { return Running(table, engine).size() == 1; }));
    ::kill(static_cast<pid_t>(Running(table, engine)[0].id), SIGKILL);
}

}  // namespace

// The QCoreApplication is created before the tests run and lives until RUN_ALL_TESTS returns.
int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
