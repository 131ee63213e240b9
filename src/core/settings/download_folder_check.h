#pragma once

#include <string>

namespace tevano {

// Why a folder cannot become the download folder, or "" when it can: it must be an absolute
// path without a quote or a line break (the player's files could not hold one), and it must
// exist or be made now, and take a new file.
std::string DownloadFolderProblem(const std::string& path);

// The folder the settings dialog offers when the player's files name none: ~/Videos/Media/.
std::string DialogDefaultFolder();

}  // namespace tevano
