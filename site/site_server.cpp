#include "site_server.h"

#include <dirent.h>
#include <httplib.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <memory>
#include <optional>
#include <thread>
#include <utility>

#include "catalogue.h"
#include "fault_replies.h"
#include "log_writer.h"
#include "site_router.h"
#include "swarm_metadata.h"
#include "test_control.h"
#include "url_text.h"

namespace tevano::site {

namespace {

using Clock = std::chrono::steady_clock;

// Per request, on the worker thread that serves it.
thread_local Clock::time_point t_started;
thread_local bool t_logged = false;
thread_local bool t_raw_reply = false;
thread_local bool t_counted = false;

int PortOf(const sockaddr_storage& address) {
    if (address.ss_family == AF_INET) {
        return ntohs(reinterpret_cast<const sockaddr_in&>(address).sin_port);
    }
    if (address.ss_family == AF_INET6) {
        return ntohs(reinterpret_cast<const sockaddr_in6&>(address).sin6_port);
    }
    return -1;
}

// httplib does not hand out the connection's socket, so find it by its two ports and abort it:
// the client sees the connection close with no reply at all.
void AbortConnection(const httplib::Request& req) {
    DIR* fds = opendir("/proc/self/fd");
    if (!fds) return;
    while (dirent* entry = readdir(fds)) {
        int fd = std::atoi(entry->d_name);
        if (fd <= 2 || fd == dirfd(fds)) continue;
        sockaddr_storage local{}, peer{};
        socklen_t local_size = sizeof local, peer_size = sizeof peer;
        if (getsockname(fd, reinterpret_cast<sockaddr*>(&local), &local_size) != 0) continue;
        if (getpeername(fd, reinterpret_cast<sockaddr*>(&peer), &peer_size) != 0) continue;
        if (PortOf(local) == req.local_port && PortOf(peer) == req.remote_port) {
            linger hard{1, 0};
            setsockopt(fd, SOL_SOCKET, SO_LINGER, &hard, sizeof hard);
            shutdown(fd, SHUT_RDWR);
            break;
        }
    }
    closedir(fds);
}

long ElapsedMs() {
    return static_cast<long>(
        std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - t_started).count());
}

std::string RawPath(const std::string& target) { return target.substr(0, target.find('?')); }

std::string RawQuery(const std::string& target) {
    size_t mark = target.find('?');
    return mark == std::string::npos ? std::string() : target.substr(mark + 1);
}

// Streams bytes from a string or a file, at most kbps KB a second when kbps > 0.
void Send(const httplib::Request& req, httplib::Response& res, const SiteReply& reply, int kbps) {
    // Left unset for 200, httplib answers a range request with 206. Any other answer is whole:
    // httplib would cut a range out of an error page too.
    if (reply.status != 200) {
        res.status = reply.status;
        const_cast<httplib::Request&>(req).ranges.clear();
    }
    if (reply.file.empty() && kbps == 0) {
        res.set_content(reply.body, reply.content_type.c_str());
        return;
    }
    std::shared_ptr<std::ifstream> file;
    std::shared_ptr<const std::string> body;
    size_t size = reply.body.size();
    if (!reply.file.empty()) {
        file = std::make_shared<std::ifstream>(reply.file, std::ios::binary);
        std::error_code ec;
        size = static_cast<size_t>(std::filesystem::file_size(reply.file, ec));
        if (!*file || ec) {
            SiteReply gone = SiteRouter::Error(404, "文件不存在。");
            res.status = gone.status;
            res.set_content(gone.body, gone.content_type.c_str());
            return;
        }
        res.set_header("Accept-Ranges", "bytes");
        // httplib would answer a range past the end with an empty 206.
        for (const auto& [first, last] : req.ranges) {
            if ((first >= 0 && static_cast<size_t>(first) >= size) || (first < 0 && last == 0)) {
                res.status = 416;
                res.set_header("Content-Range", "bytes */" + std::to_string(size));
                const_cast<httplib::Request&>(req).ranges.clear();
                t_raw_reply = true;
                res.set_content("range not satisfiable\n", "text/plain; charset=utf-8");
                return;
            }
        }
    } else {
        body = std::make_shared<const std::string>(reply.body);
    }
    // A tenth of a second's worth per chunk keeps the rate smooth when slowed.
    size_t chunk = kbps > 0 ? std::max<size_t>(1, static_cast<size_t>(kbps) * 1024 / 10) : 65536;
    res.set_content_provider(
        size, reply.content_type,
        [file, body, chunk, kbps](size_t offset, size_t length, httplib::DataSink& sink) {
            size_t n = std::min(length, chunk);
            std::string buffer(n, '\0');
            if (file) {
                file->clear();
                file->seekg(static_cast<std::streamoff>(offset));
                file->read(buffer.data(), static_cast<std::streamsize>(n));
                if (file->gcount() != static_cast<std::streamsize>(n)) return false;
            } else {
                buffer.assign(*body, offset, n);
            }
            if (kbps > 0) std::this_thread::sleep_for(std::chrono::milliseconds(100));
            return sink.write(buffer.data(), buffer.size());
        });
}

// Half of the reply, then nothing for `ms`, then the connection closes: a stalled download.
void SendHanging(httplib::Response& res, const SiteReply& whole, int ms) {
    auto body = std::make_shared<const std::string>(InMemory(whole).body);
    t_raw_reply = true;
    res.status = whole.status;
    res.set_content_provider(
        body->size(), whole.content_type,
        [body, ms](size_t offset, size_t, httplib::DataSink& sink) {
            const size_t half = body->size() / 2;
            if (offset < half) return sink.write(body->data() + offset, half - offset);
            std::this_thread::sleep_for(std::chrono::milliseconds(ms));
            return false;
        });
}

}  // namespace

