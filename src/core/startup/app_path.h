#pragma once

#include <string>

namespace tevano {

// The program's own folder for its settings and lists, without a trailing "/": the executable's
// folder when it is writable (portable use), else $XDG_DATA_HOME/tevano when that is an absolute
// path, else home + "/.local/share/tevano".
std::string ResolveAppPath(const std::string& exe_folder, bool exe_folder_writable,
                           const std::string& xdg_data_home, const std::string& home);

// An installed program's folder holds this file. Such a folder is never the program's own
// folder for its files, even where it is writable (a system-wide copy run as root).
inline constexpr const char* kInstalledMarker = "installed";

// ResolveAppPath for this process (its executable, the environment); the folder is created when
// it is missing.
std::string CurrentAppPath();

}  // namespace tevano
