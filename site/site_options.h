#pragma once

#include <optional>
#include <string>
#include <vector>

#include "site_server.h"

namespace tevano::site {

// Reads "--port N --data DIR [--listen ADDR] [--test-control]". On a mistake returns nullopt
// and puts the reason into error.
std::optional<SiteOptions> ParseSiteOptions(const std::vector<std::string>& args,
                                            std::string& error);

}  // namespace tevano::site
