/*
 * Follows each cancel the session sends to a bittorrent peer and forgets it once a block or a
 * refusal for the same request arrives. The once-a-second tick sends a fresh request for each
 * cancel still unanswered after a second, written straight to the connection, and drops its
 * record. Records live in one vector per peer connection, filled by sent_cancel and emptied by
 * Answered and tick.
 */
#include "engine/cancel_timeout.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <vector>

#include <libtorrent/peer_request.hpp>

#include "engine/peer_plugin_session.h"

namespace tevano::engine {

namespace {

using Clock = std::chrono::steady_clock;
// A cancel is due at the first tick that falls a full second after it was sent, so with ticks a
// second apart it waits between one and about two seconds.
constexpr auto kAnswerTime = std::chrono::seconds(1);
constexpr char kRequestMessage = 6;

struct Cancel {
    lt::peer_request request;
    Clock::time_point sent;
};

// Big-endian: the low byte goes to out[3] and the high byte to out[0], so 13 becomes 00 00 00 0d.
void PutUint32(char* out, uint32_t value) {
    for (int i = 3; i >= 0; --i, value >>= 8) out[i] = static_cast<char>(value & 0xff);
}

struct PeerPart : lt::peer_plugin {
    explicit PeerPart(lt::peer_connection_handle peer) : m_peer(std::move(peer)) {}

    // A request cancelled twice gets two records; one answer removes both, as Answered removes
    // every match.
    void sent_cancel(const lt::peer_request& request) override {
        m_cancels.push_back({request, Clock::now()});
    }
    // Returning false leaves the block, and below the refusal, to the session's own handling; the
    // plugin only watches.
    bool on_piece(const lt::peer_request& piece, lt::span<const char>) override {
        Answered(piece);
        return false;
    }
    bool on_reject(const lt::peer_request& request) override {
        Answered(request);
        return false;
    }

    // Once a second, on the session's thread.
    void tick() override {
        const auto due = Clock::now() - kAnswerTime;
        for (auto it = m_cancels.begin(); it != m_cancels.end();) {
            // Younger than a second: kept for a later tick.
            if (it->sent > due) {
                ++it;
                continue;
            }
            // Each overdue cancel is asked for once and its record dropped, so a later block or
            // refusal for it finds nothing to remove.
            AskAgain(it->request);
            it = m_cancels.erase(it);
        }
    }

private:
    void Answered(const lt::peer_request& r) {
        m_cancels.erase(std::remove_if(m_cancels.begin(), m_cancels.end(),
                                       [&r](const Cancel& c) { return c.request == r; }),
                        m_cancels.end());
    }
    void AskAgain(const lt::peer_request& r) {
        // length, id, piece, offset, length: the wire's request message
        std::array<char, 17> message{};
        // The length prefix 13 counts the id byte and the three four-byte fields; with the prefix
        // itself that makes 17 bytes.
        PutUint32(message.data(), 13);
        message[4] = kRequestMessage;
        PutUint32(message.data() + 5, static_cast<uint32_t>(static_cast<int>(r.piece)));
        PutUint32(message.data() + 9, static_cast<uint32_t>(r.start));
        PutUint32(message.data() + 13, static_cast<uint32_t>(r.length));
        m_peer.send_buffer(message.data(), static_cast<int>(message.size()));
    }

    lt::peer_connection_handle m_peer;
    std::vector<Cancel> m_cancels;
};

}  // namespace

std::shared_ptr<lt::plugin> CancelTimeoutPlugin() {
    return PeerPluginSession([](const lt::peer_connection_handle& peer) {
        // Web seeds have no such messages.
        return peer.type() == lt::connection_type::bittorrent ? std::make_shared<PeerPart>(peer)
                                                              : nullptr;
    });
}

}  // namespace tevano::engine
