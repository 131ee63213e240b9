#pragma once

#include <string>
#include <string_view>

#include "catalogue.h"

namespace tevano::site {

// The web player: the media at address (already checked to be http or https) fills the page.
std::string WebPlayerPage(std::string_view kind, std::string_view address);
// A live channel: its stream plays in a loop under the channel's name and a clock.
std::string LivePage(const Title& channel, std::string_view address);

}  // namespace tevano::site
