// The settings dialog over real files: options, pages, browsing, and Apply's folder change.
#include "core/settings/ba3.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "core/settings/ini_file.h"
#include "core/settings/qvod_config.h"
#include "platform_fakes.h"
#include "temp_folder.h"

namespace tevano {
namespace {

namespace fs = std::filesystem;

// Records the starting folder and title the dialog passes, and returns the preset choice; an empty
// choice stands for a cancelled browse.
class FakeFolders : public FolderDialog {
public:
    std::string ChooseFolder(const std::string& i, const std::string& t) override {
        initial = i;
        title = t;
        return choice;
    }
    std::string choice, initial, title;
};

// The engine's player XML. Tests compare the whole text to prove it was or was not rewritten.
const char* const kXml =
    "<Player>\r\n<Set Defaultsavepath=\"/old/dl/\" Other=\"1\"/>\r\n</Player>\r\n";

// Builds a program folder in a temp directory. config.dll's S_q section optionally names the
// engine folder, with a trailing slash, under qvodw, and both engine files name /old/dl/. The
// hooks log each step so tests can check order, and Form_Load runs last, once all files and hooks
// exist.
struct DialogTest : ::testing::Test {
    explicit DialogTest(bool engineKnown = true) {
        std::string settings = "[S_q]\r\n";
        if (engineKnown) settings += "qvodw=" + Engine() + "\r\n";
        folder.Write("config.dll", settings);
        fs::create_directory(folder.File("engine"));
        folder.Write("engine/QvodPlayer.xml", kXml);
        folder.Write("engine/QvodCfg.ini", "[NBQVODTERMINAL]\r\ndefaultsavepath=/old/dl/\r\n");
        // Recording the XML text at stop and at restart shows the rewrite falls between them.
        dialog.StopDownloadEngine = [this] { steps.push_back("stop " + Xml()); };
        dialog.RestartDownloadEngine = [this](const std::string& f) {
            steps.push_back("restart " + f + " " + Xml());
        };
        // "waiting" means dengdeng was visible when Repaint ran, so the wait sign was up before
        // the engine stopped.
        dialog.Repaint = [this] {
            steps.push_back(dialog.dengdeng.Visible ? "waiting" : "repaint");
        };
        dialog.Form_Load();
    }
    std::string Engine() const { return folder.File("engine") + "/"; }
    std::string Xml() const { return folder.Read("engine/QvodPlayer.xml"); }
    std::string Setting(const char* key) const {
        return ReadIni(folder.File("config.dll"), "S_q", key, "<none>");
    }

    TempFolder folder;
    FakeMessageBox messages;
    FakeFolders folders;
    // Declared after folder, messages and folders because members are built in declaration order
    // and the dialog needs them.
    BA3 dialog{folder.path(), {&messages, &folders}};
    std::vector<std::string> steps;
};

TEST(OptionBoxes, OneIsUncheckedAnythingElseCheckedAndBack) {
    const struct {
        const char* stored;
        int box;
    } cases[] = {{"1", 0}, {"2", 1}, {"0", 1}, {"3", 1}, {"", 1}, {"x", 1}, {"1x", 0}, {"-1", 1}};
    for (const auto& c : cases) EXPECT_EQ(BA3::BoxValue(c.stored), c.box) << c.stored;
    EXPECT_STREQ(BA3::StoredValue(0), "1");
    EXPECT_STREQ(BA3::StoredValue(1), "2");
}

TEST_F(DialogTest, LoadShowsTheStoredOptionsAndApplyStoresAllEightInOrder) {
    EXPECT_EQ(dialog.Page, 0);
    EXPECT_TRUE(dialog.p1[0].Visible);
    for (const OptionBox& box : BA3::Options())
        EXPECT_EQ(dialog.Check1[box.index].Value, 1) << box.key;
    EXPECT_EQ(dialog.Text1.Caption, "/old/dl/");

    WriteIni(folder.File("config.dll"), "S_q", "qvodqi", "1");
    WriteIni(folder.File("config.dll"), "S_q", "s_h", "7");
    dialog.Form_Load();
    // qvodqi stored as "1" unchecks box 7, while s_h stored as "7" still leaves box 1 checked.
    EXPECT_EQ(dialog.Check1[7].Value, 0);
    EXPECT_EQ(dialog.Check1[1].Value, 1);
    dialog.Check1[7].Value = 1;
    dialog.Check1[8].Value = 0;
    ASSERT_TRUE(dialog.cmdApply_Click());
    // qvodw stays first and the eight option keys follow in a fixed order. Box 7, now checked,
    // writes qvodqi=2, and box 8, unchecked, writes s_pao=1.
    const std::string expected = "[S_q]\r\nqvodw=" + Engine() +
                                 "\r\nqvodqi=2\r\ns_h=2\r\nquit=2\r\nqvodk=2\r\ns_size=2\r\n"
                                 "s_bo=2\r\ns_jd=2\r\ns_pao=1\r\n";
    EXPECT_EQ(folder.Read("config.dll"), expected);
    // The folder did not change: nothing stopped, nothing said.
    EXPECT_TRUE(steps.empty());
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(Xml(), kXml);
}

TEST_F(DialogTest, ApplyingANewFolderStopsRewritesAndRestartsTheEngine) {
    // Relative parts aside, Apply creates the folder, adds the trailing slash, and runs wait,
    // stop, rewrite and restart in that order.
    dialog.Text1.Caption = folder.File("new dl");
    ASSERT_TRUE(dialog.cmdApply_Click());
    const std::string target = folder.File("new dl") + "/";
    EXPECT_TRUE(fs::is_directory(target));
    EXPECT_EQ(dialog.Text1.Caption, target);
    std::string newXml = kXml;
    // 8 is the length of "/old/dl/", so only the path inside Defaultsavepath changes.
    newXml.replace(newXml.find("/old/dl/"), 8, target);
    EXPECT_EQ(steps, (std::vector<std::string>{"waiting", "stop " + std::string(kXml),
                                               "restart " + Engine() + " " + newXml}));
    EXPECT_EQ(ReadDownloadFolder(Engine()), target);
    EXPECT_EQ(Xml(), newXml);
    EXPECT_FALSE(dialog.dengdeng.Visible);
    EXPECT_EQ(dialog.CurrentFolder, target);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, "缓存路径修改成功！");
    EXPECT_EQ(Setting("s_pao"), "2");

