/*
 * Converts between UTF-8 and UTF-16. Utf8ToUtf16 decodes one sequence at a time and turns each
 * byte it cannot decode into U+FFFD. Utf16ToUtf8 joins surrogate pairs and encodes each code point
 * with AppendCodePoint, writing an unpaired surrogate as three bytes of its own, which Utf8ToUtf16
 * reads back as the same unit.
 */
#include "core/lists/utf16_text.h"

namespace tevano {

namespace {

constexpr char16_t kReplacement = 0xFFFD;

// The form is picked by range: below 0x80 one byte, below 0x800 two, below 0x10000 three,
// otherwise four. Utf16ToUtf8 passes at most 0x10FFFF.
void AppendCodePoint(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

}  // namespace

std::u16string Utf8ToUtf16(std::string_view text) {
    std::u16string out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        int length = 0;
        char32_t cp = 0;
        char32_t minimum = 0;
        if (lead < 0x80) {
            out += static_cast<char16_t>(lead);
            ++i;
            continue;
        } else if ((lead & 0xE0) == 0xC0) {
            length = 2, cp = lead & 0x1F, minimum = 0x80;
        } else if ((lead & 0xF0) == 0xE0) {
            length = 3, cp = lead & 0x0F, minimum = 0x800;
        } else if ((lead & 0xF8) == 0xF0) {
            length = 4, cp = lead & 0x07, minimum = 0x10000;
        }
        // A lead byte that is a continuation byte, or 0xF8 and above, leaves length 0. A sequence
        // cut off by the end of the text is invalid too.
        bool valid = length > 0 && i + length <= text.size();
        for (int k = 1; valid && k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) {
                valid = false;
            } else {
                cp = (cp << 6) | (next & 0x3F);
            }
        }
        // Overlong forms and values past U+10FFFF are rejected. "\xC0\x80" decodes to 0, below its
        // minimum of 0x80, so it gives two U+FFFD, one per byte.
        valid = valid && cp >= minimum && cp <= 0x10FFFF;
        if (!valid) {
            out += kReplacement;
            // Only one byte is skipped, so the bytes after it are tried as new sequences.
            ++i;
            continue;
        }
        // Code points above U+FFFF become a surrogate pair: U+1F600 minus 0x10000 is 0xF600, which
        // gives 0xD83D and 0xDE00.
        if (cp >= 0x10000) {
            cp -= 0x10000;
            out += static_cast<char16_t>(0xD800 + (cp >> 10));
            out += static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
        } else {
            out += static_cast<char16_t>(cp);  // includes lone surrogates (WTF-8)
        }
        i += length;
    }
    return out;
}

std::string Utf16ToUtf8(std::u16string_view units) {
    std::string out;
    out.reserve(units.size());
    for (size_t i = 0; i < units.size(); ++i) {
        char32_t cp = units[i];
        // A high surrogate is joined only with a low surrogate right after it; any other unit,
        // lone surrogates included, is encoded alone.
        if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < units.size() && units[i + 1] >= 0xDC00 &&
            units[i + 1] <= 0xDFFF) {
            cp = 0x10000 + ((cp - 0xD800) << 10) + (units[i + 1] - 0xDC00);
            ++i;
        }
        AppendCodePoint(out, cp);
    }
    return out;
}

}  // namespace tevano
