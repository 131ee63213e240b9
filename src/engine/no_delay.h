#pragma once

#include <libtorrent/extensions.hpp>
#include <memory>

namespace tevano::engine {

// A session plugin that sends every peer's small messages (handshakes, requests, the last bytes
// of a piece) at once: held back until the last one is acknowledged, as TCP does by default,
// they wait for the other side's delayed acknowledgement, some 40 ms, which stalls a download's
// start and its request round trips.
std::shared_ptr<lt::plugin> NoDelayPlugin();

}  // namespace tevano::engine
