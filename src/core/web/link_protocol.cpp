/*
 * Helpers of the program's link protocol. They recognise the program's own schemes without regard
 * to case, cut a scheme out of a link, split payloads into fields, parse 32-bit numbers, and turn
 * the play descriptor into its link and back. SplitFields with FieldAt is the common path of the
 * two Parse methods, so a missing field comes out empty and a missing number as 0.
 */
#include "core/web/link_protocol.h"

#include <charconv>
#include <cstdint>

namespace tevano {

namespace {

// The scheme up to its colon; without a colon, the whole text.
std::string_view SchemeName(std::string_view scheme) { return scheme.substr(0, scheme.find(':')); }

}  // namespace

bool IsAppScheme(std::string_view address) {
    for (std::string_view scheme : kAppSchemes) {
        const std::string_view name = SchemeName(scheme);
        // The address needs a colon right after the name's length, so it must be at least one
        // character longer than the name.
        if (address.size() <= name.size() || address[name.size()] != ':') continue;
        bool same = true;
        for (size_t i = 0; i < name.size() && same; ++i) {
            const char c = address[i];
            // Only the address's ASCII capitals are lowered; the names are compared as stored.
            same = (c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c) == name[i];
        }
        if (same) return true;
    }
    return false;
}

std::string AppSchemeNames() {
    std::string names;
    for (std::string_view scheme : kAppSchemes) {
        // Names are joined with '|', with no separator before the first.
        if (!names.empty()) names += '|';
        names += SchemeName(scheme);
    }
    return names;
}

bool HasScheme(std::string_view url, std::string_view scheme) {
    // Finds the scheme anywhere in the url, not only at its start.
    return url.find(scheme) != std::string_view::npos;
}

std::string SchemePayload(std::string_view url, std::string_view scheme, bool dropTrailingSlash) {
    std::string payload;
    payload.reserve(url.size());
    size_t from = 0;
    // Every occurrence of the scheme is cut out, not only the first. An empty scheme skips the
    // loop and leaves the url unchanged.
    for (size_t at = url.find(scheme); at != std::string_view::npos && !scheme.empty();
         at = url.find(scheme, from)) {
        payload.append(url.substr(from, at - from));
        from = at + scheme.size();
    }
    payload.append(url.substr(from));
    // At most one trailing slash is dropped.
    if (dropTrailingSlash && !payload.empty() && payload.back() == '/') payload.pop_back();
    return payload;
}

std::vector<std::string> SplitFields(std::string_view text, std::string_view separator) {
    std::vector<std::string> fields;
    size_t from = 0;
    // An empty separator gives the whole text as one field. Otherwise n separators give n + 1
    // fields, empty ones kept: "a$$b" gives "a", "" and "b".
    for (size_t at = text.find(separator); at != std::string_view::npos && !separator.empty();
         at = text.find(separator, from)) {
        fields.emplace_back(text.substr(from, at - from));
        from = at + separator.size();
    }
    fields.emplace_back(text.substr(from));
    return fields;
}

std::string FieldAt(const std::vector<std::string>& fields, size_t i) {
    return i < fields.size() ? fields[i] : std::string();
}

// Spaces are trimmed at both ends, and a plus sign is accepted before digits but not before a
// minus. from_chars must use all the rest and stay within 32 bits, so "12a" and "3000000000" fail
// and leave value as it was.
bool ParseInt32(std::string_view text, int& value) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        if (!text.empty() && text.front() == '-') return false;
    }
    if (text.empty()) return false;
    int32_t parsed = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), parsed);
    if (error != std::errc() || end != text.data() + text.size()) return false;
    value = parsed;
    return true;
}

int Int32Or0(std::string_view text) {
    int value = 0;
    return ParseInt32(text, value) ? value : 0;
}

PlayDescriptor PlayDescriptor::Parse(std::string_view payload) {
    const auto f = SplitFields(payload, kDescriptorSeparator);
    return {FieldAt(f, 0), FieldAt(f, 1), FieldAt(f, 2), FieldAt(f, 3),
            FieldAt(f, 4), FieldAt(f, 5), FieldAt(f, 6)};
}

std::string PlayDescriptor::Link() const {
    std::string link(kPlayScheme);
    // The fields are written in the order Parse reads them, so parsing the payload after
    // kPlayScheme gives the descriptor back when no field holds the separator.
    const std::string* fields[] = {&kind, &address, &title, &episode, &id, &source, &index};
    for (size_t i = 0; i < 7; ++i) {
        if (i > 0) link += kDescriptorSeparator;
        link += *fields[i];
    }
    return link;
}

EpisodeKey EpisodeKey::Parse(std::string_view payload) {
    const auto f = SplitFields(payload, kEpisodeKeySeparator);
    // A non-numeric or out-of-range id becomes 0.
    return {Int32Or0(FieldAt(f, 0)), FieldAt(f, 1), FieldAt(f, 2), FieldAt(f, 3)};
}

}  // namespace tevano
