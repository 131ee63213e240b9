#pragma once

#include <set>
#include <string>

namespace tevano {

// The files that processes hold open, by the targets of the descriptor links in the process
// table (only the user's own processes can be read). The engine may be writing a cached file.
std::set<std::string> FilesOpenByProcesses(const std::string& procRoot = "/proc");

// Deletes a downloaded file unless it is in use (in `openFiles`) or read-only (its owner may
// not write it): either way the user gets it reported instead of a silent removal that the
// engine or the user did not expect. True when the file is gone afterwards.
bool DeleteDownloadedFile(const std::string& path, const std::set<std::string>& openFiles);

}  // namespace tevano
