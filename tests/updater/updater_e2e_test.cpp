// update.exe end to end: a program folder in a temporary folder, a signed release on the
// reference site, and the site's faults between them.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cctype>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <thread>

#include "site_launcher.h"
#include "temp_folder.h"

namespace {

namespace fs = std::filesystem;

// Site path of the release archive, used to aim faults at the download.
const std::string kArchive = "/update/tevano-2.0.tar";

std::string Script(const std::string& version) {
    // The script appends its own version to a "started" file beside itself, so a test can tell
    // which program was started and whether it was started at all.
    return "#!/bin/sh\necho " + version + " >> \"$(dirname \"$0\")/started\"\n";
}

// Encodes every byte that is not a letter or digit as % and two upper-case hex digits; for
// example, a newline becomes "%0A" and a space becomes "%20".
std::string PercentEncoded(const std::string& text) {
    static const char digits[] = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : text) {
        if (std::isalnum(c)) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += digits[c >> 4];
            out += digits[c & 15];
        }
    }
    return out;
}

// The user's files, as a user's folder would hold them.
const std::map<std::string, std::string> kUserFiles = {
    {"config.dll", "[S_q]\r\ns_bo=2\r\nquit=1\r\n[user]\r\nName=abc\r\n"},
    {"date.dat", "12|星河旅人|http://x/1.webm|qvod|300|第1集\r\n"},
    {"date_f.dat", "a.webm|/home/u/a.webm|42\r\n"},
    {"c.htm", "<html>history</html>"},
    {"f.htm", "<html>local</html>"},
    {"Qvod/QvodCfg.ini", "[QvodPlayer]\r\nDefaultSavePath=/home/u/Media/\r\n"},
    {"web/Cookies", std::string("\0\1binary", 8)},
};

class UpdaterE2E : public ::testing::Test {
protected:
    // Packs and signs one release into the data folder's update/ folder once for the whole suite,
    // and serves that folder from the site. The "+x" suffix marks tevano as executable.
    static void SetUpTestSuite() {
        s_data = new TempFolder;
        s_site = new SiteLauncher;
        TempFolder files;
        files.Write("tevano", Script("new"));
        files.Write("VERSION", "2.0\n");
        std::string big(300 * 1024, '\0');
        // Gives big.bin bytes that are not all zero; for example, byte 1 is 7919 % 251 = 138.
        for (size_t i = 0; i < big.size(); ++i) big[i] = static_cast<char>((i * 7919) % 251);
        files.Write("big.bin", big);
        const std::string pack =
            std::string(TEVANO_RELEASE_BIN) + " pack " + TEVANO_RELEASE_SECRET_KEY + " 2.0 " +
            s_data->File("update") + " tevano=" + files.File("tevano") +
            "+x VERSION=" + files.File("VERSION") + " share/big.bin=" + files.File("big.bin");
        ASSERT_EQ(std::system(pack.c_str()), 0);
        ASSERT_TRUE(s_site->Start(s_data->path()));
    }
    static void TearDownTestSuite() {
        delete s_site;
        delete s_data;
    }

    // Resets the site's faults and writes a fresh 1.0 program with the user's files. The fault
    // test calls it again before each of its cases.
    void SetUp() override {
        s_site->Clear();
        fs::create_directories(m_program.File("Qvod"));
        fs::create_directories(m_program.File("web"));
        m_program.Write("tevano", Script("old"));
        // The old script needs owner execute permission so that the updater can start it again
        // after a refused update.
        fs::permissions(m_program.File("tevano"), fs::perms::owner_all);
        m_program.Write("VERSION", "1.0\n");
        for (const auto& [name, bytes] : kUserFiles) m_program.Write(name, bytes);
    }

