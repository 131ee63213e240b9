/*
 * Finds a process by a substring of its name, in the order the table lists processes, and cuts the
 * folder part off a slash-separated path.
 */
#include "core/procwatch/find_process_id.h"

namespace tevano {

const ProcessInfo* FindProcess(const std::vector<ProcessInfo>& processes,
                               const std::string& name) {
    for (const ProcessInfo& p : processes) {
        if (p.name.find(name) != std::string::npos) return &p;
    }
    return nullptr;
}

uint32_t FindProcessId(ProcessTable& table, const std::string& name) {
    const std::vector<ProcessInfo> processes = table.Processes();
    const ProcessInfo* found = FindProcess(processes, name);
    return found ? found->id : 0;
}

std::string FolderOfExecutable(const std::string& path) {
    const size_t slash = path.rfind('/');
    // For "a/b/c.exe" rfind gives 3 and the result is "a/b/"; only '/' counts as a separator.
    return slash == std::string::npos ? "" : path.substr(0, slash + 1);
}

}  // namespace tevano
