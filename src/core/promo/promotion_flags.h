#pragma once

#include <optional>
#include <string>

#include "core/mainwindow/ba1.h"

namespace tevano {

// The manifest's promotion switches, elements 0 to 3; a missing element is nothing.
struct PromotionFlags {
    std::optional<std::string> element0;  // "1": the recommendation window at quit
    std::optional<std::string> element1;  // equal to 1: the corner popup after a delay
    std::optional<std::string> element2;  // equal to 1: the player ad slot
    std::optional<std::string> element3;  // equal to 1: the banner
};

// Takes the exit-popup flag, enables the player ad slot unless its page failed, and shows or
// hides the banner. A missing element 0 leaves `ExitPopupFlag` as it was.
void ApplyPromotionFlags(BA1& form, const PromotionFlags& flags);

// The part of the flags that runs only when no update is launched: element 1 equal to 1 starts
// the corner popup's delay `Timer8`.
void StartCornerPopupDelay(BA1& form, const PromotionFlags& flags);

}  // namespace tevano
