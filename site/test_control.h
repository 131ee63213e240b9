#pragma once

#include <atomic>
#include <chrono>
#include <deque>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "site_router.h"

namespace tevano::site {

// What a request to a faulty path gets instead of its normal answer.
struct Fault {
    // Tamper: the normal answer with one byte changed. Hang: half of the normal answer, then
    // nothing for `ms`, then the connection closes.
    enum class Kind { Reset, Stall, Status, Body, Slow, Tamper, Hang };
    Kind kind = Kind::Reset;
    int ms = 0;      // Stall: wait before answering normally; Hang: how long to send nothing
    int code = 200;  // Status: the status to answer
    std::string body;
    int kbps = 0;  // Slow: KB per second
};

// The switch that lets tests make the site fail, and the log they read back. Only present
// when the site runs with --test-control.
class TestControl {
public:
    static constexpr size_t kLogLines = 20000;

    // POST /test/fault, POST /test/clear, GET /test/log.
    SiteReply Handle(std::string_view method, std::string_view path, std::string_view query);

    std::optional<Fault> FaultFor(std::string_view path) const;

    // Every request but the control's own is started and then logged once its reply is out.
    // The log waits (a short while at most) for started requests, so that a client that has
    // its reply finds the request's line.
    void RequestStarted();
    void RequestLogged(std::string line);

private:
    // Short: a stalled or slowed request may stay pending far longer, and that is fine.
    static constexpr auto kLogWait = std::chrono::milliseconds(250);

    std::atomic<int> m_pending{0};
    mutable std::mutex m_mutex;
    std::map<std::string, Fault, std::less<>> m_faults;
    std::deque<std::string> m_log;
};

}  // namespace tevano::site
