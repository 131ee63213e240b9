#pragma once

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <httplib.h>
#include <libtorrent/create_torrent.hpp>
#include <libtorrent/torrent_info.hpp>

#include "core/engine/engine_endpoint.h"
#include "core/engine/engine_status.h"
#include "core/engine/swarm_address.h"
#include "site_launcher.h"
#include "temp_folder.h"
#include "test_media.h"

// A helper program started as a child (opentracker, a third-party client), killed at the end.
class ChildProgram {
public:
    explicit ChildProgram(std::vector<std::string> args, const std::string& folder = "") {
        m_pid = ::fork();
        if (m_pid == 0) {
            if (!folder.empty() && ::chdir(folder.c_str()) != 0) ::_exit(126);
            const int null = ::open("/dev/null", O_WRONLY);
            ::dup2(null, 1);
            ::dup2(null, 2);
            std::vector<char*> argv;
            for (std::string& a : args) argv.push_back(a.data());
            argv.push_back(nullptr);
            ::execvp(argv[0], argv.data());
            ::_exit(127);
        }
    }
    ~ChildProgram() {
        ::kill(m_pid, SIGKILL);
        ::waitpid(m_pid, nullptr, 0);
    }
    ChildProgram(const ChildProgram&) = delete;
    ChildProgram& operator=(const ChildProgram&) = delete;
    void Signal(int signal) const { ::kill(m_pid, signal); }

private:
    pid_t m_pid = -1;
};

// A port free on loopback a moment ago.
inline int FreePort() {
    const int s = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof a;
    ::bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a);
    ::getsockname(s, reinterpret_cast<sockaddr*>(&a), &length);
    ::close(s);
    return ntohs(a.sin_port);
}

// opentracker on loopback, so that engines and clients find each other. Debian's tracker
// serves only the info-hashes of its whitelist.
struct Tracker {
    Tracker()
        : port(FreePort()),
          whitelist(Prepared(folder)),
          // It reads its whitelist inside its folder: as root it changes root into the folder
          // and runs as nobody, as anyone else it only changes into it; a relative name serves both.
          program({"opentracker", "-i", "127.0.0.1", "-p", std::to_string(port), "-P",
                   std::to_string(port), "-d", folder.path(), "-w", "whitelist"}) {
        for (int i = 0; i < 200 && !Answers(); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    }
    static std::string Prepared(const TempFolder& folder) {
        folder.Write("whitelist", "");
        std::filesystem::permissions(folder.path(), std::filesystem::perms::owner_all |
                                                        std::filesystem::perms::others_read |
                                                        std::filesystem::perms::others_exec);
        return folder.File("whitelist");
    }
    // Serves these info-hashes too.
    void Allow(const std::string& infoHash) {
        std::ofstream(whitelist, std::ios::app) << infoHash << "\n";
        program.Signal(SIGHUP);
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
    bool Answers() const {
        httplib::Client c("127.0.0.1", port);
        c.set_connection_timeout(1);
        return static_cast<bool>(c.Get("/stats"));
    }
    std::string Announce() const { return "http://127.0.0.1:" + std::to_string(port) + "/announce"; }
    // How many seeders of the info-hash the tracker knows of.
    int Seeders(const std::string& infoHash) const {
        std::string escaped;
        for (size_t i = 0; i + 1 < infoHash.size(); i += 2) escaped += "%" + infoHash.substr(i, 2);
        httplib::Client c("127.0.0.1", port);
        const auto res = c.Get("/scrape?info_hash=" + escaped);
        if (!res) return 0;
        const size_t at = res->body.find("8:completei");
        return at == std::string::npos ? 0 : std::atoi(res->body.c_str() + at + 11);
    }

    TempFolder folder;
    int port;
    std::string whitelist;
    ChildProgram program;
};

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
    // The item's state word(s); with unlike, once it differs from that or a second passed.
    std::string State(const std::string& hash, const std::string& unlike = "") const {
        const std::string wait =
            unlike.empty() ? "" : "&unlike=" + httplib::detail::encode_query_param(unlike) + "&wait=1000";
        auto res = Client().Get(Query("/status?hash=" + hash + wait));
        return res && res->status == 200 ? tevano::ParseEngineItemStatus(res->body).state : "";
    }
    // Waits until the item's state is the given one, learning of each change as it happens.
    bool WaitForState(const std::string& hash, const std::string& state, int seconds = 60) const {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
        for (std::string now = State(hash); now != state; now = State(hash, now)) {
            if (std::chrono::steady_clock::now() > until) return false;
            // An item the engine does not know of yet is asked about again a little later.
            if (now.empty()) std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        return true;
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

// Metadata of one file (v1, 16 KiB pieces unless given), with trackers when given; its bytes and
// info-hash.
struct Metadata {
    std::string bytes;
    std::string infoHash;
};
inline Metadata MakeMetadata(const std::string& file, const std::vector<std::string>& trackers = {},
                             int pieceSize = 16 * 1024) {
    lt::file_storage files;
    lt::add_files(files, file);
    lt::create_torrent t(files, pieceSize, lt::create_torrent::v1_only);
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

