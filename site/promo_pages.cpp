/*
 * Builds four small promotional pages from a list of featured films, each laid out for a fixed
 * slot. The ad and the popup show only the first film, while the banner and the recommendation
 * page show every film. Each link leads to the web player for that film's media address. An empty
 * list gives the same placeholder for all four pages, differing only in title.
 */
#include "promo_pages.h"

#include "app_links.h"
#include "catalogue_pages.h"
#include "html_page.h"

namespace tevano::site {

namespace {

// Each promo link points to the web player page rather than to the media file, and the media
// address is built under origin.
std::string Watch(const Title& film, std::string_view origin) {
    return WebPlayerPath("html5", MediaAddress(origin, film.media));
}

// The picture comes from CoverPath by id; the title is escaped because it goes into the alt
// attribute.
std::string Cover(const Title& film) {
    return "<img src=\"" + CoverPath(film.id) + "\" alt=\"" + HtmlEscape(film.title) + "\">";
}

// Hiding overflow keeps the placeholder free of scrollbars in any of the small slots.
std::string Empty(std::string_view title) {
    return HtmlPage(title, "<p class=\"muted\">敬请期待</p>", "html,body{overflow:hidden}");
}

}  // namespace

std::string PlayerAdPage(const std::vector<Title>& featured, std::string_view origin) {
    if (featured.empty()) return Empty("推荐");
    const Title& f = featured.front();
    // Watch's result is escaped because it is placed inside an href attribute; the whole card is
    // one link.
    std::string body =
        "<a class=\"box\" target=\"_blank\" href=\"" + HtmlEscape(Watch(f, origin)) + "\">" +
        Cover(f) + "<div class=\"info\"><span class=\"badge\">独家首播</span>" +
        "<div class=\"t\">" + HtmlEscape(f.title) + "</div><div class=\"d\">" +
        HtmlEscape(f.description) + "</div><span class=\"btn\">▶ 立即观看</span></div></a>";
    // The fixed box is centred with inset 0 and auto margins, and the description is clipped at 88
    // px so long text cannot push the button out of the box.
    return HtmlPage("推荐 " + f.title, body,
                    // 300 x 250 in its slot; centred when the player shows it larger.
                    "html,body{overflow:hidden;padding:0}body{position:absolute;inset:0;"
                    "margin:auto;width:300px;height:250px}"
                    ".box{display:flex;gap:10px;height:250px;padding:14px;background:"
                    "linear-gradient(135deg,#2a1d1a,#16171b 60%)}.box img{width:110px;height:154px;"
                    "object-fit:cover;border-radius:6px;box-shadow:0 6px 18px #000a}"
                    ".info{min-width:0}.t{font-size:17px;color:#fff;margin:6px 0 4px;"
                    "font-weight:bold}.d{font-size:12px;color:#a9adb8;height:88px;overflow:hidden;"
                    "margin-bottom:10px}");
}

std::string BannerPage(const std::vector<Title>& featured, std::string_view origin) {
    if (featured.empty()) return Empty("新片");
    std::string items;
    // Each link shows a play arrow and the escaped title; the 24 px right margin in the CSS also
    // separates the last item from the repeated first one.
    for (const Title& f : featured) {
        items += "<a target=\"_blank\" href=\"" + HtmlEscape(Watch(f, origin)) + "\">▶ " +
                 HtmlEscape(f.title) + "</a>";
    }
    // The items twice over, rolled by half their width: an endless ticker that starts full.
    return HtmlPage("新片", "<div class=\"m\"><span>" + items + items + "</span></div>",
                    "html,body{width:180px;height:20px;overflow:hidden;padding:0;"
                    "background:#1b1c21}.m{height:20px;line-height:20px;font-size:12px;"
                    "white-space:nowrap;overflow:hidden}.m span{display:inline-block;"
                    "padding-left:6px;animation:roll 20s linear infinite}.m a{margin-right:24px;"
                    "color:#ffb37c}.m:hover span{animation-play-state:paused}"
                    "@keyframes roll{to{transform:translateX(-50%)}}");
}

std::string CornerPopupPage(const std::vector<Title>& featured, std::string_view origin) {
    if (featured.empty()) return Empty("热播");
    // Only the headline film is shown, under a fixed header, with its description capped at 70 px
    // high.
    const Title& f = featured.front();
    std::string body =
        "<div class=\"head\">热播推荐</div><a class=\"main\" target=\"_blank\" "
        "href=\"" +
        HtmlEscape(Watch(f, origin)) + "\">" + Cover(f) + "<div><div class=\"t\">" +
        HtmlEscape(f.title) + "</div><div class=\"d\">" + HtmlEscape(f.description) +
        "</div><span class=\"btn\">▶ 马上看</span></div></a>";
    return HtmlPage("热播推荐", body,
                    "html,body{overflow:hidden;padding:0}.head{padding:6px 10px;background:#ff6a2b;"
                    "color:#fff;font-weight:bold}.main{display:flex;gap:10px;padding:10px}"
                    ".main img{width:84px;height:118px;object-fit:cover;border-radius:5px}"
                    ".t{font-size:15px;color:#fff;font-weight:bold}.d{font-size:12px;"
                    "color:#a9adb8;max-height:70px;overflow:hidden;margin:4px 0 8px}");
}

std::string RecommendPage(const std::vector<Title>& featured, std::string_view origin) {
    if (featured.empty()) return Empty("推荐");
    // Unlike the other three, this page uses the shared grid and card styles, widening the columns
    // to at least 96 px; each card's meta line shows the film's tags.
    std::string body = "<h1>今日推荐</h1><div class=\"grid\">";
    for (const Title& f : featured) {
        body += "<a class=\"card\" target=\"_blank\" href=\"" + HtmlEscape(Watch(f, origin)) +
                "\">" + Cover(f) + "<div class=\"name\">" + HtmlEscape(f.title) +
                "</div><div class=\"meta\">" + HtmlEscape(f.tags) + "</div></a>";
    }
    body += "</div>";
    return HtmlPage("推荐", body,
                    "html,body{overflow:hidden}.grid{grid-template-columns:"
                    "repeat(auto-fill,minmax(96px,1fr))}");
}

}  // namespace tevano::site
