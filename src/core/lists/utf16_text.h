#pragma once

#include <string>
#include <string_view>

namespace tevano {

// Text is UTF-8 everywhere in the program. Rules that the system states on UTF-16 code units
// (escape/unescape) go through these two conversions. They are lossless for any sequence of
// code units: a lone surrogate is kept as its three-byte form (WTF-8), so escaping such text
// and unescaping it again gives back the same bytes. Bytes that are not UTF-8 at all become
// U+FFFD.
std::u16string Utf8ToUtf16(std::string_view text);
std::string Utf16ToUtf8(std::u16string_view units);

}  // namespace tevano
