#pragma once

#include <string>

namespace tevano {

// Whether the player control can be created, checked once at start.
class PlayerCheck {
public:
    enum class Outcome {
        Present,  // the system's player library loads
        Bundled,  // it does not, but the copy under app_path + "/Qvod/" does and is now in use
        Missing,  // neither
    };

    virtual ~PlayerCheck() = default;

    virtual Outcome Check(const std::string& app_path) = 0;
};

}  // namespace tevano
