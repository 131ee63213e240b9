/*
 * Runs RunStartupSequence over a temporary folder with fake player check, message box, launcher
 * and adapters. It checks the missing-player prompt, the files written on a first run, repair of
 * unusable settings in config.dll, and rebuilding of the pages from the lists. It also checks that
 * unusable paths are skipped without failing startup.
 */
#include "core/startup/startup_sequence.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "id_shapes.h"
#include "core/settings/ini_file.h"
#include "platform_fakes.h"
#include "temp_folder.h"

namespace tevano {
namespace {

class StartupTest : public ::testing::Test {
protected:
    // A usable adapter by default, so the stored user name is its dashed address.
    StartupTest() { adapters.adapters = {{"eth0", "00:1a:2B:3c:4d:5e"}}; }

    bool Run() {
        return RunStartupSequence(folder.path(), "http://127.0.0.1:8731/download.htm",
                                  {player, messages, launcher, adapters});
    }
    // Missing keys read as "0", which is how an absent key is told apart below.
    std::string Setting(const char* section, const char* key) {
        return ReadIni(folder.File("config.dll"), section, key, "0");
    }

    TempFolder folder;
    FakePlayerCheck player;
    FakeMessageBox messages;
    FakeLauncher launcher;
    FakeAdapters adapters;
};

TEST_F(StartupTest, AMissingPlayerOffersTheDownloadAndEndsWithoutFiles) {
    player.outcome = PlayerCheck::Outcome::Missing;
    // Both answers end startup, but the launcher list holds one URL after both runs, so only one
    // of the answers opens the download page.
    for (const auto answer : {MessageBox::Answer::No, MessageBox::Answer::Yes}) {
        messages.answer = answer;
        EXPECT_FALSE(Run());
    }
    ASSERT_EQ(messages.shown.size(), 2u);
    EXPECT_EQ(messages.shown[0].text,
              "程序检测到您的电脑未安装快播(Qvod)播放器，是否要下载Qvod播放器？");
    EXPECT_EQ(messages.shown[0].title, "提示：");
    EXPECT_EQ(messages.shown[0].buttons, MessageBox::Buttons::YesNo);
    EXPECT_EQ(messages.shown[0].icon, MessageBox::Icon::Question);
    EXPECT_EQ(launcher.opened, std::vector<std::string>{"http://127.0.0.1:8731/download.htm"});
    // A refused start writes nothing into the folder.
    EXPECT_TRUE(std::filesystem::is_empty(folder.path()));
}

TEST_F(StartupTest, APresentOrBundledPlayerGoesOnWithoutAQuestion) {
    for (const auto outcome : {PlayerCheck::Outcome::Present, PlayerCheck::Outcome::Bundled}) {
        player.outcome = outcome;
        EXPECT_TRUE(Run());
    }
    EXPECT_TRUE(messages.shown.empty());
    // The player check is given the app folder on each run.
    EXPECT_EQ(player.checked, (std::vector<std::string>{folder.path(), folder.path()}));
}

TEST_F(StartupTest, FirstRunWritesTheFifteenEntriesTheListsAndThePages) {
    ASSERT_TRUE(Run());
    // Written with CRLF line ends. The S_q window sizes are 14750 and 7820, and every other S_q
    // key is 2.
    EXPECT_EQ(folder.Read("config.dll"),
              "[main]\r\nName=Tevano\r\n[User]\r\nName=00-1a-2B-3c-4d-5e\r\n[Skin]\r\nNum=1\r\n"
              "[Ver]\r\nName=1.0\r\n[S_q]\r\nts=2\r\nquit=2\r\nqvodk=2\r\ns_size=2\r\nh_w=14750\r\n"
              "h_h=7820\r\ns_h=2\r\ns_bo=2\r\ns_jd=2\r\nqvodqi=2\r\ns_pao=2\r\n");
    // An empty list is stored as a single CRLF.
    EXPECT_EQ(folder.Read("date.dat"), "\r\n");
    EXPECT_EQ(folder.Read("date_f.dat"), "\r\n");
    for (const char* page : {"c.htm", "f.htm"}) {
        EXPECT_NE(folder.Read(page).find("暂无记录"), std::string::npos) << page;
    }

    const std::string before = folder.Read("config.dll");
    ASSERT_TRUE(Run());  // a second start finds nothing to repair
    // Byte-for-byte equality shows that a second run rewrites nothing.
    EXPECT_EQ(folder.Read("config.dll"), before);
}

TEST_F(StartupTest, FirstRunWithoutAUsableAdapterStoresTheFallbackId) {
    adapters.adapters = {{"eth0", "00:00:00:00:00:00"}};
    ASSERT_TRUE(Run());
    EXPECT_TRUE(IsFallbackId(Setting("User", "Name"))) << Setting("User", "Name");
}

TEST_F(StartupTest, RepairsUnusableValuesAndKeepsTheRest) {
    folder.Write("config.dll",
                 "[main]\nName=Other\n[User]\nName=0\n[Ver]\nName=2.0\n[Site]\nbase=http://h/\n"
                 "[Sound]\nVolume=0\nMuted=1\n"
                 "[S_q]\nts=3\nquit=abc\nqvodk=1\ns_size= 2 \nh_w=0\nh_h=9000\ns_h=\ns_bo=-1\n"
                 "s_jd=1.5\nqvodqi=5\nqvodw=/opt/qvod/\n");
    // Traced: ts 3, quit abc, s_size " 2 ", h_w 0, empty s_h and s_jd 1.5 become their defaults,
    // and a missing s_pao is added. qvodk 1, h_h 9000, s_bo -1 and qvodqi 5 are kept, as is the
    // unknown key qvodw.
    ASSERT_TRUE(Run());
    const std::pair<const char*, const char*> expected[] = {
        {"ts", "2"},      {"quit", "2"},   {"qvodk", "1"}, {"s_size", "2"},
        {"h_w", "14750"}, {"h_h", "9000"}, {"s_h", "2"},   {"s_bo", "-1"},
        {"s_jd", "2"},    {"qvodqi", "5"}, {"s_pao", "2"}, {"qvodw", "/opt/qvod/"},
    };
    for (const auto& [key, value] : expected) EXPECT_EQ(Setting("S_q", key), value) << key;
    // A user name of "0" is replaced by the adapter id, and the version is set to 1.0 even over
    // 2.0.
    EXPECT_EQ(Setting("User", "Name"), "00-1a-2B-3c-4d-5e");
    EXPECT_EQ(Setting("Ver", "Name"), "1.0");
    EXPECT_EQ(Setting("main", "Name"), "Other");
    EXPECT_EQ(Setting("Skin", "Num"), "0");  // not a repaired key
    EXPECT_EQ(Setting("Site", "base"), "http://h/");
    // The kept sound: a volume of 0 is a value, not an unusable one.
    EXPECT_EQ(Setting("Sound", "Volume"), "0");
    EXPECT_EQ(Setting("Sound", "Muted"), "1");
}

TEST_F(StartupTest, RebuildsMissingAndStalePagesAndKeepsExistingLists) {
    ASSERT_TRUE(Run());
    folder.Write("date.dat", "5|A%20b|e|qvod|x|1|1|0\r\n");
    std::filesystem::remove(folder.File("c.htm"));
    // A crash between the list's rename and its page's left a page of an older list.
    folder.Write("date_f.dat", "new|/m/new.webm|0\r\nold|/m/old.webm|0\r\n");
    folder.Write("f.htm", "<a href=\"open://1\" title=\"old\">old</a>");
    ASSERT_TRUE(Run());
    EXPECT_EQ(folder.Read("date.dat"), "5|A%20b|e|qvod|x|1|1|0\r\n");
    // The rebuilt page shows the list's %20 as a space in its title.
    EXPECT_NE(folder.Read("c.htm").find("title=\"A b\""), std::string::npos);
    EXPECT_EQ(folder.Read("date_f.dat"), "new|/m/new.webm|0\r\nold|/m/old.webm|0\r\n");
    const std::string page = folder.Read("f.htm");
    // The stale page is rebuilt from the list, so new now comes before old.
    EXPECT_LT(page.find("title=\"new\""), page.find("title=\"old\"")) << page;
}

TEST_F(StartupTest, AnUnusableFolderIsSkippedQuietly) {
    folder.Write("file", "x");
    // A path that is a file instead of a folder still lets startup go on and leaves the file
    // untouched.
    EXPECT_TRUE(
        RunStartupSequence(folder.File("file"), "u", {player, messages, launcher, adapters}));
    EXPECT_EQ(folder.Read("file"), "x");

    std::filesystem::create_directory(folder.File("date.dat"));  // a list path taken by a folder
    ASSERT_TRUE(Run());
    EXPECT_TRUE(std::filesystem::is_directory(folder.File("date.dat")));
    // With its list path taken by a folder, that list's page is not written, yet the other list is
    // still created.
    EXPECT_FALSE(folder.Exists("c.htm"));
    EXPECT_EQ(folder.Read("date_f.dat"), "\r\n");
}

}  // namespace
}  // namespace tevano