SiteServer::SiteServer(const SiteOptions& options, const Catalogue& catalogue)
    : m_options(options),
      m_catalogue(catalogue),
      m_server(std::make_unique<httplib::Server>()),
      m_log(std::make_unique<LogWriter>(stdout)) {
    if (m_options.test_control) m_control = std::make_unique<TestControl>();
}

SiteServer::~SiteServer() = default;

bool SiteServer::Bind() {
    Install();
    if (m_options.port == 0) {
        m_port = m_server->bind_to_any_port(m_options.listen);
        if (m_port <= 0) return false;
    } else {
        if (!m_server->bind_to_port(m_options.listen, m_options.port)) return false;
        m_port = m_options.port;
    }
    // httplib listens with a backlog of 5; nine browser panes and a player opening connections
    // at once overflow that, and a dropped connection attempt is retried only after a second.
    if (m_listen_fd >= 0) ::listen(m_listen_fd, SOMAXCONN);
    // Media addresses follow the listening address; on a wildcard address the Host header.
    bool wildcard = m_options.listen == "0.0.0.0" || m_options.listen == "::";
    // Made at the first start, and again for media added or changed since.
    if (m_options.swarm) {
        m_swarm = std::make_unique<SwarmMetadata>(
            SwarmMetadata::Make(m_options.data_dir / "media", m_options.trackers));
    }
    m_router = std::make_unique<SiteRouter>(m_catalogue, m_options.data_dir,
                                            wildcard ? std::string() : Origin(), m_swarm.get());
    return true;
}

std::string SiteServer::Origin() const {
    bool v6 = m_options.listen.find(':') != std::string::npos;
    return "http://" + (v6 ? "[" + m_options.listen + "]" : m_options.listen) + ":" +
           std::to_string(m_port);
}

