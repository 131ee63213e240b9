/*
 * Serves the three test-control endpoints and keeps the fault table and the request log they act
 * on. Handle checks a fault description taken from the query and stores it under the normalized
 * path, and the server asks FaultFor about each request. RequestStarted and RequestLogged bracket
 * each served request: the counter rises when it starts and falls once its log line is stored,
 * which lets GET /test/log wait briefly for lines still in flight. One mutex guards both the fault
 * map and the log, while the counter is atomic and is touched without it.
 */
#include "test_control.h"

#include <charconv>
#include <thread>

#include "url_text.h"

namespace tevano::site {

namespace {

// Every answer from the control, errors included, is plain UTF-8 text.
SiteReply Text(int status, std::string body) {
    SiteReply reply;
    reply.status = status;
    reply.content_type = "text/plain; charset=utf-8";
    reply.body = std::move(body);
    return reply;
}

// A missing key yields the fallback even when that lies outside [low, high]. That is how kbps can
// come back as 0 although 1 is its lowest value. Text that is empty, only partly numeric ("12x")
// or out of range gives nullopt.
std::optional<int> Int(const std::map<std::string, std::string>& params, const char* key, int low,
                       int high, int fallback) {
    auto it = params.find(key);
    if (it == params.end()) return fallback;
    int value = 0;
    const std::string& text = it->second;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size() || value < low ||
        value > high) {
        return std::nullopt;
    }
    return value;
}

}  // namespace

SiteReply TestControl::Handle(std::string_view method, std::string_view path,
                              std::string_view query) {
    if (path == "/test/log") {
        if (method != "GET") return Text(405, "use GET\n");
        auto deadline = std::chrono::steady_clock::now() + kLogWait;
        // Polls every 2 ms until nothing is pending or 250 ms have passed. The log is returned
        // either way, so a request that is still slow simply has no line yet.
        while (m_pending.load() > 0 && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        // The lock is taken only after the wait, so requests can store their lines in the
        // meantime.
        std::lock_guard lock(m_mutex);
        std::string text;
        for (const std::string& line : m_log) text += line + "\n";
        return Text(200, std::move(text));
    }
    if (path == "/test/clear") {
        if (method != "POST") return Text(405, "use POST\n");
        std::lock_guard lock(m_mutex);
        // Only the faults are cleared; the log keeps its lines.
        m_faults.clear();
        return Text(200, "cleared\n");
    }
    if (path != "/test/fault") return Text(404, "unknown test-control path\n");
    if (method != "POST") return Text(405, "use POST\n");

    auto params = ParseQuery(query);
    if (!params) return Text(400, "bad escape in query\n");
    // Looking up "path" with [] inserts an empty value when it is absent. The empty check is
    // needed because NormalizePath turns "" into "/".
    auto target = NormalizePath((*params)["path"]);
    if ((*params)["path"].empty() || !target) return Text(400, "path must be given\n");
    static const std::map<std::string, Fault::Kind> kKinds = {{"reset", Fault::Kind::Reset},
                                                              {"stall", Fault::Kind::Stall},
                                                              {"status", Fault::Kind::Status},
                                                              {"body", Fault::Kind::Body},
                                                              {"slow", Fault::Kind::Slow},
                                                              {"tamper", Fault::Kind::Tamper},
                                                              {"hang", Fault::Kind::Hang}};
    auto kind = kKinds.find((*params)["kind"]);
    if (kind == kKinds.end()) {
        return Text(400, "kind must be reset, stall, status, body, slow, tamper or hang\n");
    }

    Fault fault;
    fault.kind = kind->second;
    auto ms = Int(*params, "ms", 0, 600000, 0);
    // Defaults: no wait, status 500. The ranges are 0..600000 ms and 100..599 for code.
    auto code = Int(*params, "code", 100, 599, 500);
    auto kbps = Int(*params, "kbps", 1, 1000000, 0);
    if (!ms || !code || !kbps) return Text(400, "ms, code or kbps out of range\n");
    // Example: kind=slow&kbps=64 is accepted; kind=slow alone falls back to 0 and is refused here;
    // kbps=0 written out is refused by Int as out of range.
    if (fault.kind == Fault::Kind::Slow && *kbps == 0) return Text(400, "slow needs kbps\n");
    fault.ms = *ms;
    fault.code = *code;
    fault.kbps = *kbps;
    fault.body = (*params)["body"];

    std::lock_guard lock(m_mutex);
    // One fault per path: a new POST replaces the earlier fault whatever its kind.
    m_faults[*target] = fault;
    return Text(200, "fault set on " + *target + "\n");
}

std::optional<Fault> TestControl::FaultFor(std::string_view path) const {
    std::lock_guard lock(m_mutex);
    // std::less<> lets the map be searched with the string_view directly. The match is exact on
    // the path as the caller passes it.
    auto it = m_faults.find(path);
    if (it == m_faults.end()) return std::nullopt;
    return it->second;
}

void TestControl::RequestStarted() { ++m_pending; }

void TestControl::RequestLogged(std::string line) {
    {
        std::lock_guard lock(m_mutex);
        m_log.push_back(std::move(line));
        // Once there are more than kLogLines lines the oldest is dropped, so at most 20000 are
        // kept.
        if (m_log.size() > kLogLines) m_log.pop_front();
    }
    // The count falls only after the line is stored, so a reader that sees zero pending finds the
    // line. A started request that is never logged keeps the count above zero, and every read then
    // waits the full 250 ms.
    --m_pending;
}

}  // namespace tevano::site
