// Every writer of the program's files killed at random instants (SIGKILL) while it rewrites
// them: the settings file, both lists and their pages, and the download engine's QvodCfg.ini and
// QvodPlayer.xml. After each kill every file must hold an old or a new content, never a torn one,
// and after the start-up rebuild each page must match its list.
// Usage: crash_consistency [KILLS]   (default 1000). Exits 1 when any file was corrupted.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>

#include "core/files/atomic_file.h"
#include "core/files/text_file.h"
#include "core/lists/list_fields.h"
#include "core/lists/list_page.h"
#include "core/lists/play_lists.h"
#include "core/settings/ini_file.h"
#include "core/settings/qvod_config.h"

namespace {

using namespace tevano;

constexpr int kIds = 150;  // more than a list keeps, so no id repeats inside one list

std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}
void Write(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// Long enough that a write takes a while and a torn one shows.
std::string Pad(long long k) { return std::to_string(k) + std::string(300, 'x'); }
int IdOf(long long k) { return static_cast<int>(k % kIds) + 1; }

std::string HistoryRecord(long long k) {
    return std::to_string(IdOf(k)) + "|t" + Pad(k) + "|e|qvod|a|1|2|" + std::to_string(k);
}
std::string LocalRecord(long long k) {
    return "n" + std::to_string(k) + "|/m/" + Pad(k) + "|" + std::to_string(k % 97);
}

// A list after the additions 0..k to a list holding one empty line (k = -1: none yet).
template <typename Record>
std::string ListAfter(long long k, Record record) {
    if (k < 0) return "\r\n";
    if (k == 0) return record(0) + "\r\n\r\n";
    std::string text;
    for (long long i = k; i >= 0 && i >= k - 100; --i) text += record(i) + "\r\n";
    return text;
}

const std::string kSettingsHead = "[S_q]\r\nquit=2\r\nh_w=";
const std::string kSettingsTail = "\r\n[user]\r\nName=00-1a-2b-3c-4d-5e\r\n";
std::string Settings(long long k) { return kSettingsHead + Pad(k) + kSettingsTail; }
std::string QvodIni(long long k) {
    return "[NBQVODTERMINAL]\r\ndefaultsavepath=/d/" + Pad(k) + "/\r\n";
}
std::string QvodXml(long long k) {
    return "<?xml version=\"1.0\"?>\r\n<Config Defaultsavepath=\"/d/" + Pad(k) +
           "/\" Other=\"1\"/>\r\n";
}

// The k a file was written with, by the number that leads its padding; -2 when it has none.
long long KOf(const std::string& text, const std::string& before) {
    const auto at = text.find(before);
    if (at == std::string::npos) return -2;
    char* end = nullptr;
    const long long k = std::strtoll(text.c_str() + at + before.size(), &end, 10);
    return end == text.c_str() + at + before.size() ? -2 : k;
}

// Goes on from the additions each list already holds (a kill may fall between the two).
[[noreturn]] void WriteForever(const std::string& folder, long long history, long long local) {
    PlayLists lists(folder, nullptr, nullptr);
    const std::string qvod = folder + "/Qvod/";
    for (long long k = std::min(history, local) + 1;; ++k) {
        WriteIni(folder + "/config.dll", "S_q", "h_w", Pad(k));
        if (k > history) {
            lists.AddHistoryEntry(IdOf(k), "t" + Pad(k), "e", "qvod", "a", 1, 2,
                                  static_cast<int>(k));
        }
        if (k > local) {
            lists.AddLocalEntry("n" + std::to_string(k), "/m/" + Pad(k), static_cast<int>(k % 97));
        }
        WriteDownloadFolder(qvod, "/d/" + Pad(k) + "/");
    }
}

struct Figures {
    int kills = 0;
    int corrupted = 0;
    int stalePages = 0;
    int staleAfterStart = 0;
    long long newest[2] = {-1, -1};  // the last addition in each list
};

}  // namespace

