/*
 * Finds a folder that only the current user can enter, for the single-instance socket and lock,
 * and checks that a socket peer runs as the same user. PrivateRuntimeFolder tries the XDG runtime
 * folder first. Failing that, it makes a folder under home/.cache and accepts it only if
 * IsPrivateFolder passes. CurrentPrivateRuntimeFolder feeds it this process's environment, with
 * unset variables read as "".
 */
#include "core/startup/private_runtime.h"

#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

namespace tevano {

bool IsPrivateFolder(const std::string& folder) {
    struct stat info {};
    // lstat rather than stat, so a symbolic link to a folder fails S_ISDIR. The mode & 077 test
    // must be zero, so group and others have no bits at all: 0700 passes, 0750 fails.
    return !folder.empty() && folder.front() == '/' && ::lstat(folder.c_str(), &info) == 0 &&
           S_ISDIR(info.st_mode) && info.st_uid == ::geteuid() && (info.st_mode & 077) == 0;
}

std::string PrivateRuntimeFolder(const std::string& xdg_runtime_dir, const std::string& home) {
    if (IsPrivateFolder(xdg_runtime_dir)) return xdg_runtime_dir;
    if (home.empty() || home.front() != '/') return "";
    const std::string cache = home + "/.cache";
    // EEXIST lets an existing folder through. mkdir does not change an existing folder's owner or
    // mode, so those are left to the final IsPrivateFolder check.
    if (::mkdir(cache.c_str(), 0700) != 0 && errno != EEXIST) return "";
    const std::string folder = cache + "/tevano-run";
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) return "";
    return IsPrivateFolder(folder) ? folder : "";
}

std::string CurrentPrivateRuntimeFolder() {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    const char* home = std::getenv("HOME");
    return PrivateRuntimeFolder(runtime != nullptr ? runtime : "", home != nullptr ? home : "");
}

bool PeerIsThisUser(int fd) {
    struct ucred peer {};
    socklen_t size = sizeof peer;
    // The returned size is checked too, so a short answer from getsockopt never counts. A negative
    // fd fails before any call is made.
    return fd >= 0 && ::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 &&
           size == sizeof peer && peer.uid == ::geteuid();
}

}  // namespace tevano
