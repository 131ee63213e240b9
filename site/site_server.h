#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace httplib {
class Server;
struct Request;
struct Response;
}  // namespace httplib

namespace tevano::site {

class Catalogue;
class SiteRouter;
class SwarmMetadata;
class LogWriter;
class TestControl;

struct SiteOptions {
    int port = 8731;
    std::filesystem::path data_dir;
    std::string listen = "127.0.0.1";
    bool test_control = false;
    // Whether the media get metadata and series episodes peer-to-peer addresses.
    bool swarm = false;
    // Announce addresses written into the media's metadata.
    std::vector<std::string> trackers;
};

// The HTTP side: binds, routes every request through SiteRouter (and TestControl when on),
// applies faults, streams files with ranges and logs one line per request to stdout.
class SiteServer {
public:
    SiteServer(const SiteOptions& options, const Catalogue& catalogue);
    ~SiteServer();

    // Binds the listening socket; false when the address or port cannot be had.
    bool Bind();
    int Port() const { return m_port; }
    std::string Origin() const;
    // Serves until Stop().
    void Run();
    void Stop();

private:
    void Install();

    SiteOptions m_options;
    const Catalogue& m_catalogue;
    int m_port = 0;
    int m_listen_fd = -1;
    std::unique_ptr<httplib::Server> m_server;
    std::unique_ptr<LogWriter> m_log;
    std::unique_ptr<SwarmMetadata> m_swarm;
    std::unique_ptr<SiteRouter> m_router;
    std::unique_ptr<TestControl> m_control;
    std::function<void(const httplib::Request&, httplib::Response&)> m_handle;
};

}  // namespace tevano::site
