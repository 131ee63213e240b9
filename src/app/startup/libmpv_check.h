#pragma once

#include <string>
#include <vector>

#include "core/platform/player_check.h"

namespace tevano::app {

// The player is present when the system's libmpv loads with every function the player calls; a
// copy in the program folder's "Qvod" subfolder stands in for it. The copy found becomes the one
// the player uses.
class LibmpvCheck : public tevano::PlayerCheck {
public:
    // `system_names`: what the system's copy is looked up as (tests pretend it is absent).
    explicit LibmpvCheck(std::vector<std::string> system_names = MpvSystemNames());

    Outcome Check(const std::string& app_path) override;

    // Why each candidate was refused, one per line, after a Check that was not Present.
    const std::string& reasons() const { return m_reasons; }

private:
    static std::vector<std::string> MpvSystemNames();

    std::vector<std::string> m_systemNames;
    std::string m_reasons;
};

}  // namespace tevano::app
