#pragma once

#include <string>

namespace tevano {

// Whether another instance of the program runs, and the hand-over of a command line to it.
class SingleInstance {
public:
    virtual ~SingleInstance() = default;

    virtual bool PrevInstance() = 0;
    // Sends the whole command line (possibly empty); failures are the caller's to ignore.
    virtual bool HandOver(const std::string& commandLine) = 0;
};

}  // namespace tevano
