/*
 * Ends processes by name: either the first substring match, or every whole-name match ignoring
 * ASCII case.
 */
#include "core/procwatch/terminate_processes.h"

#include <algorithm>

#include "core/procwatch/find_process_id.h"

namespace tevano {

bool SameNameIgnoringCase(const std::string& a, const std::string& b) {
    // Folds only 'A'..'Z' by adding 32; every other byte, non-ASCII included, must match exactly.
    const auto lower = [](unsigned char c) { return c >= 'A' && c <= 'Z' ? c + 32 : c; };
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [&](unsigned char x, unsigned char y) {
               return lower(x) == lower(y);
           });
}

void KillFirstProcess(ProcessTable& table, const std::string& name) {
    const std::vector<ProcessInfo> processes = table.Processes();
    if (const ProcessInfo* found = FindProcess(processes, name)) table.Terminate(*found);
}

int TerminateAllByName(ProcessTable& table, const std::string& name) {
    int asked = 0;
    for (const ProcessInfo& p : table.Processes()) {
        // Counts only the terminations the table reports as accepted; the process list is taken
        // once, before any process ends.
        if (SameNameIgnoringCase(p.name, name) && table.Terminate(p)) ++asked;
    }
    return asked;
}

}  // namespace tevano
