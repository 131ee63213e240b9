/*
 * Start cancels any waiting request first, and then records the transfer's id. The wrapped reply
 * clears the slot before calling the handler, so the handler may start a new request at once.
 */
#include "core/web/pending_request.h"

#include <utility>

namespace tevano {

void PendingRequest::Start(const std::string& url, TransferControl::ReplyHandler onReply) {
    Cancel();
    if (!m_transfer) {
        onReply("");
        return;
    }
    m_waiting = true;
    m_id = m_transfer->OpenURL(url, [this, onReply = std::move(onReply)](const std::string& body) {
        m_waiting = false;
        m_id = 0;
        onReply(body);
    });
}

void PendingRequest::Cancel() {
    if (!m_waiting) return;
    m_waiting = false;
    if (m_transfer) m_transfer->Cancel(m_id);
    m_id = 0;
}

}  // namespace tevano
