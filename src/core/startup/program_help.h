#pragma once

#include <string>

namespace tevano {

// The texts of "tevano --help" and "tevano --version".
std::string TevanoHelp();
std::string TevanoVersion(const std::string& version);

}  // namespace tevano
