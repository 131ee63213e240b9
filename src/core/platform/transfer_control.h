#pragma once

#include <string>

namespace tevano {

// The internet-transfer control `Inet1`: plain-text GET requests to the service.
class TransferControl {
public:
    virtual ~TransferControl() = default;

    // Blocks until the reply is in. A failed request (no connection, time-out, an error status,
    // a reply over the size cap, a cancel) gives "".
    virtual std::string OpenURL(const std::string& url) = 0;
    // Whether a request is in progress; the quit procedure cancels it.
    virtual bool StillExecuting() const = 0;
    virtual void Cancel() = 0;
};

}  // namespace tevano
