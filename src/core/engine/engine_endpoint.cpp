/*
 * Finds the folder holding the engine's endpoint file, and writes, reads and checks the one-line
 * port and token that file holds.
 */
#include "core/engine/engine_endpoint.h"

#include <charconv>
#include <cstdlib>
#include <filesystem>

#include "core/files/text_file.h"
#include "core/startup/app_path.h"

namespace tevano {

std::string EngineDataFolder(const std::string& engineFolder) {
    // An engine not known yet has no data folder of its own.
    if (engineFolder.empty() || engineFolder == "0") return engineFolder;
    // Example: "/opt/t/engine/" ends in an empty element, so two parent_path calls give "/opt/t",
    // where the marker is looked for. A missing marker or a failed check keeps the engine folder
    // itself.
    const std::filesystem::path program =
        std::filesystem::path(engineFolder).parent_path().parent_path();
    std::error_code error;
    if (!std::filesystem::exists(program / kInstalledMarker, error)) return engineFolder;
    const char* xdg = std::getenv("XDG_DATA_HOME");
    const char* home = std::getenv("HOME");
    // Unset variables are passed as empty strings. The result ends in a slash, so EndpointFileOf
    // can append the file name.
    return ResolveAppPath("", false, xdg ? xdg : "", home ? home : "") + "/Qvod/";
}

std::string EndpointFileOf(const std::string& folder) { return folder + "QvodTerminal.ctl"; }

std::string FormatEngineEndpoint(const EngineEndpoint& endpoint) {
    // Example: port 8080 and a token give "8080 <token>\n", the form ParseEngineEndpoint reads
    // back.
    return std::to_string(endpoint.port) + " " + endpoint.token + "\n";
}

std::optional<EngineEndpoint> ParseEngineEndpoint(std::string_view text) {
    const size_t space = text.find(' ');
    if (space == std::string_view::npos) return std::nullopt;
    EngineEndpoint endpoint;
    // from_chars takes no leading space or plus sign and must stop exactly at the space; the port
    // must be 1 through 65535.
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
    // Every byte is compared whatever the first difference is, so the time taken depends only on
    // the length.
    for (size_t i = 0; i < a.size(); ++i) diff |= static_cast<unsigned char>(a[i] ^ b[i]);
    return diff == 0;
}

}  // namespace tevano
