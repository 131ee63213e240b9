#pragma once

#include <string>
#include <string_view>

namespace tevano {

// The ECMAScript global functions escape and unescape (ECMA-262 Annex B), on the UTF-16 code
// units of UTF-8 text. Unescape leaves malformed escapes as they stand.
std::string EscapeText(std::string_view text);
std::string UnescapeText(std::string_view text);

}  // namespace tevano
