/*
 * Writes a file by filling and syncing a uniquely named hidden temporary beside the target, then
 * renaming it over the target. The temporary's name carries the writer's process id.
 * RemoveStaleTemporaries uses that id to delete only the temporaries whose process has ended. A
 * failed write is reported once through the file-problem reports.
 */
#include "core/files/atomic_file.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <filesystem>

#include "core/files/file_problems.h"

namespace tevano {

namespace {

// write may store fewer bytes than asked, so the loop continues with the rest. EINTR retries; any
// other error stops with errno left set.
bool WriteAll(int fd, std::string_view content) {
    const char* data = content.data();
    size_t left = content.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, data, left);
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += written;
        left -= static_cast<size_t>(written);
    }
    return true;
}

// The path the rename must replace: a symbolic link stays a link and its target gets the text.
std::string ResolveTarget(const std::string& path) {
    struct stat info {};
    // A path that is not a symbolic link is used as given. So is a link whose target cannot be
    // resolved.
    if (::lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return path;
    char* real = ::realpath(path.c_str(), nullptr);
    if (real == nullptr) return path;
    std::string resolved(real);
    std::free(real);
    return resolved;
}

constexpr std::string_view kTempTag = ".tmp-";

// WriteFileAtomic without the report; errno tells why it failed.
bool Replace(const std::string& path, std::string_view content) {
    const std::string target = ResolveTarget(path);

    struct stat old {};
    const bool replacing = ::stat(target.c_str(), &old) == 0;
    // Only a regular file may be replaced. errno is set here so that the report gives a reason.
    if (replacing && !S_ISREG(old.st_mode)) {
        errno = S_ISDIR(old.st_mode) ? EISDIR : EINVAL;
        return false;
    }

    // The temporary sits in the target's own folder because a rename cannot cross file systems.
    // For example, "/a/b.ini" gives "/a/.b.ini.tmp-<pid>-<n>".
    const auto slash = target.rfind('/');
    const std::string base = slash == std::string::npos
                                 ? "./." + target
                                 : target.substr(0, slash + 1) + "." + target.substr(slash + 1);
    // A new file gets the usual 0666 less the umask from the kernel (changing the umask to read
    // it would race with the program's other threads); a replaced file keeps its bits.
    std::string temp;
    int fd = -1;
    static std::atomic<unsigned> counter{0};
    // O_EXCL refuses an existing name, so a clash moves on to the next counter value, for up to
    // 100 tries. Any other open error returns at once.
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        temp = base + std::string(kTempTag) + std::to_string(::getpid()) + "-" +
               std::to_string(counter++);
        fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST) return false;
    }
    if (fd < 0) return false;

    // fsync makes the content durable before the rename can make it visible; close still runs
    // after a failure.
    bool ok = (!replacing || ::fchmod(fd, old.st_mode & 07777) == 0) && WriteAll(fd, content) &&
              ::fsync(fd) == 0;
    ok = (::close(fd) == 0) && ok;
    if (!ok || ::rename(temp.c_str(), target.c_str()) != 0) {
        const int err = errno;
        ::unlink(temp.c_str());
        errno = err;
        return false;
    }
    return true;
}

}  // namespace

bool WriteFileAtomic(const std::string& path, std::string_view content) {
    if (path.empty()) return false;
    if (Replace(path, content)) return true;
    ReportFileProblem(FileProblem::Unwritable, path, errno);
    return false;
}

int RemoveStaleTemporaries(const std::string& folder) {
    int removed = 0;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        // "." + name + ".tmp-" + pid + "-" + counter
        const std::string name = entry.path().filename().string();
        const auto tag = name.rfind(kTempTag);
        if (name.size() < 2 || name.front() != '.' || tag == std::string::npos) continue;
        const std::string_view rest = std::string_view(name).substr(tag + kTempTag.size());
        const auto dash = rest.find('-');
        if (dash == std::string_view::npos || dash == 0) continue;
        pid_t pid = 0;
        const auto [end, parse] = std::from_chars(rest.data(), rest.data() + dash, pid);
        if (parse != std::errc() || end != rest.data() + dash || pid <= 0) continue;
        // Only a process reported missing (ESRCH) marks the file as stale. A running process, or a
        // check that is refused, leaves the file alone.
        if (::kill(pid, 0) == 0 || errno != ESRCH) continue;  // its writer may still rename it
        std::error_code ignored;
        if (entry.is_regular_file(ignored) && std::filesystem::remove(entry.path(), ignored)) {
            ++removed;
        }
    }
    return removed;
}

}  // namespace tevano