void SiteServer::Install() {
    httplib::Server& svr = *m_server;
    // Threads are cheap here and stalled or streaming requests must not starve the others.
    svr.new_task_queue = [] { return new httplib::ThreadPool(96); };
    svr.set_keep_alive_max_count(100000);
    svr.set_keep_alive_timeout(5);
    // httplib writes the head and the body of a reply separately; with Nagle on, the body
    // waits for the client's delayed ACK (40 ms on Linux) on every kept-alive request. Set on
    // the listening socket, the option is inherited by every accepted one.
    svr.set_socket_options([this](int sock) {
        int on = 1;
        setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
        setsockopt(sock, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
        m_listen_fd = sock;
    });
    svr.set_payload_max_length(64 * 1024);

    svr.set_pre_routing_handler([this](const httplib::Request& req, httplib::Response& res) {
        t_started = Clock::now();
        t_logged = false;
        t_raw_reply = false;
        t_counted = m_control && req.target.find("/test/") != 0;
        if (t_counted) m_control->RequestStarted();
        // A bodiless POST (curl -X POST) carries no length; httplib would wait for the body
        // until its read timeout. There is nothing to read, so answer it here.
        if (req.method == "POST" && !req.has_header("Content-Length") &&
            !req.has_header("Transfer-Encoding")) {
            m_handle(req, res);
            return httplib::Server::HandlerResponse::Handled;
        }
        return httplib::Server::HandlerResponse::Unhandled;
    });

    m_handle = [this](const httplib::Request& req, httplib::Response& res) {
        std::string raw_path = RawPath(req.target);
        auto path = NormalizePath(raw_path);
        if (m_control && path && path->rfind("/test/", 0) == 0) {
            t_logged = true;  // the control's own requests stay out of the log
            t_raw_reply = true;
            Send(req, res, m_control->Handle(req.method, *path, RawQuery(req.target)), 0);
            return;
        }
        int kbps = 0;
        std::optional<Fault> after;  // faults that change the normal answer
        if (m_control && path) {
            if (auto fault = m_control->FaultFor(*path)) {
                switch (fault->kind) {
                    case Fault::Kind::Reset: {
                        // Logged before the connection goes, so that a client that sees it
                        // close finds the line in the log.
                        std::string line =
                            req.method + " " + req.target + " 0 " + std::to_string(ElapsedMs());
                        if (std::exchange(t_counted, false)) m_control->RequestLogged(line);
                        t_logged = true;
                        m_log->Add(line);
                        AbortConnection(req);
                        return;
                    }
                    case Fault::Kind::Stall:
                        std::this_thread::sleep_for(std::chrono::milliseconds(fault->ms));
                        break;
                    case Fault::Kind::Status:
                    case Fault::Kind::Body: {
                        SiteReply reply;
                        reply.status = fault->kind == Fault::Kind::Status ? fault->code : 200;
                        reply.content_type = "text/plain; charset=utf-8";
                        reply.body = fault->body;
                        t_raw_reply = true;
                        Send(req, res, reply, 0);
                        return;
                    }
                    case Fault::Kind::Slow:
                        kbps = fault->kbps;
                        break;
                    case Fault::Kind::Tamper:
                    case Fault::Kind::Hang:
                        after = fault;
                        break;
                }
            }
        }
        SiteRequest request{req.method, req.target, req.get_header_value("Host")};
        SiteReply reply;
        try {
            reply = m_router->Handle(request);
        } catch (const std::exception& error) {
            std::fprintf(stderr, "tevano-site: %s: %s\n", req.target.c_str(), error.what());
            reply = SiteRouter::Error(500, "服务器内部错误。");
        }
        if (after && after->kind == Fault::Kind::Tamper) reply = Tampered(std::move(reply));
        if (after && after->kind == Fault::Kind::Hang) return SendHanging(res, reply, after->ms);
        Send(req, res, reply, kbps);
    };
    svr.Get(".*", m_handle);
    svr.Post(".*", m_handle);

    // httplib's own refusals (bad request line, URI too long, ...) get a page too.
    svr.set_error_handler(
        httplib::Server::HandlerWithResponse([](const httplib::Request&, httplib::Response& res) {
            if (t_raw_reply || !res.body.empty() || res.content_length_ > 0) {
                return httplib::Server::HandlerResponse::Unhandled;
            }
            SiteReply page = SiteRouter::Error(res.status, "请求无效。");
            res.set_content(page.body, page.content_type.c_str());
            return httplib::Server::HandlerResponse::Handled;
        }));

    svr.set_logger([this](const httplib::Request& req, const httplib::Response& res) {
        if (std::exchange(t_logged, true)) return;
        std::string line = req.method + " " + (req.target.empty() ? req.path : req.target) + " " +
                           std::to_string(res.status) + " " + std::to_string(ElapsedMs());
        if (std::exchange(t_counted, false)) m_control->RequestLogged(line);
        m_log->Add(line);
    });
}

void SiteServer::Run() {
    m_server->listen_after_bind();
    m_log->Flush();
}

void SiteServer::Stop() { m_server->stop(); }

}  // namespace tevano::site
