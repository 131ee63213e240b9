#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tevano {

// The "|"-separated fields of a list line (no quoting; a line without "|" is not a record).
std::vector<std::string> SplitFields(std::string_view line);

// A field read as a whole decimal number (blanks around and a sign allowed); nothing when the
// field is not a number or does not fit.
std::optional<long long> ReadNumber(std::string_view field);

}  // namespace tevano
