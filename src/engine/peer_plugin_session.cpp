/*
 * Adapts a single peer-plugin maker to libtorrent's plugin levels: the session part makes a
 * torrent part for each added torrent, and each torrent part calls the maker for each new peer
 * connection, passing its result on unchanged.
 */
#include "engine/peer_plugin_session.h"

#include <utility>

namespace tevano::engine {

namespace {

struct TorrentPart : lt::torrent_plugin {
    explicit TorrentPart(PeerPluginMaker make) : m_make(std::move(make)) {}
    std::shared_ptr<lt::peer_plugin> new_connection(
        const lt::peer_connection_handle& peer) override {
        return m_make(peer);
    }
    PeerPluginMaker m_make;
};

struct SessionPart : lt::plugin {
    explicit SessionPart(PeerPluginMaker make) : m_make(std::move(make)) {}
    std::shared_ptr<lt::torrent_plugin> new_torrent(const lt::torrent_handle&,
                                                    lt::client_data_t) override {
        // Each torrent part gets its own copy of the maker, so anything the maker captured is
        // copied per torrent.
        return std::make_shared<TorrentPart>(m_make);
    }
    PeerPluginMaker m_make;
};

}  // namespace

std::shared_ptr<lt::plugin> PeerPluginSession(PeerPluginMaker make) {
    return std::make_shared<SessionPart>(std::move(make));
}

}  // namespace tevano::engine
