#pragma once

#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <string>
#include <thread>

namespace tevano::site {

// Writes request log lines to a stream from a thread of its own, a batch at a time. A write
// per request under a shared lock made every worker queue behind whichever one the scheduler
// had paused inside the system call.
class LogWriter {
public:
    explicit LogWriter(std::FILE* out);
    ~LogWriter();
    LogWriter(const LogWriter&) = delete;
    LogWriter& operator=(const LogWriter&) = delete;

    // Queues one line; it is written within a few milliseconds.
    void Add(const std::string& line);
    // Returns once every line added so far is written.
    void Flush();

private:
    void Loop();

    std::FILE* m_out;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_written;
    std::string m_pending;
    unsigned long m_added = 0;
    unsigned long m_done = 0;
    bool m_stop = false;
    std::thread m_thread;
};

}  // namespace tevano::site
