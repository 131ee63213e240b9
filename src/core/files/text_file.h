#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tevano {

// No file of the program's own needs more; a larger one is damaged or hostile, and reading it in
// full at every access would stall the program.
constexpr size_t kMaxFileBytes = 4 << 20;

// The whole content of a regular file, or nothing when it is missing, a folder, unreadable or
// larger than kMaxFileBytes. All but a missing file are reported (files/file_problems.h); the
// file is left as it is.
std::optional<std::string> ReadFileBytes(const std::string& path);

// Whether path names a folder (following symbolic links).
bool IsFolder(const std::string& path);

// Whether a regular file (not a folder) exists at path.
bool FileExists(const std::string& path);

// The lines of a text, ended by CR LF or LF (the terminators removed). A final terminator ends
// the last line and does not start another; an empty text has no lines.
std::vector<std::string> SplitLines(std::string_view text);

}  // namespace tevano
