#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace tevano::site {

// Decodes %XX escapes (and "+" as a blank when asked). A "%" not followed by two hex digits
// makes the whole text invalid: nullopt.
std::optional<std::string> PercentDecode(std::string_view text, bool plus_is_blank);

// Whether text is well-formed UTF-8 (no overlongs, no surrogates, nothing above U+10FFFF).
bool IsValidUtf8(std::string_view text);

// Parses "a=1&b=2" with strict decoding; the first value of a repeated key wins. nullopt when
// any part has a bad escape or decodes to invalid UTF-8.
std::optional<std::map<std::string, std::string>> ParseQuery(std::string_view query);

// Request path as routed: decoded, and with runs of "/" folded into one (the application joins
// addresses that already end in "/" with paths that start with one).
std::optional<std::string> NormalizePath(std::string_view raw_path);

}  // namespace tevano::site
