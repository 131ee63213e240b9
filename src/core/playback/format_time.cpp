/*
 * Formats whole seconds as two-digit minutes and seconds, with hours in front only when there are
 * any.
 */
#include "core/playback/format_time.h"

namespace tevano {

namespace {

std::string TwoDigits(long long value) {
    std::string text = std::to_string(value);
    // Only one-digit values get a zero: 600 gives "10:00", and 5 gives "00:05".
    return text.size() < 2 ? "0" + text : text;
}

}  // namespace

std::string FormatTime(long long seconds) {
    if (seconds < 0) seconds = 0;
    const long long h = seconds / 3600;
    const long long m = (seconds % 3600) / 60;
    const long long s = (seconds % 3600) % 60;
    const std::string ms = TwoDigits(m) + ":" + TwoDigits(s);
    return h == 0 ? ms : std::to_string(h) + ":" + ms;
}

}  // namespace tevano
