/*
 * Measures UTF-8 text in display columns and cuts it to a limit. Characters splits the bytes into
 * characters, each with its end offset and a wide flag. FitToWidth adds 2 for a wide character and
 * 1 for any other, and keeps the bytes up to the last character that still fits, so no character
 * is ever split.
 */
#include "core/lists/fit_to_width.h"

#include <vector>

namespace tevano {

namespace {

struct Character {
    size_t end;  // byte offset just after it
    bool wide;
};

// Splits UTF-8 into characters; a malformed byte is a character of its own.
std::vector<Character> Characters(std::string_view text) {
    std::vector<Character> out;
    size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        size_t length = 1;
        char32_t cp = lead;
        if (lead >= 0xC0 && lead < 0xF8) {
            length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
            // The lead byte keeps 0x7F >> length bits: 0x1F for two bytes, 0x0F for three, 0x07
            // for four. A short or broken sequence falls back to the lead byte alone, so the bytes
            // after it start characters of their own.
            cp = lead & (0x7F >> length);
            for (size_t k = 1; k < length; ++k) {
                const auto next = i + k < text.size() ? static_cast<unsigned char>(text[i + k]) : 0;
                if ((next & 0xC0) != 0x80) {
                    length = 1;
                    cp = lead;
                    break;
                }
                cp = (cp << 6) | (next & 0x3F);
            }
        }
        i += length;
        out.push_back({i, length > 1 && cp > 0xFF});
    }
    return out;
}

}  // namespace

std::string FitToWidth(std::string_view text, int limit) {
    const auto chars = Characters(text);
    // With limit 28, text of 14 or fewer characters comes back whole, since even when all are wide
    // it is at most 28 columns; a negative limit gives "" from the loop.
    if (limit / 2.0 >= static_cast<double>(chars.size())) return std::string(text);
    int width = 0;
    size_t end = 0;
    for (const auto& c : chars) {
        width += c.wide ? 2 : 1;
        if (width > limit) break;
        end = c.end;
    }
    return std::string(text.substr(0, end));
}

}  // namespace tevano
