#include "core/update/updater_launch.h"

#include <filesystem>
#include <system_error>

namespace tevano {

void LaunchUpdater(ProgramLauncher* launcher, const std::string& appPath,
                   const std::string& baseUrl) {
    if (!launcher) return;
    const std::string updater = appPath + "/" + kUpdaterFile;
    std::error_code error;
    if (std::filesystem::is_regular_file(updater, error)) {
        launcher->StartDetached(updater, {}, ProgramLauncher::Window::Minimized);
    } else {
        launcher->Open(baseUrl + "update/" + kUpdaterFile);
    }
}

}  // namespace tevano
