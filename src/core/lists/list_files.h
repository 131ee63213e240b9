#pragma once

#include <string>
#include <vector>

namespace tevano {

// The names (without folder) of the plain files of a folder whose names match pattern ("*" any
// run, "?" one character; "*.*" is every file, dotted or not), sorted by name. Subfolders and
// hidden files (a leading ".") are left out, as are the engine's own working files there. A
// folder that is missing or unreadable lists nothing.
std::vector<std::string> ListFiles(const std::string& folder, const std::string& pattern);

}  // namespace tevano
