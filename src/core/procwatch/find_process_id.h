#pragma once

#include <cstdint>
#include <string>

namespace tevano {

// The name of the process whose folder in the process table is procDir: the file name of its
// executable, or of its argv[0] when the executable cannot be read; "" when neither can.
std::string ProcessName(const std::string& procDir);

// The id of the first process (lowest id first) whose name contains name (case-sensitive), or 0.
uint32_t FindProcessId(const std::string& name, const std::string& procRoot = "/proc");

}  // namespace tevano
