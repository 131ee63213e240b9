/*
 * Chooses and creates the program's data folder. ResolveAppPath decides purely from its arguments.
 * CurrentAppPath gathers those arguments from /proc/self/exe, the marker file, write access and
 * the environment, then creates the chosen folder.
 */
#include "core/startup/app_path.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>

namespace tevano {

namespace {

std::string WithoutTrailingSlash(std::string path) {
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    return path;
}

std::string Env(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

}  // namespace

std::string ResolveAppPath(const std::string& exe_folder, bool exe_folder_writable,
                           const std::string& xdg_data_home, const std::string& home) {
    if (!exe_folder.empty() && exe_folder_writable) return WithoutTrailingSlash(exe_folder);
    // An empty or relative XDG_DATA_HOME is passed over.
    if (!xdg_data_home.empty() && xdg_data_home.front() == '/') {
        return WithoutTrailingSlash(xdg_data_home) + "/tevano";
    }
    // With an empty home this gives the absolute "/.local/share/tevano".
    return WithoutTrailingSlash(home) + "/.local/share/tevano";
}

std::string CurrentAppPath() {
    std::error_code error;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", error);
    // When the link cannot be read, the folder is empty and the XDG or home choice applies.
    const std::string folder = error ? "" : exe.parent_path().string();
    const bool installed =
        !folder.empty() && std::filesystem::exists(folder + "/" + kInstalledMarker, error);
    const bool writable = !folder.empty() && !installed && ::access(folder.c_str(), W_OK) == 0;
    const std::string path = ResolveAppPath(folder, writable, Env("XDG_DATA_HOME"), Env("HOME"));
    // Creation errors are ignored; the path is returned whether or not the folder now exists.
    std::filesystem::create_directories(path, error);
    return path;
}

}  // namespace tevano
