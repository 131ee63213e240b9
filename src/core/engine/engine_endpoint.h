#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tevano {

// Where the download engine takes its orders: a loopback port and a random token that each
// order carries. The engine writes both into a file only its user may read, beside itself.
struct EngineEndpoint {
    int port = 0;
    std::string token;  // 32 hexadecimal digits
};

// The folder of the engine's own files (its QvodCfg.ini, endpoint, lock and resume records),
// for the engine in engineFolder (ending in "/"): that folder itself, unless it belongs to an
// installed program, which no user may write into; then the user's data folder + "/Qvod/"
// (startup/app_path.h). An engine not known yet ("" or "0") is given back as it is.
std::string EngineDataFolder(const std::string& engineFolder);

// The endpoint file of the engine whose data folder is folder (ending in "/").
std::string EndpointFileOf(const std::string& folder);

// "port token\n".
std::string FormatEngineEndpoint(const EngineEndpoint& endpoint);
std::optional<EngineEndpoint> ParseEngineEndpoint(std::string_view text);

// Reads the endpoint file of the engine in folder; nothing when it is missing or malformed.
std::optional<EngineEndpoint> ReadEngineEndpoint(const std::string& folder);

// Whether two tokens are equal, in a time that does not depend on where they differ.
bool SameToken(std::string_view a, std::string_view b);

}  // namespace tevano
