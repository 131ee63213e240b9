/*
 * Requests get increasing ids, and each id's handler and URL are kept in maps while the worker
 * runs the transfer. The worker's results are posted to this object's thread, where Deliver looks
 * the id up. A missing handler means the request was cancelled, so Cancel and CancelAll only drop
 * entries and tell the worker. A handler gets the body, or an empty string on failure.
 */
#include "app/web/curl_transfer.h"

#include <QMetaObject>
#include <curl/curl.h>

#include "app/platform/log_categories.h"
#include "app/web/transfer_worker.h"

namespace tevano::app {

CurlTransfer::CurlTransfer(Limits limits, QObject* parent) : QObject(parent), m_limits(limits) {
    // The worker's thread hands each result to this object's thread; a result that arrives
    // after this object is gone is dropped with the object's pending events.
    m_worker = std::make_unique<TransferWorker>([this](TransferWorker::Result r) {
        // The URL is left empty here; Deliver fills it from m_urls, since the worker holds only
        // the wire address.
        const Outcome outcome{{}, r.curlError, r.httpStatus, r.overCap};
        QMetaObject::invokeMethod(
            this,
            [this, id = r.id, outcome, body = std::move(r.body)] { Deliver(id, outcome, body); },
            Qt::QueuedConnection);
    });
}

CurlTransfer::~CurlTransfer() {
    m_handlers.clear();
    m_worker.reset();  // joins at once: the worker never waits for the network to stop
}

std::string CurlTransfer::WireAddress(const std::string& url) {
    static const char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(url.size());
    for (unsigned char c : url) {
        // "a b" becomes "a%20b" and byte 0xE4 becomes "%E4"; '%' itself passes through, so escapes
        // already present stay as they are.
        if (c <= 0x20 || c >= 0x7F) {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

tevano::TransferControl::RequestId CurlTransfer::OpenURL(const std::string& url,
                                                          ReplyHandler onReply) {
    // Ids start at 1 and only grow, so this object never hands out an id twice.
    const RequestId id = m_nextId++;
    m_handlers.emplace(id, std::move(onReply));
    m_urls[id] = url;
    m_worker->Add({id, WireAddress(url), m_limits.connectTimeoutMs, m_limits.totalTimeoutMs,
                   m_limits.maxReplyBytes});
    return id;
}

void CurlTransfer::Cancel(RequestId id) {
    // An unknown or already delivered id changes nothing.
    if (m_handlers.erase(id) == 0) return;
    m_urls.erase(id);
    m_worker->Cancel(id);
}

void CurlTransfer::CancelAll() {
    m_handlers.clear();
    m_urls.clear();
    m_worker->CancelAll();
}

void CurlTransfer::Deliver(RequestId id, const Outcome& result, const std::string& body) {
    auto it = m_handlers.find(id);
    if (it == m_handlers.end()) return;  // cancelled meanwhile
    // The handler is taken out and erased before it runs, so a handler that opens or cancels
    // requests does not touch its own entry.
    ReplyHandler handler = std::move(it->second);
    m_handlers.erase(it);
    Outcome outcome = result;
    outcome.url = std::move(m_urls[id]);
    m_urls.erase(id);
    // A reply over the cap with curl error 0 still leaves lastError at 0.
    m_lastError = outcome.curlError;
    const bool failed = outcome.curlError != 0 || outcome.overCap;
    if (failed) {
        qCInfo(lcTransfer).noquote()
            << "request failed:" << QString::fromStdString(outcome.url) << "-"
            << (outcome.overCap ? "reply over the size cap"
                                : curl_easy_strerror(static_cast<CURLcode>(outcome.curlError)))
            << (outcome.httpStatus ? QString("(status %1)").arg(outcome.httpStatus) : QString());
    }
    // A failure and an empty reply look the same to the handler: both give an empty string.
    handler(failed ? std::string() : body);
    if (onReplyHandled) onReplyHandled();
}

}  // namespace tevano::app
