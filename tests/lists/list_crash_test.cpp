// A list rewrite killed at any instant leaves the old or the new list, never a torn one.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "core/files/atomic_file.h"
#include "core/files/text_file.h"
#include "core/lists/list_fields.h"
#include "core/lists/play_lists.h"
#include "temp_folder.h"

namespace tevano {
namespace {

constexpr int kIds = 150;  // more than a list keeps, so no id repeats inside one list

int IdOf(long long k) { return static_cast<int>(k % kIds) + 1; }
// Long enough that a write takes a while and a torn one shows.
std::string AddressOf(long long k) {
    return "qvod%3A//" + std::to_string(k) + std::string(300, 'x');
}
std::string RecordOf(long long k) {
    return std::to_string(IdOf(k)) + "|t" + std::to_string(k) + "|e|qvod|" + AddressOf(k) +
           "|1|2|" + std::to_string(k);
}

// The list after the additions 0..k to a list holding one empty line (k = -1: none yet).
std::string ListAfter(long long k) {
    if (k < 0) return "\r\n";
    if (k == 0) return RecordOf(0) + "\r\n\r\n";
    std::string text;
    for (long long i = k; i >= 0 && i >= k - 100; --i) text += RecordOf(i) + "\r\n";
    return text;
}

// The number of the newest addition in a list file: the position field of its first line.
long long NewestIn(const std::string& content) {
    const auto lines = SplitLines(content);
    if (lines.empty() || lines.front().find('|') == std::string::npos) return -1;
    const auto fields = SplitFields(lines.front());
    const auto k = ReadNumber(fields.back());
    return k ? *k : -2;
}

[[noreturn]] void RewriteForever(const std::string& folder, long long from) {
    PlayLists lists(folder, nullptr, nullptr);
    for (long long k = from;; ++k) {
        lists.AddHistoryEntry(IdOf(k), "t" + std::to_string(k), "e", "qvod", AddressOf(k), 1, 2,
                              static_cast<int>(k));
    }
}

TEST(ListCrash, AKilledRewriteLeavesTheOldOrTheNewList) {
    TempFolder folder;
    folder.Write("date.dat", "\r\n");
    std::mt19937 random(7);
    int max_delay_us = 4000;  // grows when a loaded machine lets the child make no progress

    long long newest = -1;
    int advanced = 0;
    int stalled = 0;
    // At least 200 kills, and on until the list has passed its 101-record limit.
    for (int kill = 0; kill < 3000 && (kill < 200 || newest <= 110); ++kill) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) RewriteForever(folder.path(), newest + 1);
        ::usleep(
            static_cast<useconds_t>(std::uniform_int_distribution<int>(0, max_delay_us)(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status));

        const std::string content = folder.Read("date.dat");
        const long long k = NewestIn(content);
        ASSERT_GE(k, newest) << "after kill " << kill << ": list went back or is torn";
        ASSERT_EQ(content, ListAfter(k)) << "after kill " << kill;
        if (folder.Exists("c.htm")) {
            const std::string page = folder.Read("c.htm");
            ASSERT_TRUE(page.starts_with("<html>") && page.ends_with("</html>\r\n\r\n"))
                << "after kill " << kill << ": page is torn";
        }
        if (k > newest) {
            ++advanced;
            stalled = 0;
        } else if (++stalled >= 3 && max_delay_us < 256000) {
            max_delay_us *= 2;
            stalled = 0;
        }
        newest = k;
    }
    // The kills must have landed between and inside rewrites, not only before the first.
    EXPECT_GT(advanced, 20);
    EXPECT_GT(newest, 110);

    // What the killed writers left behind goes; the lists and the page stay.
    RemoveStaleTemporaries(folder.path());
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"c.htm", "date.dat"}));
}

TEST(ListCrash, ATemporaryFileOfALiveWriterIsKept) {
    TempFolder folder;
    const pid_t dead = ::fork();
    if (dead == 0) ::_exit(0);
    ::waitpid(dead, nullptr, 0);
    const std::string mine = ".date.dat.tmp-" + std::to_string(::getpid()) + "-0";
    const std::string gone = ".date.dat.tmp-" + std::to_string(dead) + "-3";
    for (const auto& name : {mine, gone, std::string(".x.tmp-abc-1"), std::string("a.tmp-1-1")}) {
        folder.Write(name, "partial");
    }
    EXPECT_EQ(RemoveStaleTemporaries(folder.path()), 1);
    EXPECT_FALSE(folder.Exists(gone));
    EXPECT_TRUE(folder.Exists(mine));
    EXPECT_TRUE(folder.Exists(".x.tmp-abc-1"));
    EXPECT_TRUE(folder.Exists("a.tmp-1-1"));
}

}  // namespace
}  // namespace tevano
