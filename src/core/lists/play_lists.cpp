/*
 * Keeps the history and local-file lists as CR LF text files of "|" records and rebuilds each
 * list's HTML page after a change. Each change reads the whole file, builds the new text in memory
 * and writes it back with WriteFileAtomic. AddEntry, RemoveFirst and ClearList then call
 * RebuildListPage, which writes the page next to the list and loads it into that list's pane.
 * Position saves rewrite the list only.
 */
#include "core/lists/play_lists.h"

#include <functional>
#include <initializer_list>
#include <utility>
#include <vector>

#include "core/files/atomic_file.h"
#include "core/files/file_url.h"
#include "core/files/text_file.h"
#include "core/lists/list_fields.h"
#include "core/lists/list_page.h"
#include "core/platform/browser_pane.h"
#include "core/files/file_problems.h"

namespace tevano {

namespace {

// Every old line counts toward this limit when a record is added, blank or not, so a list holds at
// most the new record plus 100 lines.
constexpr size_t kKeptLines = 100;
constexpr std::string_view kCrLf = "\r\n";

// A field with "|" or a line break would split into other fields or lines and corrupt the list
// (file names on this platform may hold both).
bool Storable(std::initializer_list<const std::string*> fields) {
    for (const auto* field : fields) {
        if (field->find_first_of("|\r\n") != std::string::npos) return false;
    }
    return true;
}

// No real item needs more (texts are stored escaped, six bytes a character outside ASCII); a
// page that sends more would bloat the lists, and every later rewrite, for good.
constexpr size_t kMaxTextBytes = 2048;     // a title, an episode name, a file name, a kind
constexpr size_t kMaxAddressBytes = 8192;  // a media address or a local path

bool WithinCaps(std::initializer_list<const std::string*> texts,
                std::initializer_list<const std::string*> addresses) {
    for (const auto* text : texts) {
        if (text->size() > kMaxTextBytes) return false;
    }
    for (const auto* address : addresses) {
        if (address->size() > kMaxAddressBytes) return false;
    }
    return true;
}

void DropTrailingCrLf(std::string& text) {
    if (text.ends_with(kCrLf)) text.resize(text.size() - kCrLf.size());
}

// Whether field `key_field` of a record holds key: numbers compare as numbers (history ids),
// other keys as exact text (paths).
bool Matches(const std::vector<std::string>& fields, size_t key_field, const std::string& key,
             bool numeric) {
    if (fields.size() <= key_field) return false;
    if (!numeric) return fields[key_field] == key;
    // A numeric key matches the field read as a number, so " 7", "+7" or "007" in the file matches
    // the key "7"; a field that is not a number never matches.
    const auto value = ReadNumber(fields[key_field]);
    return value && std::to_string(*value) == key;
}

// Rewrites the position of every matching record; other lines that are records stay as they
// are, lines that are not records are dropped.
std::string WithPosition(const std::string& content, size_t key_field, const std::string& key,
                         bool numeric, size_t field_count, const std::string& position) {
    std::string text;
    for (const auto& line : SplitLines(content)) {
        if (line.find('|') == std::string::npos) continue;
        const auto fields = SplitFields(line);
        // A matching record needs at least field_count - 1 fields. It is rebuilt from its first
        // field_count - 1 fields plus the new position, so any extra fields are dropped. Local
        // example, field_count 3: "a|/x.mp4|10" with position 90 becomes "a|/x.mp4|90". A numeric
        // key also rewrites field 0 in its plain form.
        if (Matches(fields, key_field, key, numeric) && fields.size() >= field_count - 1) {
            std::string record = numeric ? key : fields[0];
            for (size_t i = 1; i + 1 < field_count; ++i) record += "|" + fields[i];
            text += record + "|" + position;
        } else {
            text += line;
        }
        text += kCrLf;
    }
    // Dropping and then appending one CR LF leaves a non-empty text unchanged and turns an empty
    // one into a single CR LF, so the file is never written empty.
    DropTrailingCrLf(text);
    return text + std::string(kCrLf);
}

}  // namespace

PlayLists::PlayLists(std::string app_path, BrowserPane* history_pane, BrowserPane* local_pane)
    : m_app_path(std::move(app_path)), m_history_pane(history_pane), m_local_pane(local_pane) {}

bool PlayLists::AddEntry(const std::string& file, const std::string& record, size_t key_field,
                         const std::string& key) {
    const auto content = ReadFileBytes(PathOf(file));
    if (!content) return false;
    // Only the history is keyed by field 0, the numeric id; the local list is keyed by the path in
    // field 1, compared as exact text.
    const bool numeric = key_field == 0;
    std::string kept;
    size_t count = 0;
    for (const auto& line : SplitLines(*content)) {
        // Lines dropped below still count, so the 101st old line and all later ones are cut.
        if (++count > kKeptLines) break;
        if (line.find('|') == std::string::npos) continue;
        if (Matches(SplitFields(line), key_field, key, numeric)) continue;
        kept += line;
        kept += kCrLf;
    }
    DropTrailingCrLf(kept);
    // The new record goes first; with nothing kept, the file is the record followed by one empty
    // line.
    if (!WriteFileAtomic(PathOf(file), record + std::string(kCrLf) + kept + std::string(kCrLf))) {
        return false;
    }
    return RebuildListPage(file);
}

bool PlayLists::AddHistoryEntry(int id, const std::string& title, const std::string& episode,
                                const std::string& kind, const std::string& address, int source,
                                int index, int position) {
    // A field with "|" or a line break fails without a report, while an oversized field is
    // reported as refused before failing.
    if (!Storable({&title, &episode, &kind, &address})) return false;
    if (!WithinCaps({&title, &episode, &kind}, {&address})) {
        ReportFileProblem(FileProblem::Refused, PathOf(kHistoryFile));
        return false;
    }
    const std::string key = std::to_string(id);
    // The record has eight fields: id, title, episode, kind, address, source, index, position.
    // SaveHistoryPosition depends on this count, and ListCommands::eee reads the address from
    // field 4.
    const std::string record = key + "|" + title + "|" + episode + "|" + kind + "|" + address +
                               "|" + std::to_string(source) + "|" + std::to_string(index) + "|" +
                               std::to_string(position);
    return AddEntry(kHistoryFile, record, 0, key);
}

bool PlayLists::AddLocalEntry(const std::string& name, const std::string& path, int position) {
    if (!Storable({&name, &path})) return false;
    if (!WithinCaps({&name}, {&path})) {
        ReportFileProblem(FileProblem::Refused, PathOf(kLocalFile));
        return false;
    }
    // Local records have three fields: name, path and position, keyed by the path in field 1.
    return AddEntry(kLocalFile, name + "|" + path + "|" + std::to_string(position), 1, path);
}

bool PlayLists::SaveHistoryPosition(int id, int position) {
    const auto content = ReadFileBytes(PathOf(kHistoryFile));
    if (!content) return false;
    // The id is written as a number, so it needs no Storable check.
    return WriteFileAtomic(PathOf(kHistoryFile), WithPosition(*content, 0, std::to_string(id), true,
                                                              8, std::to_string(position)));
}

bool PlayLists::SaveLocalPosition(const std::string& path, int position) {
    if (!Storable({&path})) return false;
    const auto content = ReadFileBytes(PathOf(kLocalFile));
    if (!content) return false;
    return WriteFileAtomic(PathOf(kLocalFile),
                           WithPosition(*content, 1, path, false, 3, std::to_string(position)));
}

bool PlayLists::RemoveListLine(const std::string& file, long long n) {
    long long number = 0;
    // number counts every line the matcher sees, from 1, the same numbering BuildListPage puts in
    // links. An n of 0 or less, or past the end, removes nothing, yet the file is still rewritten
    // and the page rebuilt.
    return RemoveFirst(file, [&](const std::string&) { return ++number == n; });
}

bool PlayLists::RemoveListEntry(const std::string& file, const std::string& entry) {
    return RemoveFirst(file, [&](const std::string& line) { return line == entry; });
}

bool PlayLists::RemoveFirst(const std::string& file,
                            const std::function<bool(const std::string&)>& match) {
    const auto content = ReadFileBytes(PathOf(file));
    if (!content) return false;
    std::string text;
    bool removed = false;
    for (const auto& line : SplitLines(*content)) {
        // Only the first match is removed; later identical lines stay.
        if (!removed && match(line)) {
            removed = true;
            continue;
        }
        text += line;
        text += kCrLf;
    }
    DropTrailingCrLf(text);
    // Two drops remove up to two trailing CR LF, so if the lines end with an empty line, it is
    // removed too before the single closing CR LF.
    DropTrailingCrLf(text);
    if (!WriteFileAtomic(PathOf(file), text + std::string(kCrLf))) return false;
    return RebuildListPage(file);
}

bool PlayLists::ClearList(const std::string& file) {
    if (!FileExists(PathOf(file))) return false;
    // A cleared list is one CR LF rather than an empty file, like every other rewrite here.
    if (!WriteFileAtomic(PathOf(file), kCrLf)) return false;
    return RebuildListPage(file);
}

bool PlayLists::RebuildListPage(const std::string& file) {
    const auto content = ReadFileBytes(PathOf(file));
    if (!content) return false;
    const std::string page_path = PathOf(PageFileOf(file));
    if (!WriteFileAtomic(page_path, BuildListPage(*content, file))) return false;
    // Any file other than the history file goes to the local pane.
    BrowserPane* pane = file == kHistoryFile ? m_history_pane : m_local_pane;
    if (pane != nullptr) pane->Navigate(FileUrl(page_path));
    return true;
}

}  // namespace tevano
