#pragma once

#include <string>

#include "core/platform/transfer_control.h"

namespace tevano {

// One request slot of a handler: at most one request waits in it, a new one supersedes (and
// drops) the one still waiting, and the slot's end drops what waits, so a late reply never
// reaches a handler that is gone or that has moved on.
class PendingRequest {
public:
    explicit PendingRequest(TransferControl* transfer) : m_transfer(transfer) {}
    ~PendingRequest() { Cancel(); }
    PendingRequest(const PendingRequest&) = delete;
    PendingRequest& operator=(const PendingRequest&) = delete;

    // Starts url; without a transfer control nothing is asked and the reply is "" at once.
    void Start(const std::string& url, TransferControl::ReplyHandler onReply);
    bool Waiting() const { return m_waiting; }
    void Cancel();

private:
    TransferControl* m_transfer;
    TransferControl::RequestId m_id = 0;
    bool m_waiting = false;
};

}  // namespace tevano
