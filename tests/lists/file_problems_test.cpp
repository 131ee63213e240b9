// Failures of the program's own files are told once per run, and files of absurd size are
// neither read in full nor changed.
#include "core/files/file_problems.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/files/text_file.h"
#include "core/lists/play_lists.h"
#include "core/settings/ini_file.h"
#include "temp_folder.h"

namespace tevano {
namespace {

// Each test gets a fresh folder, a PlayLists over it and a sink that appends every reported
// problem to told.
class FileProblemsTest : public ::testing::Test {
protected:
    // lists is built from folder.path(), which works because folder is declared before lists and
    // so is constructed first.
    FileProblemsTest() : lists(folder.path(), nullptr, nullptr) {
        // Resets the problem state before the sink is set and again in the destructor, so no test
        // sees another's reports.
        ResetFileProblems();
        SetFileProblemSink([this](const std::string& text) { told.push_back(text); });
        // Both lists start as one empty line, the form an empty list takes.
        folder.Write("date.dat", "\r\n");
        folder.Write("date_f.dat", "\r\n");
    }
    ~FileProblemsTest() override { ResetFileProblems(); }

    // A sparse file: no disk is spent on it, but it reads as that many bytes.
    void Huge(const std::string& name) {
        folder.Write(name, "[S_q]\r\nquit=2\r\n");
        std::filesystem::resize_file(folder.File(name), 1ull << 30);
    }

    TempFolder folder;
    PlayLists lists;
    std::vector<std::string> told;
};

TEST_F(FileProblemsTest, AListThatIsAFolderIsToldOnceAndLogged) {
    // Replacing the local list with a folder of the same name makes all three calls fail, yet only
    // one report is told, and it names the path.
    std::filesystem::remove(folder.File("date_f.dat"));
    std::filesystem::create_directory(folder.File("date_f.dat"));
    EXPECT_FALSE(lists.AddLocalEntry("a", "/a", 0));
    EXPECT_FALSE(lists.AddLocalEntry("b", "/b", 0));
    EXPECT_FALSE(lists.SaveLocalPosition("/a", 3));
    ASSERT_EQ(told.size(), 1u);
    EXPECT_NE(told[0].find(folder.File("date_f.dat")), std::string::npos) << told[0];
}

TEST_F(FileProblemsTest, AnUnwritablePageIsTold) {
    std::filesystem::create_directory(folder.File("c.htm"));
    EXPECT_FALSE(lists.AddHistoryEntry(1, "t", "e", "qvod", "a", 1, 1, 0));
    EXPECT_FALSE(lists.AddHistoryEntry(2, "t", "e", "qvod", "a", 1, 1, 0));
    ASSERT_EQ(told.size(), 1u);
    EXPECT_NE(told[0].find("c.htm"), std::string::npos) << told[0];
}

TEST_F(FileProblemsTest, ReportsBeforeTheSinkWaitForIt) {
    // With no sink the report is held; it is delivered as soon as a sink is set, which is why told
    // holds one entry right after that call.
    SetFileProblemSink(nullptr);
    std::filesystem::create_directory(folder.File("config.dll"));
    EXPECT_EQ(ReadIni(folder.File("config.dll"), "S_q", "quit", "0"), "0");
    EXPECT_TRUE(told.empty());
    SetFileProblemSink([this](const std::string& text) { told.push_back(text); });
    EXPECT_EQ(told.size(), 1u);
    // A missing file is the usual case of an optional one, not a fault.
    EXPECT_EQ(ReadIni(folder.File("none.ini"), "S_q", "quit", "0"), "0");
    EXPECT_EQ(told.size(), 1u);
}

TEST_F(FileProblemsTest, AbsurdFilesAreLeftAsTheyAreAndToldOnce) {
    Huge("config.dll");
    // The file holds quit=2, so getting the default "0" shows it was not parsed.
    EXPECT_EQ(ReadIni(folder.File("config.dll"), "S_q", "quit", "0"), "0");
    EXPECT_FALSE(WriteIni(folder.File("config.dll"), "S_q", "quit", "1"));
    EXPECT_EQ(std::filesystem::file_size(folder.File("config.dll")), 1ull << 30);

    Huge("date.dat");
    EXPECT_FALSE(lists.AddHistoryEntry(1, "t", "e", "qvod", "a", 1, 1, 0));
    EXPECT_FALSE(lists.RebuildListPage(PlayLists::kHistoryFile));
    EXPECT_FALSE(folder.Exists("c.htm"));
    EXPECT_EQ(std::filesystem::file_size(folder.File("date.dat")), 1ull << 30);
    // One report for config.dll and one for date.dat, though each of them failed more than once.
    EXPECT_EQ(told.size(), 2u);

    // Up to the bound a file is read whole.
    folder.Write("date_f.dat", std::string(kMaxFileBytes - 2, 'x') + "\r\n");
    EXPECT_EQ(ReadFileBytes(folder.File("date_f.dat"))->size(), kMaxFileBytes);
    folder.Write("date_f.dat", std::string(kMaxFileBytes + 1, 'x'));
    EXPECT_FALSE(ReadFileBytes(folder.File("date_f.dat")));
}

TEST_F(FileProblemsTest, TextsNoRealItemNeedsAreRefusedAndTold) {
    const std::string text(2048, 't');
    const std::string address(8192, 'a');
    // Lengths of 2048 for title and episode and 8192 for the address are accepted; "/" +
    // address.substr(1) is also 8192 characters. Each case below goes past such a length.
    ASSERT_TRUE(lists.AddHistoryEntry(1, text, text, "qvod", address, 1, 1, 0));  // at the caps
    ASSERT_TRUE(lists.AddLocalEntry(text, "/" + address.substr(1), 0));
    const std::string history = folder.Read("date.dat");
    const std::string local = folder.Read("date_f.dat");
    struct Case {
        const char* name;
        bool history;
        std::string title, episode, kind, address;
    } cases[] = {
        {"title", true, text + "t", "e", "qvod", "a"},
        {"episode", true, "t", text + "e", "qvod", "a"},
        {"kind", true, "t", "e", text + "k", "a"},
        {"address", true, "t", "e", "qvod", address + "a"},
        {"file name", false, text + "n", "", "", "/a"},
        {"path", false, "n", "", "", "/" + address},
        {"ten MiB title", true, std::string(10 << 20, 'x'), "e", "qvod", "a"},
    };
    // Seven refusals in all: five on the history list and two on the local one.
    for (const Case& c : cases) {
        EXPECT_FALSE(c.history
                         ? lists.AddHistoryEntry(2, c.title, c.episode, c.kind, c.address, 1, 1, 0)
                         : lists.AddLocalEntry(c.title, c.address, 0))
            << c.name;
    }
    // Refused entries leave both files byte for byte as they were.
    EXPECT_EQ(folder.Read("date.dat"), history);
    EXPECT_EQ(folder.Read("date_f.dat"), local);
    EXPECT_EQ(told.size(), 2u);  // once for each list
}

}  // namespace
}  // namespace tevano
