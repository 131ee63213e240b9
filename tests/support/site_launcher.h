#pragma once

#include <map>
#include <string>
#include <thread>
#include <vector>

// The reference site (tevano-site, the program TEVANO_SITE_BIN names) as a child process on a
// loopback port, stopped with SIGTERM. Requests go over plain sockets, so that a test sends a
// target exactly as written and needs no HTTP library of its own.
class SiteLauncher {
public:
    SiteLauncher() = default;
    ~SiteLauncher();
    SiteLauncher(const SiteLauncher&) = delete;
    SiteLauncher& operator=(const SiteLauncher&) = delete;

    // Starts the site on `dataDir`, on a free port or on `port` again after a stop. False when
    // it did not come up.
    bool Start(const std::string& dataDir, bool testControl = true, int port = 0);
    // Sends SIGTERM and returns the exit status (-1 if it did not exit by itself).
    int Stop();

    struct Reply {
        int status = 0;                              // 0: no reply (no connection, or closed)
        std::map<std::string, std::string> headers;  // names in lower case
        std::string body;
    };
    // One request as raw bytes on a fresh connection, the target sent exactly as given.
    Reply Request(const std::string& method, const std::string& target,
                  const std::string& extraHeaders = "") const;
    Reply Get(const std::string& target, const std::string& extraHeaders = "") const {
        return Request("GET", target, extraHeaders);
    }
    // Bodiless, with no Content-Length unless given, as "curl -X POST" sends it.
    Reply Post(const std::string& target, const std::string& extraHeaders = "") const {
        return Request("POST", target, extraHeaders);
    }

    // The test control: a fault ("path=/h.asp&kind=stall&ms=3000"), clearing faults and log.
    bool Fault(const std::string& query) const { return Post("/test/fault?" + query).status == 200; }
    bool Clear() const { return Post("/test/clear").status == 200; }
    // Request-log lines ("METHOD PATH STATUS MS").
    std::string Log() const { return Get("/test/log").body; }
    // How many log lines have this method and path (and status, unless 0).
    int Logged(const std::string& method, const std::string& path, int status = 0) const;

    // More arguments for the next Start ("--swarm", ...).
    std::vector<std::string> extraArguments;

    std::string Origin() const { return "http://127.0.0.1:" + std::to_string(m_port); }
    std::string Url(const std::string& path) const { return Origin() + path; }
    int port() const { return m_port; }

private:
    int m_pid = -1;
    int m_port = 0;
    int m_stdout = -1;
    std::thread m_drain;
};

// All values of one attribute (href, src) in a page, with HTML entities decoded.
std::vector<std::string> Attributes(const std::string& html, const std::string& name);
