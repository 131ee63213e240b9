/*
 * Wraps a page body in a complete HTML document that carries the shared dark style sheet, so every
 * page the site renders looks alike. Callers add their own CSS, which is appended after the shared
 * rules, and may give a body class.
 */
#include "html_page.h"

namespace tevano::site {

namespace {

// Shared by every page: dark, compact, readable in a 200 px pane and in a full window.
constexpr std::string_view kStyle = R"css(
*{box-sizing:border-box;margin:0;padding:0}
html,body{background:#16171b;color:#d5d7de;font:13px/1.45 "WenQuanYi Micro Hei","Noto Sans CJK SC",
"Microsoft YaHei",sans-serif}
body{padding:8px}
a{color:#e9eaee;text-decoration:none}
a:hover{color:#ff8a4c}
h1{font-size:15px;color:#fff;margin:2px 0 8px}
h2{font-size:13px;color:#ff8a4c;margin:12px 0 6px;padding-left:6px;border-left:3px solid #ff6a2b;
letter-spacing:.5px}
.muted{color:#8b8f9c;font-size:12px}
.grid{display:grid;grid-template-columns:repeat(auto-fill,minmax(86px,1fr));gap:8px}
.card{display:block;background:#1f2127;border-radius:6px;overflow:hidden;transition:transform .15s}
.card:hover{transform:translateY(-2px);box-shadow:0 4px 12px #0008}
.card img{display:block;width:100%;aspect-ratio:5/7;object-fit:cover;background:#2a2d35}
.card .name{padding:4px 6px 0;font-size:12px;white-space:nowrap;overflow:hidden;
text-overflow:ellipsis;color:#f0f1f4}
.card .meta{padding:0 6px 5px;font-size:11px;color:#8b8f9c;white-space:nowrap;overflow:hidden;
text-overflow:ellipsis}
.badge{display:inline-block;font-size:10px;padding:0 4px;border-radius:3px;background:#ff6a2b;
color:#fff;vertical-align:1px}
.badge.web{background:#3a7bd5}
.row{display:flex;gap:8px;align-items:center;padding:6px;border-radius:6px;background:#1f2127;
margin-bottom:6px}
.row img{width:42px;height:59px;object-fit:cover;border-radius:4px;flex:none}
.row .text{min-width:0;flex:1}
.row .name{white-space:nowrap;overflow:hidden;text-overflow:ellipsis;color:#f0f1f4}
.chip{display:inline-block;margin:0 4px 5px 0;padding:1px 8px;border-radius:10px;background:#262933;
color:#c9ccd6;font-size:12px}
.chip:hover{background:#ff6a2b;color:#fff}
.btn{display:inline-block;padding:2px 10px;border-radius:4px;background:#ff6a2b;color:#fff;
font-size:12px}
.btn:hover{background:#ff8a4c;color:#fff}
.live-dot{display:inline-block;width:7px;height:7px;border-radius:50%;background:#ff3b3b;
margin-right:6px;animation:pulse 1.4s infinite}
@keyframes pulse{50%{opacity:.3}}
)css";

}  // namespace

// The document is built in a fixed order: charset and viewport meta, escaped title, the shared
// style and then extra_css, then the body. Because extra_css follows kStyle inside one style
// element, its rules of equal specificity win; for example, the player pages reset the body
// padding to 0 this way.
std::string HtmlPage(std::string_view title, std::string_view body, std::string_view extra_css,
                     std::string_view body_class) {
    std::string page;
    // Reserving about the final size means the appends below rarely reallocate; the 256 bytes
    // cover the fixed markup around the parts.
    page.reserve(kStyle.size() + body.size() + extra_css.size() + 256);
    page += "<!DOCTYPE html>\n<html lang=\"zh-CN\"><head><meta charset=\"utf-8\">";
    page += "<meta name=\"viewport\" content=\"width=device-width,initial-scale=1\">";
    page += "<title>" + HtmlEscape(title) + "</title><style>";
    page += kStyle;
    page += extra_css;
    page += "</style></head><body";
    // The class attribute is written only when a class is given, and it is escaped because it sits
    // inside quotes.
    if (!body_class.empty()) page += " class=\"" + HtmlEscape(body_class) + "\"";
    page += ">\n";
    // body and extra_css go in unescaped, so callers must escape any text they put into them.
    page += body;
    page += "\n</body></html>\n";
    return page;
}

}  // namespace tevano::site
