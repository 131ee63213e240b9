#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace tevano {

// The internet-transfer control `Inet1`: plain-text GET requests to the service. A request never
// blocks its caller: its reply arrives later, on the thread of the form that asked, so the window
// keeps drawing and answering while the service is slow or gone.
class TransferControl {
public:
    using RequestId = std::uint64_t;
    // The reply's body; a failed request (no connection, time-out, an error status, a reply over
    // the size cap) gives "".
    using ReplyHandler = std::function<void(const std::string& body)>;

    virtual ~TransferControl() = default;

    // Starts a request. `onReply` runs exactly once, later and never from inside this call,
    // unless the request is cancelled first.
    virtual RequestId OpenURL(const std::string& url, ReplyHandler onReply) = 0;
    // Whether any request is waiting for its reply.
    virtual bool StillExecuting() const = 0;
    // Drops one request: its handler never runs. Unknown or finished ids are ignored.
    virtual void Cancel(RequestId id) = 0;
    // Drops every waiting request (the quit procedure).
    virtual void CancelAll() = 0;
};

}  // namespace tevano
