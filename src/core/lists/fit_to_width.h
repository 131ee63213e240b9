#pragma once

#include <string>
#include <string_view>

namespace tevano {

// The longest prefix of text whose width is at most limit, where a character above U+00FF is two
// wide and any other one; text of at most limit / 2 characters comes back whole. Nothing is
// appended to a cut text. Bytes that are not UTF-8 count as one narrow character each.
std::string FitToWidth(std::string_view text, int limit);

}  // namespace tevano
