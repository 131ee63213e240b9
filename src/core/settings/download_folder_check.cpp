/*
 * Checks a candidate download folder in three steps: the form of the path, then that the folder
 * exists or can be made, then that a file can be written in it. The first check that fails returns
 * its message, and "" means the folder passed all three.
 */
#include "core/settings/download_folder_check.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <system_error>

namespace tevano {

std::string DownloadFolderProblem(const std::string& path) {
    namespace fs = std::filesystem;
    if (path.empty() || path[0] != '/') {
        return "缓存路径必须是以 / 开头的完整路径：" + path;
    }
    if (path.find_first_of("\"\r\n") != std::string::npos) {
        return "缓存路径不能含有引号或换行。";
    }
    std::error_code error;
    // Errors from creating the folder are not reported here; the is_directory test that follows
    // decides.
    fs::create_directories(path, error);
    if (!fs::is_directory(path, error)) return "无法创建文件夹：" + path;
    const fs::path probe = fs::path(path) / ".tevano-write-test";
    bool writable = false;
    {
        std::ofstream out(probe, std::ios::binary | std::ios::trunc);
        writable = out.good() && (out << 'x').flush().good();
    }
    // The probe file is removed whatever the write gave, and a failed removal is ignored.
    fs::remove(probe, error);
    if (!writable) return "文件夹不能写入：" + path;
    return "";
}

std::string DialogDefaultFolder() {
    const char* home = std::getenv("HOME");
    // With HOME unset or empty the result is the absolute "/Videos/Media/".
    return std::string(home && *home ? home : "") + "/Videos/Media/";
}

}  // namespace tevano
