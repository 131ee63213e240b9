#pragma once

#include <string>
#include <string_view>

namespace tevano {

// The part of path after its last "/" or "\"; "" when path has neither.
std::string FileNameOf(std::string_view path);

}  // namespace tevano
