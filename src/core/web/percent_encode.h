#pragma once

#include <string>
#include <string_view>

namespace tevano {

// Every byte but the unreserved ones (letters, digits, "-", ".", "_", "~") as %XX, so that a
// UTF-8 text travels as one query value whatever it holds.
std::string PercentEncode(std::string_view text);

}  // namespace tevano
