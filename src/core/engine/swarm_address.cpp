/*
 * Reads and writes peer-to-peer item addresses: the scheme, then size, info-hash, file name and
 * optional web seeds, separated by bars. Parsing refuses the whole address when any field fails
 * its check. Formatting writes the fields in the same order without checking them.
 */
#include "core/engine/swarm_address.h"

#include <charconv>

#include "core/playback/media_address.h"

namespace tevano {

namespace {

// Only ASCII capitals in text are lowered, so the prefix must already be lower case.
bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i) {
        char c = text[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
        if (c != prefix[i]) return false;
    }
    return true;
}

// Every bar starts a field, so "a||b" gives three fields and an empty text gives one empty field.
std::vector<std::string_view> SplitBars(std::string_view text) {
    std::vector<std::string_view> fields;
    size_t start = 0;
    for (;;) {
        const size_t bar = text.find('|', start);
        fields.push_back(text.substr(start, bar == std::string_view::npos ? bar : bar - start));
        if (bar == std::string_view::npos) return fields;
        start = bar + 1;
    }
}

// Capitals are lowered so that equal hashes compare equal as strings.
std::optional<std::string> HexHash(std::string_view text) {
    if (text.size() != 40) return std::nullopt;
    std::string hash(text);
    for (char& c : hash) {
        if (c >= 'A' && c <= 'F') c = static_cast<char>(c + 32);
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return std::nullopt;
    }
    return hash;
}

}  // namespace

bool IsSwarmAddress(std::string_view address) {
    return StartsWithIgnoringCase(address, kSwarmScheme);
}

bool IsSafeFileName(std::string_view name) {
    // Bytes 0x80 and above pass, so names encoded as UTF-8 are accepted.
    if (name.empty() || name.size() > 255 || name == "." || name == "..") return false;
    for (unsigned char c : name) {
        if (c < 0x20 || c == 0x7f || c == '/' || c == '\\') return false;
    }
    return true;
}

std::optional<SwarmAddress> ParseSwarmAddress(std::string_view address) {
    if (!IsSwarmAddress(address)) return std::nullopt;
    const std::vector<std::string_view> fields = SplitBars(address.substr(kSwarmScheme.size()));
    if (fields.size() < 3) return std::nullopt;
    SwarmAddress item;
    const std::string_view size = fields[0];
    const auto [end, error] = std::from_chars(size.data(), size.data() + size.size(), item.size);
    // from_chars must consume the whole field, so "12a" and "-1" fail; a size of 0 is refused too.
    if (size.empty() || error != std::errc() || end != size.data() + size.size() || item.size == 0) {
        return std::nullopt;
    }
    const auto hash = HexHash(fields[1]);
    if (!hash || !IsSafeFileName(fields[2])) return std::nullopt;
    item.infoHash = *hash;
    item.fileName = std::string(fields[2]);
    for (size_t i = 3; i < fields.size(); ++i) {
        // Empty seed fields, such as one left by a trailing bar, are skipped rather than refused.
        if (fields[i].empty()) continue;
        if (ClassifyMediaAddress(fields[i]).kind != MediaKind::kNetwork) return std::nullopt;
        item.webSeeds.emplace_back(fields[i]);
    }
    return item;
}

std::string FormatSwarmAddress(const SwarmAddress& item) {
    std::string text = std::string(kSwarmScheme) + std::to_string(item.size) + "|" +
                       item.infoHash + "|" + item.fileName;
    for (const std::string& seed : item.webSeeds) text += "|" + seed;
    return text;
}

}  // namespace tevano
