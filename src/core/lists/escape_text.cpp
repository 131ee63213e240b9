/*
 * Converts text to and from the percent form of the escape and unescape functions, working on
 * UTF-16 code units. Units below 256 become %XX and all others %uXXXX. Unescaping turns back each
 * well-formed sequence and leaves a malformed one as plain text.
 */
#include "core/lists/escape_text.h"

#include "core/lists/utf16_text.h"

namespace tevano {

namespace {

constexpr std::u16string_view kHexDigits = u"0123456789ABCDEF";

// Annex B: the characters that escape leaves alone.
bool IsUnescaped(char16_t c) {
    if ((c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9')) {
        return true;
    }
    return std::u16string_view(u"@*_+-./").find(c) != std::u16string_view::npos;
}

int HexValue(char16_t c) {
    if (c >= u'0' && c <= u'9') return c - u'0';
    if (c >= u'a' && c <= u'f') return c - u'a' + 10;
    if (c >= u'A' && c <= u'F') return c - u'A' + 10;
    return -1;
}

// Value of count hex digits at units[at], or -1 when any is missing or not hex.
int HexAt(std::u16string_view units, size_t at, size_t count) {
    // The bound is checked first, so a sequence cut off by the end of the text reads as invalid.
    if (at + count > units.size()) return -1;
    int value = 0;
    for (size_t k = 0; k < count; ++k) {
        const int digit = HexValue(units[at + k]);
        if (digit < 0) return -1;
        value = value * 16 + digit;
    }
    return value;
}

}  // namespace

std::string EscapeText(std::string_view text) {
    const std::u16string units = Utf8ToUtf16(text);
    std::u16string out;
    out.reserve(units.size() * 3);
    for (const char16_t c : units) {
        if (IsUnescaped(c)) {
            out += c;
        } else if (c < 256) {
            out += u'%';
            out += kHexDigits[c >> 4];
            out += kHexDigits[c & 0xF];
        } else {
            out += u"%u";
            out += kHexDigits[(c >> 12) & 0xF];
            out += kHexDigits[(c >> 8) & 0xF];
            out += kHexDigits[(c >> 4) & 0xF];
            out += kHexDigits[c & 0xF];
        }
    }
    return Utf16ToUtf8(out);
}

std::string UnescapeText(std::string_view text) {
    const std::u16string units = Utf8ToUtf16(text);
    std::u16string out;
    out.reserve(units.size());
    for (size_t k = 0; k < units.size(); ++k) {
        char16_t c = units[k];
        if (c == u'%') {
            // A "%u" without four hex digits after it keeps its "%" as text, and the "u" is copied
            // on the next pass.
            if (k + 1 < units.size() && units[k + 1] == u'u') {
                const int value = HexAt(units, k + 2, 4);
                if (value >= 0) {
                    c = static_cast<char16_t>(value);
                    // Together with the loop's ++k, this moves past all six units of %uXXXX.
                    k += 5;
                }
            } else {
                const int value = HexAt(units, k + 1, 2);
                if (value >= 0) {
                    c = static_cast<char16_t>(value);
                    k += 2;
                }
            }
        }
        out += c;
    }
    return Utf16ToUtf8(out);
}

}  // namespace tevano
