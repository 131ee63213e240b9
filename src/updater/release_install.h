#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace tevano::updater {

// The user's files in the program's folder, which no release may replace: the settings, the
// lists and their pages, the web panes' storage and the player engine's settings.
bool IsUserFile(const std::string& name);

// The folders the updater works in, inside the program's folder (the same file system, so a
// rename moves a file at once).
inline constexpr const char* kDownloadFolder = ".update-download";
inline constexpr const char* kNewFolder = ".update-new";
inline constexpr const char* kOldFolder = ".update-old";

// Moves the unpacked files `names` from `staged` into `program`, each by a rename, the file it
// replaces set aside first; if any step fails, every file already moved goes back and the set
// aside ones return, so the program stays as it was. "" on success, else the problem in the
// user's words.
std::string InstallRelease(const std::filesystem::path& staged,
                           const std::vector<std::string>& names,
                           const std::filesystem::path& program);

}  // namespace tevano::updater
