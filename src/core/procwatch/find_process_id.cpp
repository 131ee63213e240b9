#include "core/procwatch/find_process_id.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <vector>

namespace tevano {

namespace fs = std::filesystem;

namespace {

std::string BaseName(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

std::string ProcessName(const std::string& procDir) {
    std::error_code error;
    const fs::path exe = fs::read_symlink(fs::path(procDir) / "exe", error);
    if (!error && !exe.empty()) return BaseName(exe.string());
    std::ifstream in(fs::path(procDir) / "cmdline", std::ios::binary);
    std::string argv0;
    if (!in || !std::getline(in, argv0, '\0')) return "";
    return BaseName(argv0);
}

uint32_t FindProcessId(const std::string& name, const std::string& procRoot) {
    std::vector<uint32_t> ids;
    std::error_code error;
    for (fs::directory_iterator it(procRoot, error), end; !error && it != end;
         it.increment(error)) {
        const std::string entry = it->path().filename().string();
        uint32_t id = 0;
        const auto [ptr, ec] = std::from_chars(entry.data(), entry.data() + entry.size(), id);
        if (ec == std::errc() && ptr == entry.data() + entry.size() && id != 0) ids.push_back(id);
    }
    std::sort(ids.begin(), ids.end());
    for (uint32_t id : ids) {
        // A process may end while the table is read; it then simply has no name.
        if (ProcessName(procRoot + "/" + std::to_string(id)).find(name) != std::string::npos) {
            return id;
        }
    }
    return 0;
}

}  // namespace tevano
