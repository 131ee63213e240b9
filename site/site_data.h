#pragma once

#include <filesystem>

namespace tevano::site {

// Makes a data folder ready: the media and update folders, the manifest "wen.txt" and, on the
// first start, "site.db" filled with the sample catalogue. What exists is left alone.
void PrepareDataFolder(const std::filesystem::path& dir);

}  // namespace tevano::site
