#pragma once

#include <string>

#include "core/platform/program_launcher.h"

namespace tevano {

// The updater's file name in the program's folder.
inline constexpr const char* kUpdaterFile = "update.exe";

// Starts the updater `appPath`/update.exe, minimised, when it exists (an installed copy keeps
// its files elsewhere: there the updater beside the program starts); else opens the updater's
// address under the service with the desktop's handler. Failures are not reported: the
// program quits after this all the same.
void LaunchUpdater(ProgramLauncher* launcher, const std::string& appPath,
                   const std::string& baseUrl);

}  // namespace tevano
