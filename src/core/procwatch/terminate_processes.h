#pragma once

#include <string>

#include "core/platform/process_table.h"

namespace tevano {

// Ends the process FindProcessId(name) gives, if any: only the first of several.
void KillFirstProcess(ProcessTable& table, const std::string& name);

// Ends every process whose name equals name regardless of letter case; returns how many were
// asked to end.
int TerminateAllByName(ProcessTable& table, const std::string& name);

// Whether two names are equal regardless of ASCII letter case.
bool SameNameIgnoringCase(const std::string& a, const std::string& b);

}  // namespace tevano
