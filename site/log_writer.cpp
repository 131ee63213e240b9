/*
 * Queues request log lines in memory and writes them from one background thread, which wakes every
 * 20 ms, or sooner once 64 KiB are pending. Counts of lines added and lines written let Flush wait
 * for exactly its own lines.
 */
#include "log_writer.h"

#include <chrono>

namespace tevano::site {

namespace {

// Long enough to batch many lines under load, short enough for a person watching the log.
constexpr auto kBatchInterval = std::chrono::milliseconds(20);
// Once this many bytes are pending, Add wakes the writer at once instead of waiting out the
// interval.
constexpr size_t kEagerBytes = 64 * 1024;

}  // namespace

// m_thread is declared last, so the mutex, the strings and the counters exist before Loop runs.
LogWriter::LogWriter(std::FILE* out) : m_out(out), m_thread([this] { Loop(); }) {}

LogWriter::~LogWriter() {
    {
        std::lock_guard lock(m_mutex);
        m_stop = true;
    }
    m_wake.notify_one();
    m_thread.join();
}

void LogWriter::Add(const std::string& line) {
    bool eager;
    {
        std::lock_guard lock(m_mutex);
        m_pending += line;
        m_pending += '\n';
        ++m_added;
        eager = m_pending.size() >= kEagerBytes;
    }
    if (eager) m_wake.notify_one();
}

void LogWriter::Flush() {
    std::unique_lock lock(m_mutex);
    // Only lines added before this call are waited for; later calls to Add don't delay it.
    unsigned long target = m_added;
    m_wake.notify_one();
    m_written.wait(lock, [&] { return m_done >= target; });
}

void LogWriter::Loop() {
    std::unique_lock lock(m_mutex);
    std::string batch;
    while (true) {
        m_wake.wait_for(lock, kBatchInterval);
        bool stop = m_stop;
        batch.swap(m_pending);
        unsigned long added = m_added;
        lock.unlock();
        if (!batch.empty()) {
            std::fwrite(batch.data(), 1, batch.size(), m_out);
            std::fflush(m_out);
            batch.clear();
        }
        lock.lock();
        m_done = added;
        m_written.notify_all();
        if (stop && m_pending.empty()) return;
    }
}

}  // namespace tevano::site
