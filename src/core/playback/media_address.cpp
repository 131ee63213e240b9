#include "core/playback/media_address.h"

#include <algorithm>
#include <cctype>
#include <optional>

namespace tevano {
namespace {

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    return std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
        return std::tolower(static_cast<unsigned char>(a)) ==
               std::tolower(static_cast<unsigned char>(b));
    });
}

bool HasControlCharacter(std::string_view text) {
    return std::any_of(text.begin(), text.end(), [](char c) {
        const auto u = static_cast<unsigned char>(c);
        // Bytes below 0x20 and DEL count as control characters; bytes above 0x7f do not, so UTF-8
        // names pass.
        return u < 0x20 || u == 0x7f;
    });
}

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// A malformed escape makes the whole address unusable rather than guessing a file name.
std::optional<std::string> PercentDecode(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            out += text[i];
            continue;
        }
        // A '%' needs two more characters, so a "%4" at the end, or "%zz", refuses the whole text.
        if (i + 2 >= text.size()) return std::nullopt;
        const int hi = HexValue(text[i + 1]);
        const int lo = HexValue(text[i + 2]);
        if (hi < 0 || lo < 0) return std::nullopt;
        out += static_cast<char>(hi * 16 + lo);
        i += 2;
    }
    return out;
}

MediaAddress Network(std::string_view address, size_t schemeLength) {
    const std::string_view rest = address.substr(schemeLength);
    const size_t hostEnd = rest.find_first_of("/?#");
    const std::string_view authority = rest.substr(0, hostEnd);
    // The host is what follows any user info; a port alone is no host.
    const std::string_view host = authority.substr(authority.rfind('@') + 1);
    if (host.empty() || host.front() == ':') return {};
    return {MediaKind::kNetwork, std::string(address)};
}

MediaAddress LocalPath(std::string path) {
    // A NUL would cut the path short inside the engine.
    if (path.empty() || path.front() != '/' || path.find('\0') != std::string::npos) return {};
    return {MediaKind::kLocalFile, std::move(path)};
}

}  // namespace

MediaAddress ClassifyMediaAddress(std::string_view address) {
    if (address.empty() || HasControlCharacter(address)) return {};
    if (StartsWithNoCase(address, "http://")) return Network(address, 7);
    if (StartsWithNoCase(address, "https://")) return Network(address, 8);
    if (StartsWithNoCase(address, "file://")) {
        const std::string_view rest = address.substr(7);
        if (rest.empty() || rest.front() != '/') return {};  // "file://host/..." is not local
        const auto decoded = PercentDecode(rest);
        // The decoded path is checked again, because "%0a" yields a newline that the raw text did
        // not contain.
        if (!decoded || HasControlCharacter(*decoded)) return {};
        return LocalPath(*decoded);
    }
    return LocalPath(std::string(address));
}

}  // namespace tevano
