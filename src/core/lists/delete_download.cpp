/*
 * Collects the files that processes hold open from a process table. It deletes a downloaded file
 * only when the file is not among them and its owner may write it.
 */
#include "core/lists/delete_download.h"

#include <filesystem>
#include <system_error>

namespace tevano {

namespace fs = std::filesystem;

std::set<std::string> FilesOpenByProcesses(const std::string& procRoot) {
    std::set<std::string> open;
    std::error_code error;
    fs::directory_iterator processes(procRoot, error);
    if (error) return open;
    for (const fs::directory_entry& process : processes) {
        const std::string id = process.path().filename().string();
        // Only entries made of digits are processes. An fd folder that cannot be read is skipped.
        if (id.empty() || id.find_first_not_of("0123456789") != std::string::npos) continue;
        std::error_code fdError;
        fs::directory_iterator fds(process.path() / "fd", fdError);
        if (fdError) continue;
        for (const fs::directory_entry& fd : fds) {
            std::error_code linkError;
            const fs::path target = fs::read_symlink(fd.path(), linkError);
            if (!linkError && target.is_absolute()) open.insert(target.string());
        }
    }
    return open;
}

bool DeleteDownloadedFile(const std::string& path, const std::set<std::string>& openFiles) {
    std::error_code error;
    const fs::file_status status = fs::symlink_status(path, error);
    if (error || !fs::exists(status)) return true;
    const fs::path canonical = fs::weakly_canonical(path, error);
    // The resolved path is compared, to match the absolute link targets collected above. If
    // resolving fails, the path is used as given.
    const bool inUse = openFiles.count(error ? path : canonical.string()) != 0;
    const bool readOnly = (status.permissions() & fs::perms::owner_write) == fs::perms::none;
    if (!inUse && !readOnly) fs::remove(path, error);
    // symlink_status checks the path itself, so a dangling link still counts as present.
    return !fs::exists(fs::symlink_status(path, error));
}

}  // namespace tevano
