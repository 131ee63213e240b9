#pragma once

#include <string>
#include <string_view>

#include "core/lists/html_escape.h"
#include "core/web/percent_encode.h"

namespace tevano::site {

// A whole UTF-8 page: charset meta, the site's dark style sheet plus extra_css, the body.
// Nothing is loaded from outside the site.
std::string HtmlPage(std::string_view title, std::string_view body, std::string_view extra_css = {},
                     std::string_view body_class = {});

}  // namespace tevano::site
