#pragma once

#include <string>

namespace tevano::site {

// The texts of "tevano-site --help" and "tevano-site --version".
std::string SiteHelp();
std::string SiteVersion(const std::string& version);

}  // namespace tevano::site
