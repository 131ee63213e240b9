/*
 * Runs the site program as a child process on loopback and talks to it over raw HTTP. Start learns
 * the port from the site's first output line, then a thread drains the rest of its output; Stop
 * ends the child and joins that thread, so Start must precede Request. Request sends one HTTP/1.1
 * request with Connection: close and splits the reply into status, lowercased headers and body.
 * Logged counts lines of Log() shaped "method path status", and Attributes pulls double-quoted
 * attribute values out of HTML.
 */
#include "site_launcher.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <sstream>

namespace {

std::string Lower(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// Example: "&amp;lt;" first stays as it is, then "&amp;" turns it into "&lt;", which is not
// decoded again.
std::string Unentity(std::string text) {
    static const std::pair<const char*, const char*> kEntities[] = {
        {"&quot;", "\""}, {"&#39;", "'"}, {"&lt;", "<"}, {"&gt;", ">"}, {"&amp;", "&"}};
    for (auto [entity, plain] : kEntities) {
        for (size_t at = text.find(entity); at != std::string::npos;
             at = text.find(entity, at + 1)) {
            text.replace(at, std::char_traits<char>::length(entity), plain);
        }
    }
    return text;
}

}  // namespace

SiteLauncher::~SiteLauncher() { Stop(); }

bool SiteLauncher::Start(const std::string& dataDir, bool testControl, int port) {
    // A second Start while a child runs fails.
    if (m_pid > 0) return false;
    int out[2];
    if (pipe(out) != 0) return false;
    const std::string portText = std::to_string(port);
    std::vector<std::string> args = {TEVANO_SITE_BIN, "--port",   portText,   "--data",
                                     dataDir,         "--listen", "127.0.0.1"};
    if (testControl) args.push_back("--test-control");
    args.insert(args.end(), extraArguments.begin(), extraArguments.end());
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    // m_port is read from the site's first output line, not taken from `port`.
    m_pid = fork();
    if (m_pid < 0) {
        close(out[0]);
        close(out[1]);
        return false;
    }
    if (m_pid == 0) {
        // The site goes with the test, even when the test is killed or aborts.
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        // Only stdout goes into the pipe; stderr stays the test's own.
        dup2(out[1], 1);
        close(out[0]);
        close(out[1]);
        execv(TEVANO_SITE_BIN, argv.data());
        _exit(127);
    }
    // The parent drops the write end so that reads end once the child exits, which lets the drain
    // thread finish.
    close(out[1]);
    m_stdout = out[0];
    // The first line names the port; read it byte by byte so nothing after it is lost.
    std::string line;
    char c;
    while (read(m_stdout, &c, 1) == 1 && c != '\n') line += c;
    const size_t colon = line.rfind(':');
    if (line.find("listening on") == std::string::npos || colon == std::string::npos) {
        Stop();
        return false;
    }
    m_port = std::atoi(line.c_str() + colon + 1);
    // Keep reading the request log so that the pipe never fills.
    m_drain = std::thread([fd = m_stdout] {
        char buffer[4096];
        while (read(fd, buffer, sizeof buffer) > 0) {
        }
    });
    return true;
}

int SiteLauncher::Stop() {
    // Gives -1 when nothing runs or when the child ended by a signal.
    if (m_pid <= 0) return -1;
    kill(m_pid, SIGTERM);
    int status = 0;
    waitpid(m_pid, &status, 0);
    m_pid = -1;
    if (m_drain.joinable()) m_drain.join();
    close(m_stdout);
    m_stdout = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

int SiteLauncher::Logged(const std::string& method, const std::string& path, int status) const {
    int count = 0;
    std::istringstream lines(Log());
    for (std::string line; std::getline(lines, line);) {
        std::istringstream fields(line);
        std::string m, p;
        int s = 0;
        // A status of 0 matches any status; lines without three fields never count.
        if (fields >> m >> p >> s && m == method && p == path && (status == 0 || s == status)) {
            ++count;
        }
    }
    return count;
}

SiteLauncher::Reply SiteLauncher::Request(const std::string& method, const std::string& target,
                                        const std::string& extraHeaders) const {
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(m_port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Without this 30-second limit a stalled site would block the test for good.
    timeval limit{30, 0};
    setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
    if (connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        close(fd);
        return {};
    }
    // Connection: close lets the site mark the end of the reply by closing; each extra header must
    // end with its own CRLF.
    std::string request = method + " " + target +
                          " HTTP/1.1\r\nHost: 127.0.0.1:" + std::to_string(m_port) +
                          "\r\nConnection: close\r\n" + extraHeaders + "\r\n";
    send(fd, request.data(), request.size(), MSG_NOSIGNAL);
    std::string raw;
    char buffer[65536];
    ssize_t n;
    // Read to the end of the reply: its stated length, else until the site closes.
    size_t wanted = std::string::npos;
    // Example: head ending at offset 100 and Content-Length 50 give wanted = 100 + 4 + 50 = 154
    // bytes.
    while (raw.size() < wanted && (n = recv(fd, buffer, sizeof buffer, 0)) > 0) {
        raw.append(buffer, static_cast<size_t>(n));
        size_t end = raw.find("\r\n\r\n");
        if (wanted == std::string::npos && end != std::string::npos) {
            std::string head = Lower(raw.substr(0, end));
            // The leading CRLF keeps the status line out of the match; 17 is the length of the
            // searched text.
            size_t at = head.find("\r\ncontent-length:");
            if (at != std::string::npos) wanted = end + 4 + std::stoul(head.substr(at + 17));
        }
    }
    close(fd);

    Reply reply;
    size_t head_end = raw.find("\r\n\r\n");
    // Anything not starting as an HTTP/1.1 reply with a complete head is returned as a default
    // Reply.
    if (raw.rfind("HTTP/1.1 ", 0) != 0 || head_end == std::string::npos) return reply;
    reply.status = std::atoi(raw.c_str() + 9);
    size_t at = raw.find("\r\n") + 2;
    while (at < head_end) {
        size_t end = raw.find("\r\n", at);
        std::string line = raw.substr(at, end - at);
        size_t colon = line.find(':');
        if (colon != std::string::npos) {
            // Names are lowercased, a repeated name keeps its last value, and spaces before the
            // value are dropped.
            reply.headers[Lower(line.substr(0, colon))] =
                line.substr(line.find_first_not_of(' ', colon + 1));
        }
        at = end + 2;
    }
    reply.body = raw.substr(head_end + 4);
    return reply;
}

std::vector<std::string> Attributes(const std::string& html, const std::string& name) {
    std::vector<std::string> values;
    std::string opening = " " + name + "=\"";
    // Only double-quoted values preceded by a space match; each runs to the next quote.
    for (size_t at = html.find(opening); at != std::string::npos; at = html.find(opening, at + 1)) {
        size_t start = at + opening.size();
        values.push_back(Unentity(html.substr(start, html.find('"', start) - start)));
    }
    return values;
}
