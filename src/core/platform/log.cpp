/*
 * Forwards each log line to the writer set at run time, and drops lines while none is set.
 */
#include "core/platform/log.h"

#include <atomic>

namespace tevano {

namespace {

std::atomic<LogWriter> g_writer{nullptr};

}  // namespace

void SetLogWriter(LogWriter writer) { g_writer = writer; }

void Log(LogArea area, const std::string& message) {
    // The pointer is loaded once, so a writer swapped in meanwhile is never called as null.
    if (LogWriter writer = g_writer.load()) writer(area, message);
}

}  // namespace tevano
