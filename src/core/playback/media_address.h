#pragma once

#include <string>
#include <string_view>

namespace tevano {

// What the player engine may be given. Addresses come from web pages, list files and the command
// line, so anything but http(s) and plain local files is refused: the engine also understands
// devices, subprocesses, scripts and in-memory data behind other prefixes.
enum class MediaKind { kRefused, kNetwork, kLocalFile };

struct MediaAddress {
    MediaKind kind = MediaKind::kRefused;
    std::string target;  // what to hand to the engine: the http(s) address or the absolute path
};

// Accepts "http://host..." and "https://host..." (scheme in any case), absolute paths ("/..."),
// and "file:///..." addresses (percent escapes decoded). Refuses empty text, control characters,
// relative paths, hosts that are missing and every other scheme.
MediaAddress ClassifyMediaAddress(std::string_view address);

}  // namespace tevano
