#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tevano {

// The scheme of a peer-to-peer item's address.
inline constexpr std::string_view kSwarmScheme = "qvod://";

// A peer-to-peer item: "qvod://" + fields separated by "|": the size in bytes, the info-hash
// (40 hexadecimal digits), the file name, then the web seeds (http(s) addresses of the same
// file).
struct SwarmAddress {
    uint64_t size = 0;
    std::string infoHash;  // lower-case hexadecimal
    std::string fileName;
    std::vector<std::string> webSeeds;
};

// Whether the text starts with the scheme (in any letter case).
bool IsSwarmAddress(std::string_view address);

// The item, or nothing when the text is not such an address, the size or hash is malformed, the
// name is not a safe file name, or a web seed is not an http(s) address.
std::optional<SwarmAddress> ParseSwarmAddress(std::string_view address);

// The address of an item, as ParseSwarmAddress reads it.
std::string FormatSwarmAddress(const SwarmAddress& item);

// Whether a name from an address, metadata or a peer may name a file in the download folder:
// not empty, not "." or "..", no "/" or "\", no control characters, at most 255 bytes. Such a
// name never leaves the folder.
bool IsSafeFileName(std::string_view name);

}  // namespace tevano
