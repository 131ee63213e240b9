#pragma once

#include <string>
#include <string_view>

namespace tevano::site {

// Text made safe for HTML element content and quoted attribute values.
std::string Html(std::string_view text);

// Percent-encodes everything but unreserved ASCII, for a query value inside an href.
std::string UrlComponent(std::string_view text);

// A whole UTF-8 page: charset meta, the site's dark style sheet plus extra_css, the body.
// Nothing is loaded from outside the site.
std::string HtmlPage(std::string_view title, std::string_view body, std::string_view extra_css = {},
                     std::string_view body_class = {});

}  // namespace tevano::site
