#pragma once

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>

#include <httplib.h>
#include <libtorrent/create_torrent.hpp>
#include <libtorrent/torrent_info.hpp>

#include "core/engine/engine_endpoint.h"
#include "core/engine/swarm_address.h"
#include "site_launcher.h"
#include "temp_folder.h"
#include "test_media.h"

// The download engine (TEVANO_ENGINE_BIN) copied into a program folder of its own
// (<root>/Qvod/), downloading into <root>/downloads/, started and stopped as a child process,
// and asked over its control endpoint.
class EngineRig {
public:
    // iniExtra: more lines of the engine's section (trackers=..., listen=...).
    explicit EngineRig(const std::string& root, const std::string& iniExtra = "")
        : m_folder(root + "/Qvod/"), m_downloads(root + "/downloads/") {
        std::filesystem::create_directories(m_folder);
        std::filesystem::copy_file(TEVANO_ENGINE_BIN, m_folder + "QvodTerminal.exe",
                                   std::filesystem::copy_options::overwrite_existing);
        std::ofstream(m_folder + "QvodCfg.ini")
            << "[NBQVODTERMINAL]\r\ndefaultsavepath=" << m_downloads
            << "\r\ndiscovery=0\r\nlisten=127.0.0.1:0\r\n" << iniExtra;
    }
    ~EngineRig() {
        if (m_pid > 0) {
            ::kill(m_pid, SIGKILL);
            ::waitpid(m_pid, nullptr, 0);
        }
    }
    EngineRig(const EngineRig&) = delete;
    EngineRig& operator=(const EngineRig&) = delete;

    // Starts the engine and waits for its endpoint file.
    bool Start() {
        std::filesystem::remove(tevano::EndpointFileOf(m_folder));
        m_pid = ::fork();
        if (m_pid == 0) {
            const std::string exe = m_folder + "QvodTerminal.exe";
            ::execl(exe.c_str(), exe.c_str(), static_cast<char*>(nullptr));
            ::_exit(127);
        }
        for (int i = 0; i < 500; ++i) {
            if (auto e = tevano::ReadEngineEndpoint(m_folder)) {
                m_endpoint = *e;
                return true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return false;
    }
    // SIGTERM; the exit status, or -1 when it did not end within the time.
    int Stop(int seconds = 15) {
        ::kill(m_pid, SIGTERM);
        for (int i = 0; i < seconds * 100; ++i) {
            int status = 0;
            if (::waitpid(m_pid, &status, WNOHANG) == m_pid) {
                m_pid = -1;
                return WIFEXITED(status) ? WEXITSTATUS(status) : 128;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return -1;
    }

    httplib::Client Client(int readSeconds = 30) const {
        httplib::Client c("127.0.0.1", m_endpoint.port);
        c.set_read_timeout(readSeconds);
        return c;
    }
    std::string Query(const std::string& path) const {
        return path + (path.find('?') == std::string::npos ? "?" : "&") +
               "token=" + m_endpoint.token;
    }
    // The engine's answer to /add; "" on failure.
    std::string Add(const std::string& address) const {
        auto res = Client().Get(Query("/add?address=" + httplib::detail::encode_query_param(address)));
        return res && res->status == 200 ? res->body : "";
    }
    // "<thousandths> <KB/s> <state>"; "" on failure.
    std::string Status(const std::string& hash) const {
        auto res = Client().Get(Query("/status?hash=" + hash));
        return res && res->status == 200 ? res->body : "";
    }
    std::string State(const std::string& hash) const {
        std::istringstream in(Status(hash));
        std::string held, rate, state;
        in >> held >> rate >> state;
        std::getline(in, rate);
        return state + rate;
    }
    // Waits until the item's state is the given one.
    bool WaitForState(const std::string& hash, const std::string& state, int seconds = 60) const {
        for (int i = 0; i < seconds * 10; ++i) {
            if (State(hash) == state) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        return false;
    }
    std::string StreamPath(const std::string& hash) const { return Query("/stream?hash=" + hash); }

    const std::string& folder() const { return m_folder; }
    const std::string& downloads() const { return m_downloads; }
    const tevano::EngineEndpoint& endpoint() const { return m_endpoint; }
    pid_t pid() const { return m_pid; }

private:
    std::string m_folder;
    std::string m_downloads;
    tevano::EngineEndpoint m_endpoint;
    pid_t m_pid = -1;
};

// Metadata of one file (v1, 16 KiB pieces), with trackers when given; its bytes and info-hash.
struct Metadata {
    std::string bytes;
    std::string infoHash;
};
inline Metadata MakeMetadata(const std::string& file, const std::vector<std::string>& trackers = {}) {
    lt::file_storage files;
    lt::add_files(files, file);
    lt::create_torrent t(files, 16 * 1024, lt::create_torrent::v1_only);
    for (const std::string& tracker : trackers) t.add_tracker(tracker);
    lt::set_piece_hashes(t, std::filesystem::path(file).parent_path().string());
    const std::vector<char> buffer = t.generate_buf();
    Metadata m;
    m.bytes.assign(buffer.begin(), buffer.end());
    const lt::torrent_info info(buffer, lt::from_span);
    std::ostringstream hex;
    hex << info.info_hashes().v1;
    m.infoHash = hex.str();
    return m;
}

// The sample clip in the site's media folder, with its metadata beside it as the site keeps it.
struct SeededSite {
    SeededSite() {
        std::filesystem::create_directories(dir.File("site/media"));
        clip = ClipIn(QString::fromStdString(dir.File("site/media"))).toStdString();
        bytes = ReadFile(clip);
        metadata = MakeMetadata(clip);
        dir.Write("site/media/clip.webm.torrent", metadata.bytes);
    }
    bool Start() { return site.Start(dir.File("site")); }
    std::string Address(const std::vector<std::string>& seeds) const {
        tevano::SwarmAddress a{bytes.size(), metadata.infoHash, "clip.webm", seeds};
        return tevano::FormatSwarmAddress(a);
    }

    TempFolder dir;
    std::string clip;
    std::string bytes;
    Metadata metadata;
    SiteLauncher site;
};

