#pragma once

#include <string>
#include <string_view>

namespace tevano {

// Replaces the file at path with content so that a crash at any instant leaves either the old or
// the new content: the text goes to a temporary file in the same folder, is flushed to disk and
// then renamed over the old file. A symbolic link is written through to its target. The file
// keeps the old file's permission bits. Returns false, leaving the old file as it was, on any
// failure (read-only folder, path that is a folder, full disk).
bool WriteFileAtomic(const std::string& path, std::string_view content);

// Removes the temporary files that WriteFileAtomic left in folder when its process died before
// the rename (their writer's process no longer runs). Returns how many were removed.
int RemoveStaleTemporaries(const std::string& folder);

}  // namespace tevano
