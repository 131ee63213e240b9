#pragma once

#include <libtorrent/span.hpp>

namespace tevano::engine {

// Whether every name in a torrent's info section (its name, each file's path elements, and the
// folder and file names of a v2 file tree) is a safe file name. libtorrent would quietly mend
// a name such as "../x"; metadata that carries one is refused instead.
bool HasOnlySafeNames(lt::span<char const> infoSection);

}  // namespace tevano::engine
