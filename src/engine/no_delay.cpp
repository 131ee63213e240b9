#include "engine/no_delay.h"

#include <libtorrent/peer_connection.hpp>
#include <libtorrent/peer_connection_handle.hpp>

#include "engine/peer_plugin_session.h"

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
    // An incoming connection is open already.
    explicit PeerPart(lt::peer_connection_handle peer) : m_peer(std::move(peer)) {
        SendAtOnce(m_peer);
    }
    // An outgoing connection's socket is open only once it connected.
    bool on_handshake(lt::span<char const>) override {
        SendAtOnce(m_peer);
        return true;
    }
    lt::peer_connection_handle m_peer;
};

}  // namespace

std::shared_ptr<lt::plugin> NoDelayPlugin() {
    return PeerPluginSession(
        [](const lt::peer_connection_handle& peer) { return std::make_shared<PeerPart>(peer); });
}

}  // namespace tevano::engine
