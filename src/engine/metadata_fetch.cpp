/*
 * Tries the item's web seeds in order, only those starting with plain http, and returns the body
 * of the first 200 answer for the seed's path plus ".torrent" that stayed within the size cap.
 */
#include "engine/metadata_fetch.h"

#include <httplib.h>

namespace tevano::engine {

namespace {

// No real item's metadata comes near this.
constexpr size_t kMaxMetadata = 8 << 20;

}  // namespace

std::optional<std::string> FetchMetadata(const SwarmAddress& item) {
    for (const std::string& seed : item.webSeeds) {
        if (seed.rfind("http://", 0) != 0) continue;
        const size_t slash = seed.find('/', 7);
        if (slash == std::string::npos) continue;
        httplib::Client client(seed.substr(0, slash));
        client.set_connection_timeout(5);
        client.set_read_timeout(10);
        std::string body;
        bool tooLarge = false;
        const auto res = client.Get(seed.substr(slash) + ".torrent",
                                    [&](const char* data, size_t length) {
                                        body.append(data, length);
                                        tooLarge = body.size() > kMaxMetadata;
                                        // Returning false stops the transfer once the body passes
                                        // 8 MiB; tooLarge then skips this seed.
                                        return !tooLarge;
                                    });
        if (res && res->status == 200 && !tooLarge) return body;
    }
    return std::nullopt;
}

}  // namespace tevano::engine
