#pragma once

#include <string>

namespace tevano {

// "m:ss"-style time with two-digit minutes and seconds: 59 -> "00:59", 3725 -> "1:02:05" (hours
// only when there are any, without a leading zero). Negative values read as 0.
std::string FormatTime(long long seconds);

}  // namespace tevano
