#pragma once

#include "platform/player_check.h"

// The player is present when the system's libmpv loads; a copy in the program folder's "Qvod"
// subfolder stands in for it.
class LibmpvCheck : public tevano::PlayerCheck {
public:
    Outcome Check(const std::string& app_path) override;
};
