/*
 * Returns the text after the last slash or backslash of a path, or "" when the path has neither.
 */
#include "core/lists/file_name_of.h"

namespace tevano {

std::string FileNameOf(std::string_view path) {
    const auto last = path.find_last_of("/\\");
    if (last == std::string_view::npos) return "";
    return std::string(path.substr(last + 1));
}

}  // namespace tevano
