/*
 * Renders the two full-window video pages: a web player for a given address, and a live channel
 * view with a running clock. Both share kPlayerCss, which fixes the video over the whole window on
 * black.
 */
#include "player_pages.h"

#include "html_page.h"

namespace tevano::site {

namespace {

constexpr std::string_view kPlayerCss =
    "html,body{height:100%;overflow:hidden;padding:0;background:#000}"
    "video{position:fixed;inset:0;width:100%;height:100%;background:#000;object-fit:contain}"
    ".tag{position:fixed;top:8px;left:10px;padding:1px 8px;border-radius:3px;font-size:12px;"
    "background:#000a;color:#eee;pointer-events:none}.tag b{color:#ff3b3b}"
    "#clock{position:fixed;top:8px;right:10px;font-size:12px;color:#ddd;background:#000a;"
    "padding:1px 8px;border-radius:3px;pointer-events:none}";

}  // namespace

std::string WebPlayerPage(std::string_view kind, std::string_view address) {
    // Only the kind "live" loops and gets the red-dot tag; any other kind shows the web-play label
    // without looping.
    bool loop = kind == "live";
    std::string body = "<video id=\"v\" src=\"" + HtmlEscape(address) + "\" controls autoplay" +
                       (loop ? " loop" : "") + " preload=\"auto\"></video><div class=\"tag\">" +
                       (loop ? "<b>●</b> 直播" : "网页播放") + "</div>";
    return HtmlPage("播放", body, kPlayerCss);
}

std::string LivePage(const Title& channel, std::string_view address) {
    // The address and the channel name are escaped; the script refreshes the clock every second
    // from the browser's local time in 24-hour form.
    std::string body =
        "<video id=\"v\" src=\"" + HtmlEscape(address) +
        "\" autoplay loop preload=\"auto\"></video><div class=\"tag\"><b>●</b> LIVE " +
        HtmlEscape(channel.title) +
        "</div><div id=\"clock\"></div>"
        "<script>function tick(){document.getElementById('clock').textContent="
        "new Date().toLocaleTimeString('zh-CN',{hour12:false});}tick();"
        "setInterval(tick,1000);</script>";
    return HtmlPage(channel.title, body, kPlayerCss);
}

}  // namespace tevano::site
