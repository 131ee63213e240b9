/*
 * Runs HTTP GET requests on one background thread through libcurl's multi interface. Other threads
 * only push jobs, cancelled ids or a cancel-all flag into mutex-guarded members and wake the
 * thread. Each round, Run swaps those out, drops cancelled transfers, starts new ones, drives curl
 * and reports finished transfers through m_finished. Run's map owns each easy handle together with
 * the Transfer collecting its body, and every handle leaves the multi handle and is freed through
 * drop.
 */
#include "app/web/transfer_worker.h"

#include <curl/curl.h>

#include <algorithm>
#include <utility>
#include <map>
#include <memory>

namespace tevano::app {

namespace {

struct Transfer {
    std::uint64_t id = 0;
    size_t cap = 0;
    bool overCap = false;
    std::string body;
};

size_t Append(char* data, size_t size, size_t count, void* user) {
    auto* transfer = static_cast<Transfer*>(user);
    const size_t bytes = size * count;
    // Example: cap 1000, 900 bytes held and a 200-byte chunk give 1100 > 1000, so none of the
    // chunk is kept and overCap is set. Returning fewer bytes than given makes libcurl end the
    // transfer with a write error.
    if (transfer->body.size() + bytes > transfer->cap) {
        transfer->overCap = true;
        return 0;  // ends the transfer
    }
    transfer->body.append(data, bytes);
    return bytes;
}

void InitCurlOnce() {
    static std::once_flag once;
    // curl_global_init must not run on several threads at once; call_once runs it only for the
    // first worker built.
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

CURL* MakeEasy(const TransferWorker::Job& job, Transfer* transfer) {
    CURL* curl = curl_easy_init();
    if (!curl) return nullptr;
    curl_easy_setopt(curl, CURLOPT_URL, job.address.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    // With this, an HTTP status of 400 or more ends as a curl error instead of delivering the
    // error page as a body.
    curl_easy_setopt(curl, CURLOPT_FAILONERROR, 1L);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, job.connectTimeoutMs);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, job.totalTimeoutMs);
    // Lets libcurl refuse a reply whose announced size is over the cap before any body arrives;
    // Append still enforces the cap on replies of unannounced size.
    curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(job.maxReplyBytes));
    // An empty string asks for every encoding libcurl supports and has libcurl decode the reply,
    // so Append counts decoded bytes against the cap.
    curl_easy_setopt(curl, CURLOPT_ACCEPT_ENCODING, "");
    curl_easy_setopt(curl, CURLOPT_USERAGENT, "Tevano/1.0");
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, Append);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, transfer);
    curl_easy_setopt(curl, CURLOPT_PRIVATE, transfer);
    return curl;
}

}  // namespace

TransferWorker::TransferWorker(std::function<void(Result)> finished)
    : m_finished(std::move(finished)) {
    InitCurlOnce();
    // The multi handle is made before the thread starts, since Run reads m_multi at once and other
    // threads wake it.
    m_multi = curl_multi_init();
    m_thread = std::thread([this] { Run(); });
}

TransferWorker::~TransferWorker() {
    {
        std::lock_guard lock(m_mutex);
        m_stop = true;
    }
    // The wakeup breaks curl_multi_poll so Run sees m_stop at once; the multi handle is freed only
    // after join, when nothing uses it.
    curl_multi_wakeup(static_cast<CURLM*>(m_multi));
    m_thread.join();
    curl_multi_cleanup(static_cast<CURLM*>(m_multi));
}

void TransferWorker::Add(Job job) {
    {
        std::lock_guard lock(m_mutex);
        m_added.push_back(std::move(job));
    }
    curl_multi_wakeup(static_cast<CURLM*>(m_multi));
}

void TransferWorker::Cancel(std::uint64_t id) {
    {
        std::lock_guard lock(m_mutex);
        // A job still queued is simply removed. The id is also recorded, so a transfer Run has
        // already started is dropped on the next round, without a result.
        std::erase_if(m_added, [id](const Job& j) { return j.id == id; });
        m_cancelled.push_back(id);
    }
    curl_multi_wakeup(static_cast<CURLM*>(m_multi));
}

void TransferWorker::CancelAll() {
    {
        std::lock_guard lock(m_mutex);
        m_added.clear();
        m_cancelAll = true;
    }
    curl_multi_wakeup(static_cast<CURLM*>(m_multi));
}

void TransferWorker::Run() {
    CURLM* multi = static_cast<CURLM*>(m_multi);
    std::map<CURL*, std::unique_ptr<Transfer>> running;
    const auto drop = [&](auto it) {
        curl_multi_remove_handle(multi, it->first);
        curl_easy_cleanup(it->first);
        return running.erase(it);
    };
    for (;;) {
        std::vector<Job> added;
        std::vector<std::uint64_t> cancelled;
        bool cancelAll = false;
        {
            std::lock_guard lock(m_mutex);
            if (m_stop) break;
            added.swap(m_added);
            cancelled.swap(m_cancelled);
            // The pending work is swapped out under the lock and handled without it, so m_finished
            // runs unlocked and may call Add or Cancel.
            cancelAll = std::exchange(m_cancelAll, false);
        }
        // Cancels are applied before this round's jobs start, so a job added after CancelAll is
        // not dropped by it.
        for (auto it = running.begin(); it != running.end();) {
            const bool gone = cancelAll || std::find(cancelled.begin(), cancelled.end(),
                                                     it->second->id) != cancelled.end();
            it = gone ? drop(it) : std::next(it);
        }
        for (Job& job : added) {
            auto transfer = std::make_unique<Transfer>();
            transfer->id = job.id;
            transfer->cap = job.maxReplyBytes;
            CURL* curl = MakeEasy(job, transfer.get());
            if (!curl || curl_multi_add_handle(multi, curl) != CURLM_OK) {
                if (curl) curl_easy_cleanup(curl);
                // A request that curl could not set up is still reported, as CURLE_FAILED_INIT,
                // with no status and no body.
                m_finished(Result{job.id, CURLE_FAILED_INIT, 0, false, {}});
                continue;
            }
            running.emplace(curl, std::move(transfer));
        }

        int still = 0;
        curl_multi_perform(multi, &still);
        int queued = 0;
        while (CURLMsg* msg = curl_multi_info_read(multi, &queued)) {
            if (msg->msg != CURLMSG_DONE) continue;
            auto it = running.find(msg->easy_handle);
            if (it == running.end()) continue;
            Transfer& t = *it->second;
            long status = 0;
            curl_easy_getinfo(it->first, CURLINFO_RESPONSE_CODE, &status);
            Result result{t.id, static_cast<int>(msg->data.result), status, t.overCap,
                          std::move(t.body)};
            drop(it);
            m_finished(std::move(result));
        }
        // Sleeps until a socket is ready, a time-out is due or another thread wakes us.
        curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
    }
    // Transfers still running when the worker stops are freed without a result.
    for (auto it = running.begin(); it != running.end();) it = drop(it);
}

}  // namespace tevano::app
