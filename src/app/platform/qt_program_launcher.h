#pragma once

#include "core/platform/program_launcher.h"

namespace tevano::app {

// Detached starts with QProcess, addresses and folders with the desktop's handler.
class QtProgramLauncher : public tevano::ProgramLauncher {
public:
    bool StartDetached(const std::string& program, const std::vector<std::string>& arguments,
                       Window window) override;
    bool Open(const std::string& target) override;
};

}  // namespace tevano::app
