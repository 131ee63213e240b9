/*
 * Moves an unpacked release from staging into the program folder name by name, setting each
 * replaced file aside in the old-files folder. The moved list drives a rollback that undoes the
 * moves newest first; on success the old copies are deleted.
 */
#include "release_install.h"

#include <array>
#include <system_error>

namespace tevano::updater {

namespace {

namespace fs = std::filesystem;

// "web/index.htm" matches "web"; "web" itself and "webfoo" do not.
bool StartsWithFolder(const std::string& name, const std::string& folder) {
    return name.size() > folder.size() && name.compare(0, folder.size(), folder) == 0 &&
           name[folder.size()] == '/';
}

struct Moved {
    std::string name;
    bool hadOld;
};

}  // namespace

bool IsUserFile(const std::string& name) {
    static const std::array<const char*, 9> files = {
        "config.dll", "date.dat",         "date_f.dat",          "c.htm",    "f.htm",
        "i.gif",      "Qvod/QvodCfg.ini", "Qvod/QvodPlayer.xml", "installed"};
    for (const char* f : files) {
        if (name == f) return true;
    }
    return name == "web" || StartsWithFolder(name, "web") || name.rfind(".update-", 0) == 0;
}

std::string InstallRelease(const fs::path& staged, const std::vector<std::string>& names,
                           const fs::path& program) {
    const std::string refused = "升级包要替换用户的文件，已拒绝，没有作任何更改。";
    const std::string failed = "无法替换程序文件，已恢复原来的程序。";
    for (const std::string& name : names) {
        // All names are checked before anything moves, so a refused release leaves the program
        // folder untouched.
        if (IsUserFile(name)) return refused;
    }
    std::error_code error;
    const fs::path old = program / kOldFolder;
    fs::remove_all(old, error);
    std::vector<Moved> moved;
    auto rollBack = [&] {
        std::error_code ignored;
        // Reverse order: each installed file returns to staging, then its old copy returns to its
        // place.
        for (auto it = moved.rbegin(); it != moved.rend(); ++it) {
            fs::rename(program / it->name, staged / it->name, ignored);
            if (it->hadOld) fs::rename(old / it->name, program / it->name, ignored);
        }
        fs::remove_all(old, ignored);
    };
    for (const std::string& name : names) {
        const fs::path target = program / name;
        // symlink_status does not follow links, so a link at the target counts as present and, not
        // being a regular file, stops the update.
        const bool hadOld = fs::exists(fs::symlink_status(target, error));
        if (hadOld) {
            // Only a file is replaced: a folder or link in its place stays and stops the update.
            if (!fs::is_regular_file(fs::symlink_status(target, error))) {
                rollBack();
                return failed;
            }
            fs::create_directories((old / name).parent_path(), error);
            fs::rename(target, old / name, error);
            if (error) {
                rollBack();
                return failed;
            }
        } else {
            fs::create_directories(target.parent_path(), error);
        }
        fs::rename(staged / name, target, error);
        if (error) {
            // The current name is not yet in moved, so its old copy is restored here before the
            // earlier names are undone.
            if (hadOld) fs::rename(old / name, target, error);
            rollBack();
            return failed;
        }
        moved.push_back({name, hadOld});
    }
    fs::remove_all(old, error);
    return "";
}

}  // namespace tevano::updater
