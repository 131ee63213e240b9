#pragma once

#include <optional>
#include <string>

#include "core/engine/swarm_address.h"

namespace tevano::engine {

// The metadata the site keeps beside a web seed (its address + ".torrent"), from the first seed
// that answers; nothing when none does. Only plain http seeds are asked; the session checks
// that the metadata belongs to the item.
std::optional<std::string> FetchMetadata(const SwarmAddress& item);

}  // namespace tevano::engine
