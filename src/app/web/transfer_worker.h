#pragma once

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace tevano::app {

// One thread running libcurl's multi interface for any number of GET requests. Adding or
// cancelling a request wakes it at once, so a cancel or the end of the program never waits for
// the network.
class TransferWorker {
public:
    struct Job {
        std::uint64_t id = 0;
        std::string address;  // already safe to put on the wire
        long connectTimeoutMs = 0;
        long totalTimeoutMs = 0;
        size_t maxReplyBytes = 0;
    };
    struct Result {
        std::uint64_t id = 0;
        int curlError = 0;
        long httpStatus = 0;
        bool overCap = false;
        std::string body;
    };

    // `finished` runs on the worker thread for every request that was not cancelled.
    explicit TransferWorker(std::function<void(Result)> finished);
    ~TransferWorker();
    TransferWorker(const TransferWorker&) = delete;
    TransferWorker& operator=(const TransferWorker&) = delete;

    void Add(Job job);
    void Cancel(std::uint64_t id);
    void CancelAll();

private:
    void Run();

    std::function<void(Result)> m_finished;
    std::mutex m_mutex;
    std::vector<Job> m_added;
    std::vector<std::uint64_t> m_cancelled;
    bool m_cancelAll = false;
    bool m_stop = false;
    void* m_multi = nullptr;  // CURLM*, woken from other threads
    std::thread m_thread;
};

}  // namespace tevano::app