int main(int argc, char** argv) {
    const int kills = argc > 1 ? std::atoi(argv[1]) : 1000;
    std::string pattern =
        (std::filesystem::temp_directory_path() / "tevano-crash-XXXXXX").string();
    const std::string folder = ::mkdtemp(pattern.data());
    const std::string qvod = folder + "/Qvod/";
    std::filesystem::create_directory(qvod);
    Write(folder + "/config.dll", Settings(-1));
    Write(folder + "/date.dat", "\r\n");
    Write(folder + "/date_f.dat", "\r\n");
    Write(qvod + "QvodCfg.ini", QvodIni(-1));
    Write(qvod + "QvodPlayer.xml", QvodXml(-1));
    PlayLists lists(folder, nullptr, nullptr);

    std::mt19937 random(7);
    int max_delay_us = 4000;
    int stalled = 0;
    Figures f;
    auto corrupt = [&](const char* what, int kill) {
        ++f.corrupted;
        std::fprintf(stderr, "kill %d: %s is torn or unknown\n", kill, what);
    };
    for (int kill = 0; kill < kills; ++kill) {
        const pid_t child = ::fork();
        if (child < 0) return 2;
        if (child == 0) WriteForever(folder, f.newest[0], f.newest[1]);
        ::usleep(
            static_cast<useconds_t>(std::uniform_int_distribution<int>(0, max_delay_us)(random)));
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);
        ++f.kills;

        // Each file holds what one complete write left.
        const std::string settings = Read(folder + "/config.dll");
        const long long ks = KOf(settings, kSettingsHead);
        if (settings != Settings(ks)) corrupt("config.dll", kill);
        long long newest[2] = {-1, -1};
        int at = 0;
        const struct {
            const char* list;
            const char* page;
            std::string (*record)(long long);
            const char* lead;
        } kinds[] = {{"date.dat", "c.htm", HistoryRecord, "|t"},
                     {"date_f.dat", "f.htm", LocalRecord, "|/m/"}};
        for (const auto& kind : kinds) {
            const std::string list = Read(folder + "/" + kind.list);
            const long long kl = list == "\r\n" ? -1 : KOf(list, kind.lead);
            if (list != ListAfter(kl, kind.record)) corrupt(kind.list, kill);
            newest[at++] = kl;
            if (!std::filesystem::exists(folder + "/" + kind.page)) continue;
            // The page is made after its list: it shows this list or the one before it.
            const std::string page = Read(folder + "/" + kind.page);
            if (page == BuildListPage(list, kind.list)) continue;
            if (page == BuildListPage(ListAfter(kl - 1, kind.record), kind.list)) {
                ++f.stalePages;
            } else {
                corrupt(kind.page, kill);
            }
        }
        const std::string ini = Read(qvod + "QvodCfg.ini");
        if (ini != QvodIni(KOf(ini, "/d/"))) corrupt("QvodCfg.ini", kill);
        const std::string xml = Read(qvod + "QvodPlayer.xml");
        if (xml != QvodXml(KOf(xml, "/d/"))) corrupt("QvodPlayer.xml", kill);

        // What start-up does: temporaries of dead writers go, both pages are made afresh.
        RemoveStaleTemporaries(folder);
        RemoveStaleTemporaries(qvod);
        lists.RebuildListPage(PlayLists::kHistoryFile);
        lists.RebuildListPage(PlayLists::kLocalFile);
        for (const auto& kind : kinds) {
            if (Read(folder + "/" + kind.page) !=
                BuildListPage(Read(folder + "/" + kind.list), kind.list)) {
                ++f.staleAfterStart;
            }
        }

        // A loaded machine may let the writer make no progress: wait longer then.
        if (newest[0] + newest[1] > f.newest[0] + f.newest[1]) {
            stalled = 0;
        } else if (++stalled >= 3 && max_delay_us < 256000) {
            max_delay_us *= 2;
            stalled = 0;
        }
        f.newest[0] = newest[0];
        f.newest[1] = newest[1];
    }
    std::filesystem::remove_all(folder);
    std::printf(
        "crash consistency: %d kills, %lld rounds of writes, corrupted files: %d, pages older "
        "than their list after a kill: %d, after the start-up rebuild: %d\n",
        f.kills, std::min(f.newest[0], f.newest[1]) + 1, f.corrupted, f.stalePages, f.staleAfterStart);
    return f.corrupted == 0 && f.staleAfterStart == 0 ? 0 : 1;
}
