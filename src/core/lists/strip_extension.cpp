/*
 * Cuts a file name at its last dot, e.g. "a.b.mp4" gives "a.b"; a name without a dot gives "".
 */
#include "core/lists/strip_extension.h"

namespace tevano {

std::string StripExtension(std::string_view name) {
    const size_t dot = name.rfind('.');
    return dot == std::string_view::npos ? std::string() : std::string(name.substr(0, dot));
}

}  // namespace tevano
