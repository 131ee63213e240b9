#pragma once

#include <string>
#include <string_view>

namespace tevano {

// The service's search page for a term.
std::string SearchAddress(const std::string& baseUrl, std::string_view term);

}  // namespace tevano
