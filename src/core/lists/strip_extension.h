#pragma once

#include <string>
#include <string_view>

namespace tevano {

// The text before the last "." of a file name; "" when the name has no dot.
std::string StripExtension(std::string_view name);

}  // namespace tevano
