#pragma once

#include <string>
#include <string_view>

namespace tevano {

// Every byte but the unreserved ones (letters, digits, "-", ".", "_", "~") and those in `keep`
// as %XX, so that a UTF-8 text travels as one query value (or path) whatever it holds.
std::string PercentEncode(std::string_view text, std::string_view keep = {});

}  // namespace tevano
