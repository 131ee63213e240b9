/*
 * Splits the update manifest on "====" into elements, strips line breaks from the version element,
 * and decides whether a version offers an update.
 */
#include "core/update/manifest.h"

#include "core/promo/manifest_number.h"

namespace tevano {

namespace {

constexpr std::string_view kSeparator = "====";

}  // namespace

std::optional<std::string> Manifest::Element(size_t i) const {
    if (i >= elements.size()) return std::nullopt;
    return elements[i];
}

std::optional<Manifest> ParseManifest(const std::string& body) {
    if (body.empty() || body.find(kSeparator) == std::string::npos) return std::nullopt;
    Manifest manifest;
    size_t from = 0;
    while (true) {
        const size_t at = body.find(kSeparator, from);
        if (at == std::string::npos) {
            // The text after the last separator is the last element, so n separators give n + 1
            // elements: "a====b====" gives "a", "b" and "".
            manifest.elements.push_back(body.substr(from));
            break;
        }
        manifest.elements.push_back(body.substr(from, at - from));
        from = at + kSeparator.size();
    }
    return manifest;
}

std::string WithoutLineBreaks(std::string text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        // CR LF is dropped as a pair and a bare LF on its own, but a lone CR stays: "1.1\r\n"
        // gives "1.1", while "1.1\r" is kept as it is.
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
            ++i;
            continue;
        }
        if (text[i] == '\n') continue;
        out += text[i];
    }
    return out;
}

bool OffersUpdate(const std::string& latest) {
    if (latest.empty()) return false;
    const std::optional<double> value = ManifestNumber(latest);
    // A latest text whose number is zero offers nothing. One that is no number goes on to the text
    // comparison.
    if (value && *value == 0) return false;
    return latest != kOwnVersion;
}

}  // namespace tevano
