#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tevano {

// One running program as the process table shows it.
struct ProcessInfo {
    uint32_t id = 0;
    std::string name;            // the file name of its executable
    std::string executablePath;  // the full path of its executable; "" when it cannot be read
};

// The running processes of the user the program runs as. Another user's processes are neither
// listed nor signalled: a program of the same name run by someone else is none of ours.
class ProcessTable {
public:
    virtual ~ProcessTable() = default;

    // The user's processes, lowest id first.
    virtual std::vector<ProcessInfo> Processes() = 0;
    // Asks the process to end, without waiting for it. False when it is gone, or is no longer
    // that program or the user's (an id may be reused once its process ended).
    virtual bool Terminate(const ProcessInfo& process) = 0;
};

}  // namespace tevano
