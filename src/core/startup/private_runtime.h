#pragma once

#include <string>

namespace tevano {

// Whether folder is a real folder (no link) of this user's that no one else may enter.
bool IsPrivateFolder(const std::string& folder);

// The folder for the single-instance socket and lock: xdg_runtime_dir when it is private;
// else home + "/.cache/tevano-run", made with mode 0700 and checked as private. "" when
// neither can be had. A folder under /tmp would let another user listen or lock first.
std::string PrivateRuntimeFolder(const std::string& xdg_runtime_dir, const std::string& home);

// The same for this process's environment.
std::string CurrentPrivateRuntimeFolder();

// Whether the process at the other end of the connected local socket fd runs as this user.
bool PeerIsThisUser(int fd);

}  // namespace tevano
