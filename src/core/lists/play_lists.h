#pragma once

#include <functional>
#include <string>

namespace tevano {

class BrowserPane;

// The two play lists, "date.dat" (watch history) and "date_f.dat" (local files), in the program
// folder, and their pages "c.htm" and "f.htm". Every change rewrites a whole file atomically.
// Operations return false when a file could not be read or written, or a field holds "|" or a
// line break; a list that could not be read or a refused field changes nothing.
class PlayLists {
public:
    // The panes that show the history page and the local-file page; either may be null.
    PlayLists(std::string app_path, BrowserPane* history_pane, BrowserPane* local_pane);

    static constexpr const char* kHistoryFile = "date.dat";
    static constexpr const char* kLocalFile = "date_f.dat";

    // Puts the record at the top of the history, dropping older records of the same id and
    // keeping at most 100 old lines, then rebuilds the page.
    bool AddHistoryEntry(int id, const std::string& title, const std::string& episode,
                         const std::string& kind, const std::string& address, int source, int index,
                         int position);
    // The same for the local list, keyed by path (exact text).
    bool AddLocalEntry(const std::string& name, const std::string& path, int position);

    // Stores a position in the matching records; lines that are not records are dropped. The
    // page is not rebuilt (it shows no positions).
    bool SaveHistoryPosition(int id, int position);
    bool SaveLocalPosition(const std::string& path, int position);

    // Removes line n (counted from 1 over all lines) of a list file, then rebuilds its page.
    bool RemoveListLine(const std::string& file, long long n);
    // Removes the first line that reads exactly `line`, then rebuilds the page; the list may
    // have changed since the line was read (a hand-over while a message box is open).
    bool RemoveListEntry(const std::string& file, const std::string& line);

    // Rewrites a list file to one empty line and rebuilds its page; false, doing nothing, when
    // the list file is missing.
    bool ClearList(const std::string& file);

    // Regenerates the page of a list file and loads it into its pane.
    bool RebuildListPage(const std::string& file);

    std::string PathOf(const std::string& file) const { return m_app_path + "/" + file; }

private:
    bool RemoveFirst(const std::string& file, const std::function<bool(const std::string&)>& match);
    bool AddEntry(const std::string& file, const std::string& record, size_t key_field,
                  const std::string& key);

    std::string m_app_path;
    BrowserPane* m_history_pane;
    BrowserPane* m_local_pane;
};

}  // namespace tevano