    // Again with the same folder: nothing more happens.
    ASSERT_TRUE(dialog.cmdApply_Click());
    EXPECT_EQ(steps.size(), 3u);
    EXPECT_EQ(messages.shown.size(), 1u);
}

// An installed program's engine keeps its settings in the user's data folder, where it reads
// them: that is the file the dialog shows and rewrites, never the program's read-only copy.
TEST_F(DialogTest, AnInstalledEnginesFolderLivesInTheUsersDataFolder) {
    // The "installed" marker makes the dialog use XDG_DATA_HOME/tevano/Qvod/ instead of the
    // program's engine folder.
    folder.Write("installed", "");
    const std::string data = folder.File("xdg") + "/tevano/Qvod/";
    fs::create_directories(data);
    WriteDownloadFolder(data, "/user/dl/");
    const char* saved = std::getenv("XDG_DATA_HOME");
    const std::string savedValue = saved ? saved : "";
    setenv("XDG_DATA_HOME", folder.File("xdg").c_str(), 1);
    dialog.Form_Load();
    EXPECT_EQ(dialog.Text1.Caption, "/user/dl/");
    dialog.Text1.Caption = folder.File("new dl");
    const bool applied = dialog.cmdApply_Click();
    // The variable is restored before the assertion, because a failing ASSERT returns early and
    // would leave it changed for later tests.
    saved ? setenv("XDG_DATA_HOME", savedValue.c_str(), 1) : unsetenv("XDG_DATA_HOME");
    ASSERT_TRUE(applied);
    EXPECT_EQ(ReadDownloadFolder(data), folder.File("new dl") + "/");
    EXPECT_EQ(ReadDownloadFolder(Engine()), "/old/dl/");
}

TEST_F(DialogTest, AFolderThatCannotBeUsedIsRefusedAndNothingIsWritten) {
    folder.Write("plainfile", "x");
    const std::string settings = folder.Read("config.dll");
    const std::string cfg = folder.Read("engine/QvodCfg.ini");
    // Box 5 is unchecked before the refused applies, so the unchanged config.dll also shows that
    // no option was written.
    dialog.Check1[5].Value = 0;
    for (const std::string& bad :
         {std::string("relative/dl"), std::string(""), folder.File("with\"quote"),
          folder.File("line\nbreak"), folder.File("plainfile") + "/under"}) {
        dialog.Text1.Caption = bad;
        messages.shown.clear();
        EXPECT_FALSE(dialog.cmdApply_Click()) << bad;
        ASSERT_EQ(messages.shown.size(), 1u) << bad;
        EXPECT_NE(messages.shown[0].text, "缓存路径修改成功！");
        EXPECT_EQ(folder.Read("config.dll"), settings) << bad;
        EXPECT_EQ(folder.Read("engine/QvodCfg.ini"), cfg) << bad;
        EXPECT_EQ(Xml(), kXml) << bad;
        EXPECT_TRUE(steps.empty()) << bad;
        EXPECT_EQ(dialog.CurrentFolder, "/old/dl/");
    }
    // A refused folder is not created either.
    EXPECT_FALSE(fs::exists(folder.File("with\"quote")));
    // OK with a refused folder keeps the dialog open.
    int unloads = 0;
    dialog.Unload = [&] { ++unloads; };
    dialog.cmdOK_Click();
    EXPECT_EQ(unloads, 0);
    // The old folder without its slash is accepted, so OK closes. Box 5's earlier uncheck now
    // reaches the file as quit=1.
    dialog.Text1.Caption = "/old/dl";
    dialog.cmdOK_Click();
    EXPECT_EQ(unloads, 1);
    EXPECT_EQ(Setting("quit"), "1");
    // Cancel closes without any check.
    dialog.cmdCancel_Click();
    EXPECT_EQ(unloads, 2);
}

// Saying "success" over player files that were not written would leave the engine on the old
// folder while the dialog shows the new one.
TEST_F(DialogTest, PlayerFilesThatCannotBeWrittenAreReportedAndTheEngineStillRestarts) {
    // A directory in place of QvodCfg.ini makes its write fail.
    fs::remove(folder.File("engine/QvodCfg.ini"));
    fs::create_directory(folder.File("engine/QvodCfg.ini"));
    dialog.Text1.Caption = folder.File("dl");
    EXPECT_FALSE(dialog.cmdApply_Click());
    ASSERT_EQ(steps.size(), 3u);
    // rfind at position 0 is a prefix test: the third step is a restart of the same engine folder.
    EXPECT_EQ(steps[2].rfind("restart " + Engine(), 0), 0u);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_NE(messages.shown[0].text, "缓存路径修改成功！");
    EXPECT_EQ(dialog.CurrentFolder, "/old/dl/");
    EXPECT_FALSE(dialog.dengdeng.Visible);
}

struct UnknownEngineTest : DialogTest {
    // Builds the same files but leaves qvodw out of config.dll.
    UnknownEngineTest() : DialogTest(false) {}
};

TEST_F(UnknownEngineTest, AFolderChangeWithoutAKnownEngineStopsButWritesAndStartsNothing) {
    // Without qvodw, QvodFolder reads as "0" and the caption falls back to DefaultDownloadFolder.
    EXPECT_EQ(dialog.QvodFolder, "0");
    EXPECT_EQ(dialog.Text1.Caption, DefaultDownloadFolder());
    dialog.Text1.Caption = folder.File("dl");
    ASSERT_TRUE(dialog.cmdApply_Click());
    // The engine is stopped but never restarted, and its XML is left alone, yet success is still
    // reported.
    EXPECT_EQ(steps, (std::vector<std::string>{"waiting", "stop " + std::string(kXml)}));
    EXPECT_EQ(Xml(), kXml);
    EXPECT_EQ(messages.shown.back().text, "缓存路径修改成功！");
}

TEST_F(DialogTest, PagesAndBrowsing) {
    for (int page : {1, 2, 0}) {
        dialog.d_z_Click(page);
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(dialog.p1[i].Visible, i == page);
            // The chosen tab turns white (0xFFFFFF) and the others black, and bb takes its
            // caption.
            EXPECT_EQ(dialog.d_z[i].ForeColor, i == page ? 0xFFFFFFu : 0u);
        }
        EXPECT_EQ(dialog.bb.Caption, dialog.d_z[page].Caption);
    }
    folders.choice = "/chosen/dir";
    dialog.Command1_Click();
    // Browsing starts from the folder in effect and adds a trailing slash to the choice.
    EXPECT_EQ(folders.initial, "/old/dl/");
    EXPECT_EQ(folders.title, "请选择影片下载存放的文件夹");
    EXPECT_EQ(dialog.Text1.Caption, "/chosen/dir/");
    folders.choice = "";
    dialog.Command1_Click();
    // An empty choice puts "/old/dl/" back rather than keeping the earlier "/chosen/dir/".
    EXPECT_EQ(dialog.Text1.Caption, "/old/dl/");
}

}  // namespace
}  // namespace tevano
