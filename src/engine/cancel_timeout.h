#pragma once

#include <libtorrent/extensions.hpp>
#include <memory>

namespace tevano::engine {

// A session plugin for peers that drop a cancelled request without a word. A peer that speaks
// the fast extension owes either the block or a refusal, and the session keeps the request in
// the peer's queue until one comes; some clients (Transmission 3) send neither, so a seek,
// which cancels what was asked for before, leaves the queue full for good and a stream fed by
// such a peer stalled. A cancelled block that got no answer within a second is asked for
// again: its arrival clears the request, as if it had never been cancelled.
std::shared_ptr<lt::plugin> CancelTimeoutPlugin();

}  // namespace tevano::engine
