#include "core/engine/engine_endpoint.h"

#include <charconv>

#include "core/files/text_file.h"

namespace tevano {

std::string EndpointFileOf(const std::string& folder) { return folder + "QvodTerminal.ctl"; }

std::string FormatEngineEndpoint(const EngineEndpoint& endpoint) {
    return std::to_string(endpoint.port) + " " + endpoint.token + "\n";
}

std::optional<EngineEndpoint> ParseEngineEndpoint(std::string_view text) {
    const size_t space = text.find(' ');
    if (space == std::string_view::npos) return std::nullopt;
    EngineEndpoint endpoint;
    const auto [end, error] = std::from_chars(text.data(), text.data() + space, endpoint.port);
    if (error != std::errc() || end != text.data() + space || endpoint.port <= 0 ||
        endpoint.port > 65535) {
        return std::nullopt;
    }
    std::string_view token = text.substr(space + 1);
    while (!token.empty() && (token.back() == '\n' || token.back() == '\r')) token.remove_suffix(1);
    if (token.size() != 32) return std::nullopt;
    for (char c : token) {
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return std::nullopt;
    }
    endpoint.token = std::string(token);
    return endpoint;
}

std::optional<EngineEndpoint> ReadEngineEndpoint(const std::string& folder) {
    const std::optional<std::string> text = ReadFileBytes(EndpointFileOf(folder));
    if (!text) return std::nullopt;
    return ParseEngineEndpoint(*text);
}

bool SameToken(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    unsigned char diff = 0;
    for (size_t i = 0; i < a.size(); ++i) diff |= static_cast<unsigned char>(a[i] ^ b[i]);
    return diff == 0;
}

}  // namespace tevano
