#pragma once

#include <atomic>
#include <cstddef>
#include <functional>
#include <string>

#include "platform/transfer_control.h"

// The internet-transfer control over libcurl. Requests block the caller, as the program's
// handlers expect, but never for long and never for much: the connect and total time-outs and the
// reply size cap bound what a dead, slow or hostile service can do.
class CurlTransfer : public tevano::TransferControl {
public:
    struct Limits {
        long connectTimeoutMs = 5000;
        long totalTimeoutMs = 15000;
        size_t maxReplyBytes = 1 << 20;
    };

    CurlTransfer();
    explicit CurlTransfer(Limits limits);

    std::string OpenURL(const std::string& url) override;
    bool StillExecuting() const override { return m_executing; }
    // Safe from any thread: the running request ends at its next progress check.
    void Cancel() override { m_cancel = true; }

    void setLimits(Limits limits) { m_limits = limits; }

    // Runs as a request starts, before the caller blocks (e.g. to paint a status text).
    std::function<void()> beforeRequest;

    // How the last request ended: 0 ok, else a libcurl error code (for tests and logs).
    int lastError() const { return m_lastError; }

    // Bytes that cannot stand in an address (controls, space, non-ASCII) as %XX.
    static std::string WireAddress(const std::string& url);

private:
    Limits m_limits;
    std::atomic<bool> m_executing{false};
    std::atomic<bool> m_cancel{false};
    int m_lastError = 0;
};
