#pragma once

#include <QObject>

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "core/platform/transfer_control.h"

namespace tevano::app {

class TransferWorker;

// The internet-transfer control over libcurl. Requests run on a worker thread of their own
// (libcurl's multi interface) and their replies come back as events on the thread that owns
// this object, so a dead, slow or hostile service never holds up the window. The connect and
// total time-outs and the reply size cap bound what each request can take.
class CurlTransfer : public QObject, public tevano::TransferControl {
public:
    struct Limits {
        long connectTimeoutMs;
        long totalTimeoutMs;
        size_t maxReplyBytes;
    };
    static constexpr Limits kDefaultLimits{5000, 15000, 1 << 20};

    explicit CurlTransfer(Limits limits = kDefaultLimits, QObject* parent = nullptr);
    ~CurlTransfer() override;

    RequestId OpenURL(const std::string& url, ReplyHandler onReply) override;
    bool StillExecuting() const override { return !m_handlers.empty(); }
    void Cancel(RequestId id) override;
    void CancelAll() override;

    void setLimits(Limits limits = kDefaultLimits) { m_limits = limits; }

    // How the last answered request ended: 0 ok, else a libcurl error code.
    int lastError() const { return m_lastError; }
    // Runs after each reply's handler.
    std::function<void()> onReplyHandled;

    // Bytes that cannot stand in an address (controls, space, non-ASCII) as %XX.
    static std::string WireAddress(const std::string& url);

private:
    // How a request ended, for the log.
    struct Outcome {
        std::string url;
        int curlError = 0;  // 0 ok, else a libcurl error code
        long httpStatus = 0;
        bool overCap = false;
    };

    void Deliver(RequestId id, const Outcome& outcome, const std::string& body);

    Limits m_limits;
    std::unique_ptr<TransferWorker> m_worker;
    std::map<RequestId, ReplyHandler> m_handlers;
    std::map<RequestId, std::string> m_urls;  // as asked, for the failure log
    RequestId m_nextId = 1;
    int m_lastError = 0;
};

}  // namespace tevano::app
