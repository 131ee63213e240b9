/*
 * Runs the site binary as a child process on a temporary data folder and talks HTTP to it over
 * loopback. The constructor makes the folder and links its media/ to the sample media. Start forks
 * and execs the binary with port 0, reads the first output line to learn the chosen port, then
 * drains the rest of stdout on a thread. Request opens one connection per call with Connection:
 * close and parses the status, lower-cased headers and body. Stop sends SIGTERM, reaps the child
 * and joins the drain thread; the destructor removes the folder only while this object owns it.
 */
#include "site_process.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <stdexcept>

namespace {

// Casts to unsigned char before tolower, since a negative char value is undefined for it.
std::string Lower(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

std::string Unentity(std::string text) {
    static const std::pair<const char*, const char*> kEntities[] = {
        {"&quot;", "\""}, {"&#39;", "'"}, {"&lt;", "<"}, {"&gt;", ">"}, {"&amp;", "&"}};
    // &amp; comes last so that "&amp;lt;" ends as "&lt;", not "<".
    for (auto [entity, plain] : kEntities) {
        // Each replacement is one character, so resuming at at + 1 skips the character just
        // inserted.
        for (size_t at = text.find(entity); at != std::string::npos;
             at = text.find(entity, at + 1)) {
            text.replace(at, std::char_traits<char>::length(entity), plain);
        }
    }
    return text;
}

}  // namespace

SiteProcess::SiteProcess(bool test_control) {
    char pattern[] = "/tmp/tevano-site-test-XXXXXX";
    // mkdtemp fills in the XXXXXX in place, so pattern then holds the created folder's path.
    if (!mkdtemp(pattern)) throw std::runtime_error("mkdtemp failed");
    m_dir = pattern;
    // media/ is a symlink, so every run reads the same sample files without copying them.
    std::filesystem::create_directory_symlink(std::filesystem::path(TEVANO_SAMPLE_DIR) / "media",
                                              m_dir / "media");
    Start(test_control);
}

// Takes over the earlier object's folder. The earlier process is stopped first and gives up
// ownership, so its destructor will not delete the folder this one now uses.
SiteProcess::SiteProcess(SiteProcess& earlier) : m_dir(earlier.m_dir) {
    earlier.Stop();
    earlier.m_owns_dir = false;
    Start(true);
}

void SiteProcess::Start(bool test_control) {
    int out[2];
    if (pipe(out) != 0) throw std::runtime_error("pipe failed");
    m_pid = fork();
    // In the child, stdout becomes the pipe's write end. If execl returns, _exit(127) ends the
    // child without running atexit handlers or returning into test code.
    if (m_pid == 0) {
        dup2(out[1], 1);
        close(out[0]);
        close(out[1]);
        std::string dir = m_dir.string();
        if (test_control) {
            execl(TEVANO_SITE_BIN, TEVANO_SITE_BIN, "--port", "0", "--data", dir.c_str(),
                  "--test-control", nullptr);
        } else {
            execl(TEVANO_SITE_BIN, TEVANO_SITE_BIN, "--port", "0", "--data", dir.c_str(), nullptr);
        }
        _exit(127);
    }
    // The parent closes its write end so that reads see end-of-file once the child exits.
    close(out[1]);
    m_stdout = out[0];
    // The first line names the port; read it byte by byte so nothing after it is lost.
    std::string line;
    char c;
    while (read(m_stdout, &c, 1) == 1 && c != '\n') line += c;
    // The port is the number after the last colon of a first line that contains "listening on"; a
    // line ending in ":41235" gives 41235.
    size_t colon = line.rfind(':');
    if (line.find("listening on") == std::string::npos || colon == std::string::npos) {
        throw std::runtime_error("tevano-site did not start: " + line);
    }
    m_port = std::atoi(line.c_str() + colon + 1);
    // Keep reading the request log so that the pipe never fills.
    m_drain = std::thread([fd = m_stdout] {
        char buffer[4096];
        while (read(fd, buffer, sizeof buffer) > 0) {
        }
    });
}

SiteProcess::~SiteProcess() {
    Stop();
    std::error_code ec;
    if (m_owns_dir) std::filesystem::remove_all(m_dir, ec);
}

// Returns -1 when already stopped, so a second call does nothing. Otherwise it returns the child's
// exit code, or -1 when a signal ended it.
int SiteProcess::Stop() {
    if (m_pid <= 0) return -1;
    kill(m_pid, SIGTERM);
    int status = 0;
    waitpid(m_pid, &status, 0);
    m_pid = -1;
    // The join comes after waitpid, because the child's exit closes the write end and so ends the
    // drain loop.
    if (m_drain.joinable()) m_drain.join();
    close(m_stdout);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

SiteProcess::Reply SiteProcess::Request(const std::string& method, const std::string& target,
                                        const std::string& extra_headers) const {
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(m_port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // A 30-second receive timeout keeps a silent site from hanging the test.
    timeval limit{30, 0};
    setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
    if (connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        close(fd);
        throw std::runtime_error("cannot connect to tevano-site");
    }
    std::string request = method + " " + target +
                          " HTTP/1.1\r\nHost: 127.0.0.1:" + std::to_string(m_port) +
                          "\r\nConnection: close\r\n" + extra_headers + "\r\n";
    // MSG_NOSIGNAL makes a closed peer give an error instead of raising SIGPIPE.
    send(fd, request.data(), request.size(), MSG_NOSIGNAL);
    std::string raw;
    char buffer[65536];
    ssize_t n;
    // Read to the end of the reply: its stated length, else until the site closes.
    size_t wanted = std::string::npos;
    // wanted starts unlimited. Once the head is complete it becomes head length plus 4 plus
    // Content-Length: a 120-byte head with Content-Length 50 stops reading at 174 bytes.
    while (raw.size() < wanted && (n = recv(fd, buffer, sizeof buffer, 0)) > 0) {
        raw.append(buffer, static_cast<size_t>(n));
        size_t end = raw.find("\r\n\r\n");
        if (wanted == std::string::npos && end != std::string::npos) {
            std::string head = Lower(raw.substr(0, end));
            size_t at = head.find("\r\ncontent-length:");
            // 17 is the length of "\r\ncontent-length:", so the number right after the colon is
            // parsed.
            if (at != std::string::npos) wanted = end + 4 + std::stoul(head.substr(at + 17));
        }
    }
    close(fd);

    Reply reply;
    size_t head_end = raw.find("\r\n\r\n");
    // A reply that is not HTTP/1.1, or that has no blank line, gives a default Reply.
    if (raw.rfind("HTTP/1.1 ", 0) != 0 || head_end == std::string::npos) return reply;
    // The status is the number right after the 9-character "HTTP/1.1 ".
    reply.status = std::atoi(raw.c_str() + 9);
    size_t at = raw.find("\r\n") + 2;
    while (at < head_end) {
        size_t end = raw.find("\r\n", at);
        std::string line = raw.substr(at, end - at);
        size_t colon = line.find(':');
        if (colon != std::string::npos) {
            // Header names are lower-cased for lookup, a repeated header keeps its last value, and
            // leading spaces of the value are dropped.
            reply.headers[Lower(line.substr(0, colon))] =
                line.substr(line.find_first_not_of(' ', colon + 1));
        }
        at = end + 2;
    }
    reply.body = raw.substr(head_end + 4);
    return reply;
}

// Finds every name="..." preceded by a space and unescapes its entities. A value in single quotes,
// or a name with no space before it, is not found.
std::vector<std::string> Attributes(const std::string& html, const std::string& name) {
    std::vector<std::string> values;
    std::string opening = " " + name + "=\"";
    for (size_t at = html.find(opening); at != std::string::npos; at = html.find(opening, at + 1)) {
        size_t start = at + opening.size();
        values.push_back(Unentity(html.substr(start, html.find('"', start) - start)));
    }
    return values;
}
