/*
 * Checks PlayLists, which keeps the history list in date.dat and the local-file list in date_f.dat
 * as CRLF lines of pipe-separated fields, and rebuilds c.htm or f.htm from them. Each test starts
 * with both list files holding one empty line and calls one method. It then reads the file back
 * byte for byte and checks which fake pane was sent to the rebuilt page. Adding, removing and
 * clearing rebuild the page, while saving a position only rewrites the list. Refused or failed
 * calls return false.
 */
#include "core/lists/play_lists.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform_fakes.h"
#include "core/files/text_file.h"
#include "temp_folder.h"

namespace tevano {
namespace {

// Eight fields with the id first and the position last; HistoryLine(3, 7) is
// "3|T3|E|qvod|addr|1|2|7".
std::string HistoryLine(int id, int position = 0) {
    return std::to_string(id) + "|T" + std::to_string(id) + "|E|qvod|addr|1|2|" +
           std::to_string(position);
}

class PlayListsTest : public ::testing::Test {
protected:
    // Members are built in declaration order, so folder exists when lists takes its path; the list
    // files are seeded only afterwards.
    PlayListsTest() : lists(folder.path(), &history, &local) {
        folder.Write("date.dat", "\r\n");
        folder.Write("date_f.dat", "\r\n");
    }

