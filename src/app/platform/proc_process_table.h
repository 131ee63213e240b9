#pragma once

#include <sys/types.h>

#include <optional>
#include <string>

#include "core/platform/process_table.h"

namespace tevano::app {

// The process table of Linux's /proc, limited to the processes whose real user is `user`.
// Terminating goes through a process descriptor, checked again after it is opened, so a
// process id reused in between never receives the signal.
class ProcProcessTable : public ProcessTable {
public:
    explicit ProcProcessTable(uid_t user, std::string procRoot = "/proc");

    std::vector<ProcessInfo> Processes() override;
    bool Terminate(const ProcessInfo& process) override;

    // The process with that id, when it is the user's and still runs.
    std::optional<ProcessInfo> Read(uint32_t id) const;

private:
    uid_t m_user;
    std::string m_procRoot;
};

}  // namespace tevano::app
