#pragma once

#include <cstdint>
#include <string>

#include "core/platform/process_table.h"

namespace tevano {

// The program names the supervision compares.
inline constexpr const char* kPlayerProcess = "QvodPlayer.exe";
inline constexpr const char* kTerminalProcess = "QvodTerminal.exe";

// The first process (lowest id first) whose name contains name (case-sensitive), if any.
const ProcessInfo* FindProcess(const std::vector<ProcessInfo>& processes, const std::string& name);

// The id of that process in the table, or 0.
uint32_t FindProcessId(ProcessTable& table, const std::string& name);

// The folder of an executable path, ending in "/"; "" for a path without one.
std::string FolderOfExecutable(const std::string& path);

}  // namespace tevano
