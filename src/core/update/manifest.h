#pragma once

#include <optional>
#include <string>
#include <vector>

namespace tevano {

// The program's own version, as the update check compares it.
inline constexpr const char* kOwnVersion = "1.0";

// The update manifest `lib/wen.txt`: elements separated by "====", counted from 0. Line breaks
// belong to the elements they stand in.
struct Manifest {
    std::vector<std::string> elements;

    // Element i, or nothing when the manifest has fewer.
    std::optional<std::string> Element(size_t i) const;
};

// Nothing for a body that is empty or holds no "====": such a reply switches nothing.
std::optional<Manifest> ParseManifest(const std::string& body);

// The version element as it is compared: without its line breaks (CR LF pairs, and the bare
// LF that files written on this platform end their lines with).
std::string WithoutLineBreaks(std::string text);

// Whether `latest` offers an update: not empty, not a number whose value is 0 (a text that is
// no number passes), and other than the program's own version, compared as text.
bool OffersUpdate(const std::string& latest);

}  // namespace tevano
