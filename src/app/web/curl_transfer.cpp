#include "web/curl_transfer.h"

#include <curl/curl.h>

#include <mutex>

namespace {

struct Reply {
    std::string body;
    size_t cap = 0;
    bool overflow = false;
    const std::atomic<bool>* cancel = nullptr;
};

size_t Append(char* data, size_t size, size_t count, void* user) {
    auto* reply = static_cast<Reply*>(user);
    const size_t bytes = size * count;
    if (reply->body.size() + bytes > reply->cap) {
        reply->overflow = true;
        return 0;  // ends the transfer
    }
    reply->body.append(data, bytes);
    return bytes;
}

int Progress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<Reply*>(user)->cancel->load() ? 1 : 0;
}

void InitCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

}  // namespace

CurlTransfer::CurlTransfer() : CurlTransfer(Limits{}) {}

CurlTransfer::CurlTransfer(Limits limits) : m_limits(limits) { InitCurlOnce(); }

std::string CurlTransfer::WireAddress(const std::string& url) {
    static const char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(url.size());
    for (unsigned char c : url) {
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

std::string CurlTransfer::OpenURL(const std::string& url) {
    // One request at a time, like the control it stands for: a second one fails.
    if (m_executing.exchange(true)) return "";
    m_cancel = false;
    if (beforeRequest) beforeRequest();
    Reply reply;
    reply.cap = m_limits.maxReplyBytes;
    reply.cancel = &m_cancel;

    CURL* curl = curl_easy_init();
    CURLcode result = CURLE_FAILED_INIT;
    if (curl) {
        const std::string address = WireAddress(url);
        curl_easy_setopt(curl, CURLOPT_URL, address.c_str());
        curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 5L);
        curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(curl, CURLOPT_FAILONERROR, 1L);
        curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, m_limits.connectTimeoutMs);
        curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, m_limits.totalTimeoutMs);
        curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE,
                         static_cast<curl_off_t>(m_limits.maxReplyBytes));
        curl_easy_setopt(curl, CURLOPT_ACCEPT_ENCODING, "");
        curl_easy_setopt(curl, CURLOPT_USERAGENT, "Tevano/1.0");
        curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, Append);
        curl_easy_setopt(curl, CURLOPT_WRITEDATA, &reply);
        curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, Progress);
        curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &reply);
        curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
        result = curl_easy_perform(curl);
        curl_easy_cleanup(curl);
    }
    m_lastError = static_cast<int>(result);
    m_executing = false;
    if (result != CURLE_OK || reply.overflow) return "";
    return std::move(reply.body);
}
