#pragma once

#include <curl/curl.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

// The reference site as a child process on a free loopback port, with its test control on.
class SiteRunner {
public:
    // On a free port, or on `port` again after a stop.
    bool Start(const std::string& program, const std::string& dataDir, int port = 0) {
        // Port 0 asks FreePort for a port; a nonzero port reuses the earlier one.
        m_port = port != 0 ? port : FreePort();
        const std::string portText = std::to_string(m_port);
        std::vector<std::string> args = {program, "--port",   portText,    "--data",
                                         dataDir, "--listen", "127.0.0.1", "--test-control"};
        // argv points into args, which must stay alive until execv, and it ends in the null
        // pointer that execv needs.
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        m_pid = fork();
        // When fork fails, the pid goes back to 0 so that Stop does nothing.
        if (m_pid < 0) {
            m_pid = 0;
            return false;
        }
        if (m_pid == 0) {
            // The site goes with the test, even when the test is killed or aborts.
            prctl(PR_SET_PDEATHSIG, SIGTERM);
            execv(program.c_str(), argv.data());
            // This line is reached only if execv fails; _exit skips the atexit handlers and stdio
            // buffers copied from the parent.
            _exit(127);
        }
        // Polls up to 400 times at 50 ms intervals, about 20 s plus request time, until the log
        // answers 200.
        for (int i = 0; i < 400; ++i) {
            if (Request("GET", "/test/log").status == 200) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return false;
    }

    ~SiteRunner() { Stop(); }

    void Stop() {
        if (m_pid <= 0) return;
        kill(m_pid, SIGTERM);
        int status = 0;
        waitpid(m_pid, &status, 0);
        m_pid = 0;
    }

    std::string Url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(m_port) + path;
    }
    int port() const { return m_port; }

    struct Answer {
        long status = 0;
        std::string body;
    };
    Answer Request(const std::string& method, const std::string& path) const {
        Answer answer;
        CURL* curl = curl_easy_init();
        if (!curl) return answer;
        const std::string url = Url(path);
        curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
        curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, method.c_str());
        curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, 5000L);
        // Unary plus turns the captureless lambda into the plain function pointer that the
        // variadic curl_easy_setopt expects.
        curl_easy_setopt(
            curl, CURLOPT_WRITEFUNCTION, +[](char* d, size_t s, size_t n, void* u) {
                static_cast<std::string*>(u)->append(d, s * n);
                return s * n;
            });
        curl_easy_setopt(curl, CURLOPT_WRITEDATA, &answer.body);
        // On a transport failure the status stays 0, so Start keeps polling.
        if (curl_easy_perform(curl) == CURLE_OK) {
            curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &answer.status);
        }
        curl_easy_cleanup(curl);
        return answer;
    }
    bool Fault(const std::string& query) const {
        return Request("POST", "/test/fault?" + query).status == 200;
    }
    // Request-log lines ("METHOD PATH STATUS MS").
    std::string Log() const { return Request("GET", "/test/log").body; }

private:
    // Binding port 0 lets the kernel choose a free loopback port, which getsockname reads back;
    // the socket is closed before the child binds.
    static int FreePort() {
        int s = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a);
        socklen_t len = sizeof a;
        getsockname(s, reinterpret_cast<sockaddr*>(&a), &len);
        close(s);
        return ntohs(a.sin_port);
    }

    pid_t m_pid = 0;
    int m_port = 0;
};
