#pragma once

#include <optional>
#include <string>

namespace tevano {

// The value of a manifest element read as a number: decimal digits with an optional sign,
// fraction and exponent, blanks (spaces and tabs) allowed around it. Nothing for any other
// text, an empty one included.
std::optional<double> ManifestNumber(const std::string& text);

// Whether a manifest element equals 1: "1", " 1" and "01" do; text that is not a number, an
// empty element and a missing one do not.
bool EqualsOne(const std::optional<std::string>& element);

}  // namespace tevano
