/*
 * Answers the engine's loopback http orders; the pre-routing handler checks the token first and
 * answers 403 before any route runs. /add and /stream parse an item address and hand it to the
 * SwarmSession, /status waits on the session for a changed state, and /stream's content provider
 * pulls bytes through the session's Read, which waits until the needed pieces are held. Bind must
 * come before Listen, and Stop, called from another thread, ends Listen.
 */
#include "engine/control_server.h"

#include <algorithm>
#include <chrono>

#include "core/engine/engine_endpoint.h"
#include "core/engine/engine_status.h"
#include "core/engine/swarm_address.h"

namespace tevano::engine {

namespace {

// wait=5000 becomes 2000 and wait=-3 becomes 0.
constexpr long kMaxWaitMs = 2000;

}  // namespace

ControlServer::ControlServer(SwarmSession& session, std::string token)
    : m_session(session), m_token(std::move(token)) {
    // Sixteen worker threads: each open stream and each waiting status request holds one while it
    // blocks.
    m_server.new_task_queue = [] { return new httplib::ThreadPool(16); };
    // An answer's head and body go out as separate writes: held back until the first is
    // acknowledged, and the player acknowledges late, the body would wait some 40 ms.
    m_server.set_tcp_nodelay(true);
    m_server.set_pre_routing_handler([this](const httplib::Request& req, httplib::Response& res) {
        // Unhandled lets routing go on to the matching route; any other request ends here with 403
        // and no body.
        if (SameToken(req.get_param_value("token"), m_token)) {
            return httplib::Server::HandlerResponse::Unhandled;
        }
        res.status = 403;
        return httplib::Server::HandlerResponse::Handled;
    });
    m_server.Get("/add", [this](const httplib::Request& req, httplib::Response& res) {
        const auto item = ParseSwarmAddress(req.get_param_value("address"));
        if (!item) {
            res.status = 400;
            res.set_content("malformed address\n", "text/plain");
            return;
        }
        m_session.Add(*item);
        // Answers the info-hash even when the item was known already, as Add then returns early.
        res.set_content(item->infoHash + "\n", "text/plain");
    });
    m_server.Get("/status", [this](const httplib::Request& req, httplib::Response& res) {
        // A watcher's wait is held short of its own time-out.
        long wait = 0;
        // A missing or non-numeric wait makes stol throw, leaving wait at 0 so the status is
        // answered at once.
        try {
            wait = std::clamp(std::stol(req.get_param_value("wait")), 0L, kMaxWaitMs);
        } catch (const std::exception&) {
        }
        const auto status =
            m_session.Status(req.get_param_value("hash"), req.get_param_value("unlike"),
                             std::chrono::milliseconds(wait));
        if (!status) {
            res.status = 404;
            return;
        }
        res.set_content(tevano::FormatEngineItemStatus(*status), "text/plain");
    });
    m_server.Get("/stream", [this](const httplib::Request& req, httplib::Response& res) {
        const std::string hash = req.get_param_value("hash");
        // The player may open the stream before its add arrives: the stream names the item.
        if (!m_session.Size(hash)) {
            const auto item = ParseSwarmAddress(req.get_param_value("address"));
            if (item && item->infoHash == hash) m_session.Add(*item);
        }
        const auto size = m_session.Size(hash);
        if (!size) {
            res.status = 404;
            return;
        }
        // httplib calls the provider with the range still to send; returning false ends the
        // response.
        res.set_content_provider(
            static_cast<size_t>(*size), "application/octet-stream",
            [this, hash](size_t offset, size_t length, httplib::DataSink& sink) {
                // The wait for pieces ends once the client's socket is no longer writable, as when
                // the player closes the connection.
                const auto bytes =
                    m_session.Read(hash, offset, length, [&sink] { return sink.is_writable(); });
                // Nothing (refused, storage error, reads closed) or an empty read ends the
                // response.
                if (!bytes || bytes->empty()) return false;
                // Read hands back at most 256 KiB, so a longer range takes several calls, each
                // going on from where the last write ended.
                return sink.write(bytes->data(), bytes->size());
            });
    });
}

int ControlServer::Bind() {
    // Loopback only; a failed bind gives a negative port, turned into 0.
    const int port = m_server.bind_to_any_port("127.0.0.1");
    return port > 0 ? port : 0;
}

void ControlServer::Listen() { m_server.listen_after_bind(); }

void ControlServer::Stop() { m_server.stop(); }

}  // namespace tevano::engine
