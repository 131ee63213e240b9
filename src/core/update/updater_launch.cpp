/*
 * Starts the updater when a copy of it is found, first in the program's data folder and then
 * beside the running executable of an installed copy. Otherwise it opens the updater's download
 * address.
 */
#include "core/update/updater_launch.h"

#include <filesystem>
#include <system_error>

#include "core/startup/app_path.h"

namespace tevano {

namespace {

// The updater of an installed copy: beside the program, whose folder holds the installed mark.
std::string InstalledUpdater() {
    std::error_code error;
    // /proc/self/exe names the running program's file; failing to read it means there is no
    // installed updater.
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) return "";
    const std::filesystem::path folder = exe.parent_path();
    if (!std::filesystem::exists(folder / kInstalledMarker, error)) return "";
    return (folder / kUpdaterFile).string();
}

}  // namespace

void LaunchUpdater(ProgramLauncher* launcher, const std::string& appPath,
                   const std::string& baseUrl) {
    if (!launcher) return;
    std::string updater = appPath + "/" + kUpdaterFile;
    std::error_code error;
    // The installed copy is tried only when the folder's copy is missing. The second check covers
    // an installed folder whose updater file is gone.
    if (!std::filesystem::is_regular_file(updater, error)) updater = InstalledUpdater();
    if (!updater.empty() && std::filesystem::is_regular_file(updater, error)) {
        launcher->StartDetached(updater, {}, ProgramLauncher::Window::Minimized);
    } else {
        launcher->Open(baseUrl + "update/" + kUpdaterFile);
    }
}

}  // namespace tevano
