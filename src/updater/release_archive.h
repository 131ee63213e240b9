#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace tevano::updater {

// One file of a release: its name inside the program's folder ("/"-separated) and the file
// that holds its bytes.
struct ArchiveFile {
    std::string name;
    std::filesystem::path source;
    bool executable = false;
};

// Writes the files as a POSIX tar archive (ustar): regular files only, names of 100 bytes at
// most. False when a file cannot be read or the archive written.
bool WriteArchive(const std::vector<ArchiveFile>& files, const std::filesystem::path& archive);

// Unpacks an archive into `folder`, which must be empty. Only regular files and folders are
// taken, under relative names without "." or ".." parts; anything else (links, devices, names
// that leave the folder) refuses the whole archive. "" on success, else the problem in the
// user's words. The names unpacked are added to `names`.
std::string ExtractArchive(const std::filesystem::path& archive,
                           const std::filesystem::path& folder, std::vector<std::string>& names);

// Whether `name` is a safe relative name of a file inside a folder.
bool IsSafeRelativeName(const std::string& name);

}  // namespace tevano::updater