    TempFolder folder;
    FakePane history;
    FakePane local;
    PlayLists lists;
};

TEST_F(PlayListsTest, AddingToAnEmptyListKeepsTheEmptyLineOnceAndRebuildsThePage) {
    ASSERT_TRUE(
        lists.AddHistoryEntry(12, "%u4E2D", "%u7B2C1%u96C6", "qvod", "qvod%3A//x", 3, 4, 0));
    // The old file's only line was empty, and it stays behind the new record.
    EXPECT_EQ(folder.Read("date.dat"), "12|%u4E2D|%u7B2C1%u96C6|qvod|qvod%3A//x|3|4|0\r\n\r\n");
    ASSERT_EQ(history.requested.size(), 1u);
    EXPECT_EQ(history.requested[0], "file://" + folder.File("c.htm"));
    EXPECT_NE(folder.Read("c.htm").find("href=open://1>"), std::string::npos);
    EXPECT_TRUE(local.requested.empty());

    // With a record now in the list, the trailing empty line is no longer written.
    ASSERT_TRUE(lists.AddHistoryEntry(13, "b", "e", "mp4", "http://h/v.mp4", 1, 1, 0));
    EXPECT_EQ(
        folder.Read("date.dat"),
        "13|b|e|mp4|http://h/v.mp4|1|1|0\r\n12|%u4E2D|%u7B2C1%u96C6|qvod|qvod%3A//x|3|4|0\r\n");
}

TEST_F(PlayListsTest, AddingAnIdAlreadyListedMovesItToTheTopWithTheNewFields) {
    folder.Write("date.dat", HistoryLine(1, 50) + "\r\n" + HistoryLine(2, 60) + "\r\n" +
                                 " 2 |old|E|qvod|a|1|2|70\r\n" + "2x|kept|E|qvod|a|1|2|0\r\n");
    // " 2 " matches id 2 as a number and is removed along with "2|T2..."; "2x" is not a number and
    // stays where it was.
    ASSERT_TRUE(lists.AddHistoryEntry(2, "new", "E2", "qvod", "b", 5, 6, 0));
    EXPECT_EQ(folder.Read("date.dat"),
              "2|new|E2|qvod|b|5|6|0\r\n" + HistoryLine(1, 50) + "\r\n2x|kept|E|qvod|a|1|2|0\r\n");
}

TEST_F(PlayListsTest, AddingKeepsTheFirstHundredOldLines) {
    std::string content;
    for (int id = 1; id <= 150; ++id) {
        content += HistoryLine(id) + "\r\n";
        if (id == 10) content += "not a record\r\n";  // counts among the hundred, then dropped
    }
    folder.Write("date.dat", content);
    // Only the first hundred lines are read before non-records are dropped, so they hold records 1
    // to 99 plus the junk line, and 99 old records follow the new one.
    ASSERT_TRUE(lists.AddHistoryEntry(500, "t", "e", "qvod", "a", 1, 1, 0));
    const auto lines = SplitLines(folder.Read("date.dat"));
    ASSERT_EQ(lines.size(), 100u);  // the new record and 99 old ones: 100 lines read, 1 dropped
    EXPECT_EQ(lines.front(), "500|t|e|qvod|a|1|1|0");
    EXPECT_EQ(lines.back(), HistoryLine(99));

    // Without the junk line, the hundred lines read are records 11 to 110.
    folder.Write("date.dat", content.substr(content.find(HistoryLine(11))));  // 140 records
    ASSERT_TRUE(lists.AddHistoryEntry(501, "t", "e", "qvod", "a", 1, 1, 0));
    const auto full = SplitLines(folder.Read("date.dat"));
    ASSERT_EQ(full.size(), 101u);
    EXPECT_EQ(full.back(), HistoryLine(110));
}

TEST_F(PlayListsTest, LocalEntriesAreKeyedByTheExactPath) {
    folder.Write("date_f.dat", "a.mkv|/v/a.mkv|30\r\nA.mkv|/v/A.mkv|40\r\n\r\n");
    // Matching is case-sensitive: /v/a.mkv gets position 0 and /v/A.mkv is untouched.
    ASSERT_TRUE(lists.AddLocalEntry("a.mkv", "/v/a.mkv", 0));
    EXPECT_EQ(folder.Read("date_f.dat"), "a.mkv|/v/a.mkv|0\r\nA.mkv|/v/A.mkv|40\r\n");
    ASSERT_EQ(local.requested.size(), 1u);
    EXPECT_EQ(local.requested[0], "file://" + folder.File("f.htm"));
    EXPECT_TRUE(history.requested.empty());
}

TEST_F(PlayListsTest, FieldsThatWouldSplitARecordAreRefused) {
    folder.Write("date_f.dat", "a|/a|1\r\n");
    folder.Write("date.dat", HistoryLine(1) + "\r\n");
    // A pipe or line break in any field would change how the line splits, so the call fails before
    // either list file or f.htm is written.
    EXPECT_FALSE(lists.AddLocalEntry("x|y", "/v/x|y", 0));
    EXPECT_FALSE(lists.AddLocalEntry("line\nbreak", "/v/line\nbreak", 0));
    EXPECT_FALSE(lists.AddHistoryEntry(5, "t", "e", "mp4", "http://h/a|b", 1, 1, 0));
    EXPECT_FALSE(lists.SaveLocalPosition("/a\r\nx|y|9", 5));
    EXPECT_EQ(folder.Read("date_f.dat"), "a|/a|1\r\n");
    EXPECT_EQ(folder.Read("date.dat"), HistoryLine(1) + "\r\n");
    EXPECT_FALSE(folder.Exists("f.htm"));
}

TEST_F(PlayListsTest, SavingAPositionRewritesMatchingRecordsAndDropsOtherLines) {
    struct Case {
        const char* name;
        std::string before;
        int id;
        std::string after;
    };
    // Matched records get position 321; junk and empty lines go, but "3|t|e" stays as written;
    // fields past the eighth are cut; " 03 " is rewritten as 3; a list with no records keeps its
    // empty line; LF input comes back as CRLF.
    const Case cases[] = {
        {"match", HistoryLine(1, 5) + "\r\n" + HistoryLine(2, 6) + "\r\n\r\n", 2,
         HistoryLine(1, 5) + "\r\n" + HistoryLine(2, 321) + "\r\n"},
        {"unknown id leaves records only", HistoryLine(1, 5) + "\r\njunk\r\n\r\n", 9,
         HistoryLine(1, 5) + "\r\n"},
        {"too many fields: extras go", "3|t|e|k|a|1|2|9|extra\r\n", 3, "3|t|e|k|a|1|2|321\r\n"},
        {"too few fields: line kept", "3|t|e\r\n" + HistoryLine(3, 1) + "\r\n", 3,
         "3|t|e\r\n" + HistoryLine(3, 321) + "\r\n"},
        {"numeric match writes the id", " 03 |t|e|k|a|1|2|9\r\n", 3, "3|t|e|k|a|1|2|321\r\n"},
        {"non-numeric id never matches", "abc|t|e|k|a|1|2|9\r\n", 0, "abc|t|e|k|a|1|2|9\r\n"},
        {"no records", "\r\n", 1, "\r\n"},
        {"LF file", HistoryLine(1, 5) + "\n" + HistoryLine(2, 6) + "\n", 1,
         HistoryLine(1, 321) + "\r\n" + HistoryLine(2, 6) + "\r\n"},
    };
    for (const auto& c : cases) {
        folder.Write("date.dat", c.before);
        ASSERT_TRUE(lists.SaveHistoryPosition(c.id, 321)) << c.name;
        EXPECT_EQ(folder.Read("date.dat"), c.after) << c.name;
    }
    // Saving a position rebuilds no page.
    EXPECT_TRUE(history.requested.empty());

    folder.Write("date_f.dat", "a|/v/a|5\r\nb|/v/b|6|x\r\n\r\n");
    // The fourth field x goes, and so does the trailing empty line.
    ASSERT_TRUE(lists.SaveLocalPosition("/v/b", 77));
    EXPECT_EQ(folder.Read("date_f.dat"), "a|/v/a|5\r\nb|/v/b|77\r\n");
    EXPECT_TRUE(local.requested.empty());
}

TEST_F(PlayListsTest, RemovingALineKeepsEveryOtherLine) {
    struct Case {
        const char* name;
        std::string before;
        long long n;
        std::string after;
    };
    // n counts from 1. A zero, negative or past-the-end n removes no record, though a trailing
    // empty line after records still goes. NUL and 0xFF bytes pass through unchanged.
    const Case cases[] = {
        {"middle", "a|1\r\nb|2\r\nc|3\r\n", 2, "a|1\r\nc|3\r\n"},
        {"non-records stay", "a|1\r\njunk\r\nc|3\r\n", 1, "junk\r\nc|3\r\n"},
        {"the only record", "a|1\r\n\r\n", 1, "\r\n"},
        {"beyond the end: trailing empty line goes", "a|1\r\nb|2\r\n\r\n", 9, "a|1\r\nb|2\r\n"},
        {"zero", "a|1\r\n", 0, "a|1\r\n"},
        {"negative", "a|1\r\n", -1, "a|1\r\n"},
        {"LF file", "a|1\nb|2\n", 1, "b|2\r\n"},
        {"NUL and invalid UTF-8 kept", std::string("a\0|\xFF\r\nb|2\r\n", 11), 2,
         std::string("a\0|\xFF\r\n", 6)},
    };
    for (const auto& c : cases) {
        folder.Write("date_f.dat", c.before);
        local.requested.clear();
        ASSERT_TRUE(lists.RemoveListLine("date_f.dat", c.n)) << c.name;
        EXPECT_EQ(folder.Read("date_f.dat"), c.after) << c.name;
        // The local page is rebuilt on every call, even when nothing was removed.
        EXPECT_EQ(local.requested.size(), 1u) << c.name;
    }
}

TEST_F(PlayListsTest, AMissingOrUnreadableListChangesNothing) {
    std::filesystem::remove(folder.File("date.dat"));
    // Without date.dat every call fails, and neither the list nor c.htm is created.
    EXPECT_FALSE(lists.AddHistoryEntry(1, "t", "e", "qvod", "a", 1, 1, 0));
    EXPECT_FALSE(lists.SaveHistoryPosition(1, 5));
    EXPECT_FALSE(lists.RemoveListLine("date.dat", 1));
    EXPECT_FALSE(lists.ClearList("date.dat"));
    EXPECT_FALSE(lists.RebuildListPage("date.dat"));
    EXPECT_FALSE(folder.Exists("date.dat"));
    EXPECT_FALSE(folder.Exists("c.htm"));

    std::filesystem::remove(folder.File("date_f.dat"));
    std::filesystem::create_directory(folder.File("date_f.dat"));
    // A directory in place of date_f.dat makes the add fail and is left a directory.
    EXPECT_FALSE(lists.AddLocalEntry("a", "/a", 0));
    EXPECT_TRUE(std::filesystem::is_directory(folder.File("date_f.dat")));
    EXPECT_TRUE(history.requested.empty());
    EXPECT_TRUE(local.requested.empty());
}

TEST_F(PlayListsTest, AVeryLongLineIsKeptWhole) {
    const std::string long_record = "7|" + std::string(1 << 20, 'x') + "|e|qvod|a|1|2|0";
    const std::string long_junk(1 << 20, 'y');
    folder.Write("date.dat", long_record + "\r\n" + long_junk + "\r\n");
    // The mebibyte record survives whole, while the mebibyte junk line is dropped like any
    // non-record.
    ASSERT_TRUE(lists.AddHistoryEntry(8, "t", "e", "qvod", "a", 1, 1, 0));
    EXPECT_EQ(folder.Read("date.dat"), "8|t|e|qvod|a|1|1|0\r\n" + long_record + "\r\n");
    ASSERT_TRUE(lists.SaveHistoryPosition(7, 9));
    EXPECT_EQ(folder.Read("date.dat"),
              "8|t|e|qvod|a|1|1|0\r\n" + long_record.substr(0, long_record.size() - 1) + "9\r\n");
}

TEST_F(PlayListsTest, ClearingLeavesOneEmptyLine) {
    folder.Write("date.dat", HistoryLine(1) + "\r\n" + HistoryLine(2) + "\r\n");
    ASSERT_TRUE(lists.ClearList("date.dat"));
    // Clearing writes the empty-list form and rebuilds c.htm, which then holds the fixed text
    // searched for below.
    EXPECT_EQ(folder.Read("date.dat"), "\r\n");
    EXPECT_NE(folder.Read("c.htm").find("暂无记录"), std::string::npos);
}

TEST_F(PlayListsTest, AFailedPageWriteIsReported) {
    std::filesystem::create_directory(folder.File("c.htm"));  // the page path is taken
    // The list is still written, but the failed page write makes the call return false and no pane
    // is navigated.
    EXPECT_FALSE(lists.AddHistoryEntry(1, "t", "e", "qvod", "a", 1, 1, 0));
    EXPECT_EQ(folder.Read("date.dat"), "1|t|e|qvod|a|1|1|0\r\n\r\n");
    EXPECT_TRUE(history.requested.empty());
}

}  // namespace
}  // namespace tevano
