#pragma once

#include <string>
#include <string_view>

namespace tevano {

// Text made safe for HTML element content and quoted attribute values.
std::string HtmlEscape(std::string_view text);

}  // namespace tevano
