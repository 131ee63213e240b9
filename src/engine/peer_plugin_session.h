#pragma once

#include <functional>
#include <libtorrent/extensions.hpp>
#include <libtorrent/peer_connection_handle.hpp>
#include <memory>

namespace tevano::engine {

// Makes the plugin of one peer connection, or nullptr to leave the connection alone.
using PeerPluginMaker =
    std::function<std::shared_ptr<lt::peer_plugin>(const lt::peer_connection_handle&)>;

// A session plugin that gives every peer connection of every item what `make` makes.
std::shared_ptr<lt::plugin> PeerPluginSession(PeerPluginMaker make);

}  // namespace tevano::engine
