/*
 * Lists the plain files of a folder whose names match a wildcard pattern. Matches compares the
 * pattern and the name recursively, one character at a time, and ListFiles filters the directory
 * entries through it.
 */
#include "core/lists/list_files.h"

#include <algorithm>
#include <filesystem>
#include <string_view>
#include <system_error>

namespace tevano {

namespace {

bool Matches(std::string_view pattern, std::string_view name) {
    if (pattern.empty()) return name.empty();
    if (pattern[0] == '*') {
        // A star tries every split of the rest of the name, from matching nothing up to the whole
        // remainder. "?" needs exactly one character, and any other pattern character must be the
        // same byte, so matching is case-sensitive.
        for (size_t skip = 0; skip <= name.size(); ++skip) {
            if (Matches(pattern.substr(1), name.substr(skip))) return true;
        }
        return false;
    }
    if (name.empty()) return false;
    if (pattern[0] != '?' && pattern[0] != name[0]) return false;
    return Matches(pattern.substr(1), name.substr(1));
}

}  // namespace

std::vector<std::string> ListFiles(const std::string& folder, const std::string& pattern) {
    namespace fs = std::filesystem;
    std::vector<std::string> names;
    std::error_code error;
    fs::directory_iterator it(folder, error);
    if (error) return names;
    for (const fs::directory_entry& entry : it) {
        std::error_code ignored;
        // An entry whose type cannot be read counts as not a plain file and is skipped.
        if (!entry.is_regular_file(ignored)) continue;
        const std::string name = entry.path().filename().string();
        if (name.empty() || name[0] == '.') continue;
        // The "*.*" shortcut takes names without a dot too, which Matches alone would reject. The
        // names are then sorted by byte value.
        if (pattern == "*.*" || Matches(pattern, name)) names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace tevano
