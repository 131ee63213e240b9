#include "engine/no_delay.h"

#include <libtorrent/peer_connection.hpp>
#include <libtorrent/peer_connection_handle.hpp>

namespace tevano::engine {

namespace {

void SendAtOnce(const lt::peer_connection_handle& peer) {
    const std::shared_ptr<lt::peer_connection> connection = peer.native_handle();
    if (!connection) return;
    // Not every kind of socket has the option (uTP); those keep their own way.
    lt::error_code ignored;
    connection->get_socket().set_option(boost::asio::ip::tcp::no_delay(true), ignored);
}

struct PeerPart : lt::peer_plugin {
    explicit PeerPart(lt::peer_connection_handle peer) : m_peer(std::move(peer)) {}
    // An outgoing connection's socket is open only once it connected.
    bool on_handshake(lt::span<char const>) override {
        SendAtOnce(m_peer);
        return true;
    }
    lt::peer_connection_handle m_peer;
};

struct TorrentPart : lt::torrent_plugin {
    std::shared_ptr<lt::peer_plugin> new_connection(
        const lt::peer_connection_handle& peer) override {
        SendAtOnce(peer);  // an incoming connection is open already
        return std::make_shared<PeerPart>(peer);
    }
};

struct SessionPart : lt::plugin {
    std::shared_ptr<lt::torrent_plugin> new_torrent(const lt::torrent_handle&,
                                                    lt::client_data_t) override {
        return std::make_shared<TorrentPart>();
    }
};

}  // namespace

std::shared_ptr<lt::plugin> NoDelayPlugin() { return std::make_shared<SessionPart>(); }

}  // namespace tevano::engine
