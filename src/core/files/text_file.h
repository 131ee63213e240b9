#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tevano {

// The whole content of a regular file, or nothing when it is missing, a folder or unreadable.
std::optional<std::string> ReadFileBytes(const std::string& path);

// Whether a regular file (not a folder) exists at path.
bool FileExists(const std::string& path);

// The lines of a text, ended by CR LF or LF (the terminators removed). A final terminator ends
// the last line and does not start another; an empty text has no lines.
std::vector<std::string> SplitLines(std::string_view text);

}  // namespace tevano