    struct Outcome {
        int status;
        std::string told;
    };
    // Runs the updater on the program folder (with `prefix` before it, e.g. a limit).
    Outcome Run(const std::string& prefix = "") {
        // The error output goes beside the program folder, with a new name for each run, so it is
        // never among the files the checks look at.
        const std::string err = m_program.File("../updater-" + std::to_string(++m_runs) + ".err");
        const std::string command = "QT_QPA_PLATFORM=offscreen " + prefix + " " +
                                    TEVANO_UPDATER_BIN +
                                    " --batch --stall-seconds 2 --program-dir " + m_program.path() +
                                    " --base " + s_site->Url("/") + " 2>" + err;
        const int raw = std::system(command.c_str());
        // A run ended by a signal rather than an exit counts as status -1.
        Outcome o{WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, ReadFile(err)};
        fs::remove(err);
        return o;
    }
    // What the program folder's `tevano` wrote when it was started ("" if it was not).
    std::string Started() {
        // Waits up to 100 × 100 ms = 10 s, since the started program may write its file only after
        // the updater has returned.
        for (int i = 0; i < 100 && !m_program.Exists("started"); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        return m_program.Read("started");
    }
    void ExpectUserFilesKept() {
        for (const auto& [name, bytes] : kUserFiles) EXPECT_EQ(m_program.Read(name), bytes) << name;
    }
    void ExpectOldProgram() {
        EXPECT_EQ(m_program.Read("VERSION"), "1.0\n");
        EXPECT_EQ(m_program.Read("tevano"), Script("old"));
        EXPECT_FALSE(m_program.Exists("share"));
        ExpectNoLeftovers();
    }
    void ExpectNoLeftovers() {
        // None of these working folders may be left in the program folder after any run, whether
        // it succeeded or failed.
        for (const char* f : {".update-download", ".update-new", ".update-old"}) {
            EXPECT_FALSE(m_program.Exists(f)) << f;
        }
    }

    static TempFolder* s_data;
    static SiteLauncher* s_site;
    TempFolder m_program;
    int m_runs = 0;
};

// Created in SetUpTestSuite and deleted in TearDownTestSuite.
TempFolder* UpdaterE2E::s_data = nullptr;
SiteLauncher* UpdaterE2E::s_site = nullptr;

TEST_F(UpdaterE2E, InstallsAndStartsTheNewerRelease) {
    const Outcome o = Run();
    EXPECT_EQ(o.status, 0) << o.told;
    EXPECT_NE(o.told.find("已升级到 2.0"), std::string::npos) << o.told;
    EXPECT_EQ(m_program.Read("VERSION"), "2.0\n");
    // 300 × 1024 = 307200 bytes, the size packed in SetUpTestSuite.
    EXPECT_EQ(m_program.Read("share/big.bin").size(), 300u * 1024);
    ExpectUserFilesKept();
    ExpectNoLeftovers();
    EXPECT_EQ(Started(), "new\n");
}

// Each fault leaves the program as it was, says why, and starts the old program again.
TEST_F(UpdaterE2E, FaultsLeaveTheOldProgramIntactAndRunning) {
    // Serves the real manifest with its version changed, so the text parses but its signature no
    // longer matches; 11 is the length of "version 2.0".
    std::string manifest = ReadFile(s_data->File("update/release.txt"));
    manifest.replace(manifest.find("version 2.0"), 11, "version 2.1");
    const struct {
        const char* name;
        std::string fault;
        std::string prefix;
        std::string told;
    } cases[] = {
        {"tampered archive", "path=" + kArchive + "&kind=tamper", "", "校验失败"},
        {"bad signature", "path=/update/release.txt&kind=body&body=" + PercentEncoded(manifest), "",
         "签名不符"},
        {"stalled download", "path=" + kArchive + "&kind=hang&ms=6000", "", "下载停滞"},
        {"truncated download", "path=" + kArchive + "&kind=hang&ms=0", "", "不完整"},
        {"no release", "path=/update/release.txt&kind=status&code=404", "", "无法连接"},
        {"full disk", "", "prlimit --fsize=102400", "磁盘可能已满"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Restores the 1.0 folder, since each case must start from the same program.
        SetUp();
        // Removes the previous case's "started", so Started() reports only this run.
        fs::remove(m_program.File("started"));
        if (!c.fault.empty()) {
            ASSERT_TRUE(s_site->Fault(c.fault));
        }
        const Outcome o = Run(c.prefix);
        EXPECT_EQ(o.status, 1);
        EXPECT_NE(o.told.find(c.told), std::string::npos) << o.told;
        ExpectOldProgram();
        ExpectUserFilesKept();
        EXPECT_EQ(Started(), "old\n");
        s_site->Clear();
    }
}

TEST_F(UpdaterE2E, AnInstalledCopyIsLeftToTheSoftwareCentre) {
    m_program.Write("installed", "");
    // The site's request count is read before the run; an unchanged count afterwards shows the
    // updater never asked for the manifest.
    const int asked = s_site->Logged("GET", "/update/release.txt");
    const Outcome o = Run();
    // Status 2 sets this case apart from both success (0) and a refused update (1), and the
    // program is not started.
    EXPECT_EQ(o.status, 2);
    EXPECT_NE(o.told.find("软件中心"), std::string::npos) << o.told;
    ExpectOldProgram();
    ExpectUserFilesKept();
    EXPECT_EQ(s_site->Logged("GET", "/update/release.txt"), asked) << "nothing is asked";
    EXPECT_FALSE(m_program.Exists("started"));
}

}  // namespace
