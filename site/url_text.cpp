/*
 * Text helpers for request addresses: percent-decoding, a strict UTF-8 check, query splitting and
 * path normalizing. ParseQuery and NormalizePath both decode first and then refuse anything that
 * is not well-formed UTF-8, so their callers get either valid text or nullopt.
 */
#include "url_text.h"

namespace tevano::site {

namespace {

// A non-hex character gives -1, so the caller can refuse both digits with a single test.
int Hex(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

std::optional<std::string> PercentDecode(std::string_view text, bool plus_is_blank) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '%') {
            // Two characters must follow the "%". With "ab%4" (size 4, i=2), 4 >= 4 fails; with
            // "%41" (size 3, i=0), 2 < 3 passes and gives 'A'. Decoded bytes are not scanned
            // again, so "%2541" becomes "%41", not "A".
            if (i + 2 >= text.size()) return std::nullopt;
            int hi = Hex(text[i + 1]);
            int lo = Hex(text[i + 2]);
            if (hi < 0 || lo < 0) return std::nullopt;
            out += static_cast<char>(hi * 16 + lo);
            i += 2;
        } else if (c == '+' && plus_is_blank) {
            out += ' ';
        } else {
            out += c;
        }
    }
    return out;
}

bool IsValidUtf8(std::string_view text) {
    size_t i = 0;
    while (i < text.size()) {
        auto c = static_cast<unsigned char>(text[i]);
        size_t length;
        char32_t cp;
        if (c < 0x80) {
            ++i;
            continue;
        } else if ((c & 0xE0) == 0xC0) {
            length = 2;
            cp = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            length = 3;
            cp = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            length = 4;
            cp = c & 0x07;
        } else {
            return false;
        }
        // A lead byte whose sequence runs past the end of the text is invalid.
        if (i + length > text.size()) return false;
        for (size_t k = 1; k < length; ++k) {
            auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (next & 0x3F);
        }
        static constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
        // kSmallest is indexed by sequence length and rejects overlong forms. C0 80 decodes to 0
        // with length 2, which is below 0x80, so it fails. Lead bytes F5 to F7 decode above
        // 0x10FFFF and fail the second test.
        if (cp < kSmallest[length] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
            return false;
        }
        i += length;
    }
    return true;
}

std::optional<std::map<std::string, std::string>> ParseQuery(std::string_view query) {
    std::map<std::string, std::string> params;
    size_t at = 0;
    // Using <= lets the part after the last "&" be read; setting at to end + 1 then takes the loop
    // past the end. "a=1&&b" gives a="1" and b="", because empty pairs are skipped.
    while (at <= query.size()) {
        size_t end = query.find('&', at);
        if (end == std::string_view::npos) end = query.size();
        std::string_view pair = query.substr(at, end - at);
        at = end + 1;
        if (pair.empty()) continue;
        size_t eq = pair.find('=');
        auto key = PercentDecode(pair.substr(0, eq), true);
        // A pair with no "=" becomes a key with an empty value.
        auto value = PercentDecode(eq == std::string_view::npos ? "" : pair.substr(eq + 1), true);
        if (!key || !value || !IsValidUtf8(*key) || !IsValidUtf8(*value)) return std::nullopt;
        params.emplace(std::move(*key), std::move(*value));
    }
    return params;
}

std::optional<std::string> NormalizePath(std::string_view raw_path) {
    auto decoded = PercentDecode(raw_path, false);
    // An encoded NUL ("%00") is refused because it would cut the path short for C string
    // functions.
    if (!decoded || !IsValidUtf8(*decoded) || decoded->find('\0') != std::string::npos) {
        return std::nullopt;
    }
    std::string path;
    for (char c : *decoded) {
        // The folding runs after decoding, so "//a///b" and "/%2F%2Fa" both become single-slash
        // paths: "/a/b" and "/a".
        if (c == '/' && !path.empty() && path.back() == '/') continue;
        path += c;
    }
    // An empty or relative path gets a leading slash: "" becomes "/" and "a" becomes "/a".
    if (path.empty() || path.front() != '/') path.insert(path.begin(), '/');
    return path;
}

}  // namespace tevano::site
