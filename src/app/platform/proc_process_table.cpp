#include "app/platform/proc_process_table.h"

#include <signal.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace tevano::app {

namespace fs = std::filesystem;

namespace {

std::string BaseName(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The real user of a process, from its status file.
std::optional<uid_t> RealUser(const fs::path& dir) {
    std::ifstream in(dir / "status");
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind("Uid:", 0) != 0) continue;
        std::istringstream fields(line.substr(4));
        unsigned long real = 0;
        if (fields >> real) return static_cast<uid_t>(real);
        return std::nullopt;
    }
    return std::nullopt;
}

// The executable's path; argv[0] when the link cannot be read (a process that is ending).
std::string ExecutablePath(const fs::path& dir) {
    std::error_code error;
    std::string exe = fs::read_symlink(dir / "exe", error).string();
    if (!error && !exe.empty()) {
        // A program replaced on disk while it runs still is that program.
        constexpr std::string_view kDeleted = " (deleted)";
        if (exe.size() > kDeleted.size() &&
            exe.compare(exe.size() - kDeleted.size(), kDeleted.size(), kDeleted) == 0) {
            exe.resize(exe.size() - kDeleted.size());
        }
        return exe;
    }
    std::ifstream in(dir / "cmdline", std::ios::binary);
    std::string argv0;
    if (!in || !std::getline(in, argv0, '\0')) return "";
    return argv0;
}

std::optional<uint32_t> ProcessId(const std::string& entry) {
    uint32_t id = 0;
    const auto [ptr, ec] = std::from_chars(entry.data(), entry.data() + entry.size(), id);
    if (ec != std::errc() || ptr != entry.data() + entry.size() || id == 0) return std::nullopt;
    return id;
}

}  // namespace

ProcProcessTable::ProcProcessTable(uid_t user, std::string procRoot)
    : m_user(user), m_procRoot(std::move(procRoot)) {}

std::optional<ProcessInfo> ProcProcessTable::Read(uint32_t id) const {
    const fs::path dir = fs::path(m_procRoot) / std::to_string(id);
    // Another user's process is not looked at any further.
    if (RealUser(dir) != m_user) return std::nullopt;
    ProcessInfo info;
    info.id = id;
    info.executablePath = ExecutablePath(dir);
    info.name = BaseName(info.executablePath);
    if (info.name.empty()) return std::nullopt;
    return info;
}

std::vector<ProcessInfo> ProcProcessTable::Processes() {
    std::vector<uint32_t> ids;
    std::error_code error;
    for (fs::directory_iterator it(m_procRoot, error), end; !error && it != end;
         it.increment(error)) {
        if (const auto id = ProcessId(it->path().filename().string())) ids.push_back(*id);
    }
    std::sort(ids.begin(), ids.end());
    std::vector<ProcessInfo> processes;
    for (uint32_t id : ids) {
        // A process may end while the table is read; it then is simply not listed.
        if (auto info = Read(id)) processes.push_back(std::move(*info));
    }
    return processes;
}

bool ProcProcessTable::Terminate(const ProcessInfo& process) {
    const int fd = static_cast<int>(::syscall(SYS_pidfd_open, process.id, 0));
    if (fd < 0) return false;
    // The descriptor pins the process: what is read now is what receives the signal.
    const std::optional<ProcessInfo> now = Read(process.id);
    const bool same = now && now->executablePath == process.executablePath;
    const bool sent =
        same && ::syscall(SYS_pidfd_send_signal, fd, SIGTERM, nullptr, 0) == 0;
    ::close(fd);
    return sent;
}

}  // namespace tevano::app
