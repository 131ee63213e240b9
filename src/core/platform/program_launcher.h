#pragma once

#include <string>
#include <vector>

namespace tevano {

// Starting other programs and opening addresses; neither waits for what it starts.
class ProgramLauncher {
public:
    enum class Window { Normal, Minimized };

    virtual ~ProgramLauncher() = default;

    // Starts program with arguments, detached. False when it could not be started.
    virtual bool StartDetached(const std::string& program,
                               const std::vector<std::string>& arguments, Window window) = 0;
    // Opens a web address, or a folder or file path, with the desktop's handler.
    virtual bool Open(const std::string& target) = 0;
};

}  // namespace tevano
