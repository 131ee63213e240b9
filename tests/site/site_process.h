#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <thread>
#include <vector>

// A tevano-site started on a free loopback port in a temporary data folder whose media/ is the
// shared sample media, stopped with SIGTERM.
class SiteProcess {
public:
    explicit SiteProcess(bool test_control = true);
    // Started again on the data folder of an earlier, stopped run (which keeps the folder).
    explicit SiteProcess(SiteProcess& earlier);
    ~SiteProcess();

    struct Reply {
        int status = 0;                              // 0: the connection closed without a reply
        std::map<std::string, std::string> headers;  // names in lower case
        std::string body;
    };

    // One request as raw bytes on a fresh connection, the target sent exactly as given.
    Reply Request(const std::string& method, const std::string& target,
                  const std::string& extra_headers = "") const;
    Reply Get(const std::string& target, const std::string& extra_headers = "") const {
        return Request("GET", target, extra_headers);
    }
    // Bodiless, with no Content-Length unless given, as "curl -X POST" sends it.
    Reply Post(const std::string& target, const std::string& extra_headers = "") const {
        return Request("POST", target, extra_headers);
    }

    std::string Origin() const { return "http://127.0.0.1:" + std::to_string(m_port); }
    const std::filesystem::path& DataDir() const { return m_dir; }
    // Sends SIGTERM and returns the exit status (-1 if it did not exit by itself).
    int Stop();

private:
    void Start(bool test_control);

    std::filesystem::path m_dir;
    bool m_owns_dir = true;
    int m_pid = -1;
    int m_port = 0;
    int m_stdout = -1;
    std::thread m_drain;
};

// All values of one attribute (href, src) in a page, with HTML entities decoded.
std::vector<std::string> Attributes(const std::string& html, const std::string& name);
