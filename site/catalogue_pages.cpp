/*
 * Renders the site's HTML pages: the home catalogue, a series page with its episode lists, a film
 * or channel page, the side recommendation pane and search results. Each page builds a body string
 * from Title, Source and Episode data and wraps it with HtmlPage, adding page-specific CSS. Links
 * come from the app_links builders. Visible text passes through HtmlEscape and search words
 * through PercentEncode; links are escaped again as attribute values.
 */
#include "catalogue_pages.h"

#include <set>

#include "app_links.h"
#include "html_page.h"

namespace tevano::site {

namespace {

// Episode label given to every film link, since a film has no episodes of its own.
constexpr std::string_view kFilmEpisode = "正片";

// A missing cover is hidden with visibility rather than display, so the image keeps its space and
// the card layout does not shift.
std::string Cover(int64_t id) {
    return "<img src=\"" + CoverPath(id) +
           "\" alt=\"\" loading=\"lazy\" onerror=\"this.style.visibility='hidden'\">";
}

// Items that play in the web player rather than the player control are marked.
std::string KindBadge(std::string_view kind) {
    // An empty kind or "qvod" shows no badge; any other kind shows one.
    return kind.empty() || kind == "qvod" ? std::string()
                                          : "<span class=\"badge web\">网页</span> ";
}

// A film always plays as source 1, index 0, with its media under origin.
std::string FilmLink(const Title& film, std::string_view origin) {
    return PlayLink(film.kind, MediaAddress(origin, film.media), film.title, kFilmEpisode, film.id,
                    1, 0);
}

// Only for a card whose first is set; every caller checks that first.
std::string FirstEpisodeLink(const SeriesCard& card) {
    return EpisodeLink(card.series.id, card.first->source, card.first->index, card.series.title);
}

// Tags are blank-separated words. Names are comma-separated; without a comma, Chinese names
// are blank-separated and a Latin text is one name.
std::vector<std::string> Names(std::string_view list, bool tags = false) {
    std::vector<std::string> names;
    std::string current;
    // Trims spaces at both ends and drops an empty or all-space piece, so ", ," adds nothing.
    auto flush = [&] {
        size_t b = current.find_first_not_of(' ');
        size_t e = current.find_last_not_of(' ');
        if (b != std::string::npos) names.push_back(current.substr(b, e - b + 1));
        current.clear();
    };
    // With tags set, only blanks split. Otherwise a comma anywhere means only commas split, and a
    // comma-free text with any byte of 0x80 or above splits on blanks. So "张三 李四" gives two names,
    // "Tom Hanks" one, and "Tom Hanks, Meg Ryan" two.
    bool commas = list.find(',') != std::string_view::npos;
    bool latin = true;
    for (char c : list) latin = latin && static_cast<unsigned char>(c) < 0x80;
    bool blanks = tags || (!commas && !latin);
    for (char c : list) {
        if ((c == ',' && !tags) || (c == ' ' && blanks)) {
            flush();
        } else {
            current += c;
        }
    }
    flush();
    return names;
}

// The word goes percent-encoded into the search query and HTML-escaped into the label, so clicking
// the chip searches for that exact word.
std::string SearchChip(const std::string& word) {
    return "<a class=\"chip\" href=\"/search.asp?searchword=" + PercentEncode(word) + "\">" +
           HtmlEscape(word) + "</a>";
}

std::string FilmCard(const Title& film, std::string_view origin) {
    return "<a class=\"card\" title=\"" + HtmlEscape(film.title) + "\" href=\"" +
           HtmlEscape(FilmLink(film, origin)) + "\">" + Cover(film.id) + "<div class=\"name\">" +
           KindBadge(film.kind) + HtmlEscape(film.title) + "</div><div class=\"meta\">" +
           HtmlEscape(film.tags) + "</div></a>";
}

}  // namespace

// The file name is percent-encoded and placed under origin's media path.
std::string MediaAddress(std::string_view origin, std::string_view file) {
    return std::string(origin) + "/media/" + PercentEncode(file);
}

std::string CoverPath(int64_t id) { return "/media/cover-" + std::to_string(id) + ".jpg"; }

// Films, series and channels fill three sections in the order given. A series card links to its
// show page and gets a play button only when it has an available first episode.
std::string CataloguePage(const std::vector<Title>& films, const std::vector<SeriesCard>& series,
                          const std::vector<Title>& channels, std::string_view origin) {
    std::string body =
        "<header><h1>Tevano 影视</h1><p class=\"muted\">电影 · 剧集 · 直播</p></header>";
    body += "<h2>热门电影</h2><div class=\"grid\">";
    for (const Title& film : films) body += FilmCard(film, origin);
    body += "</div><h2>热播剧集</h2><div class=\"grid\">";
    for (const SeriesCard& card : series) {
        body += "<div class=\"card\"><a title=\"" + HtmlEscape(card.series.title) + "\" href=\"" +
                HtmlEscape(ShowLink(card.series.id)) + "\">" + Cover(card.series.id) +
                "<div class=\"name\">" + HtmlEscape(card.series.title) +
                "</div></a><div class=\"meta\">";
        if (card.first) {
            body += "<a class=\"btn\" href=\"" + HtmlEscape(FirstEpisodeLink(card)) + "\">▶ " +
                    HtmlEscape(card.first->name) + "</a>";
        }
        body += "</div></div>";
    }
    body += "</div><h2>电视直播</h2>";
    // Channels here use the live-channel link, unlike TitlePage and SearchPage.
    for (const Title& channel : channels) {
        body += "<a class=\"row\" href=\"" + HtmlEscape(LiveLink(channel.title, channel.query)) +
                "\"><span class=\"live-dot\"></span><span class=\"text\"><span class=\"name\">" +
                HtmlEscape(channel.title) + "</span><br><span class=\"muted\">" +
                HtmlEscape(channel.description) + "</span></span></a>";
    }
    return HtmlPage("Tevano 影视", body, ".card .meta .btn{margin-top:3px;padding:1px 6px}");
}

std::string ShowPage(const Title& series, const std::vector<SourceEpisodes>& sources) {
    std::string body = "<div class=\"row\">" + Cover(series.id) + "<div class=\"text\"><h1>" +
                       HtmlEscape(series.title) + "</h1><div class=\"muted\">" +
                       HtmlEscape(series.tags) + "</div></div></div>";
    body += "<p>" + HtmlEscape(series.description) + "</p>";
    std::vector<std::string> actors = Names(series.actors);
    if (!actors.empty()) {
        body += "<h2>主演</h2><div>";
        for (const std::string& a : actors) body += SearchChip(a);
        body += "</div>";
    }
    // With no sources a placeholder appears. Otherwise each source gets a heading with its kind
    // badge and an episode count that includes episodes not yet available.
    if (sources.empty()) body += "<h2>播放列表</h2><p class=\"muted\">暂无片源</p>";
    for (const SourceEpisodes& s : sources) {
        body += "<h2>" + HtmlEscape(s.source.name) + " " + KindBadge(s.source.kind) +
                "<span class=\"muted\">共" + std::to_string(s.episodes.size()) +
                "集</span></h2><div class=\"eps\">";
        for (const Episode& e : s.episodes) {
            // Unavailable episodes still get a link, styled as upcoming. The link carries the
            // series title, not the episode name.
            std::string link = EpisodeLink(series.id, e.source, e.index, series.title);
            if (e.available) {
                body += "<a class=\"ep\" title=\"" + HtmlEscape(e.name) + "\" href=\"" +
                        HtmlEscape(link) + "\">" + HtmlEscape(e.name) + "</a>";
            } else {
                body += "<a class=\"ep soon\" title=\"即将上线\" href=\"" + HtmlEscape(link) +
                        "\">" + HtmlEscape(e.name) + "<small>预告</small></a>";
            }
        }
        body += "</div>";
    }
    return HtmlPage(series.title, body,
                    ".row img{width:64px;height:90px}p{margin:8px 0;color:#b8bbc6}"
                    ".eps{display:grid;grid-template-columns:repeat(auto-fill,minmax(58px,1fr));"
                    "gap:5px}.ep{display:block;text-align:center;padding:4px 2px;border-radius:4px;"
                    "background:#262933;font-size:12px;white-space:nowrap;overflow:hidden;"
                    "text-overflow:ellipsis}.ep:hover{background:#ff6a2b;color:#fff}"
                    ".ep.soon{color:#777b88;border:1px dashed #3a3e4a;background:none}"
                    ".ep small{display:block;font-size:10px}");
}

std::string TitlePage(const Title& title, std::string_view origin) {
    const bool channel = title.type == TitleType::Channel;
    // A channel plays in the web player, as from the search pane: the side pane has no live link.
    const std::string link = channel ? PlayLink("live", MediaAddress(origin, title.media),
                                                title.title, "直播", title.id, 1, 0)
                                     : FilmLink(title, origin);
    std::string body = "<div class=\"row\">" + Cover(title.id) + "<div class=\"text\"><h1>" +
                       KindBadge(title.kind) + HtmlEscape(title.title) +
                       "</h1><div class=\"muted\">" + HtmlEscape(title.tags) + "</div></div></div>";
    body += "<p>" + HtmlEscape(title.description) + "</p>";
    body += "<a class=\"btn\" href=\"" + HtmlEscape(link) + "\">" + (channel ? "观看" : "▶ 播放") +
            "</a>";
    std::vector<std::string> actors = Names(title.actors);
    if (!actors.empty()) {
        body += "<h2>主演</h2><div>";
        for (const std::string& a : actors) body += SearchChip(a);
        body += "</div>";
    }
    return HtmlPage(title.title, body,
                    ".row img{width:64px;height:90px}p{margin:8px 0;color:#b8bbc6}");
}

std::string RightPage(const std::vector<Title>& films, const std::vector<SeriesCard>& series,
                      std::string_view origin) {
    std::string body = "<h2>热门推荐</h2>";
    // The rank runs across both lists, series first, so ranks 1 to 3 (marked top) may be series or
    // films. A series without an available first episode gets no row and uses no rank.
    int rank = 0;
    std::set<std::string> actors;
    std::set<std::string> tags;
    auto row = [&](const Title& t, const std::string& link, std::string_view note) {
        ++rank;
        body += "<a class=\"row\" title=\"" + HtmlEscape(t.title) + "\" href=\"" +
                HtmlEscape(link) + "\">" + "<span class=\"rank" + (rank <= 3 ? " top" : "") +
                "\">" + std::to_string(rank) + "</span>" + Cover(t.id) +
                "<span class=\"text\"><span class=\"name\">" + KindBadge(t.kind) +
                HtmlEscape(t.title) + "</span><br><span class=\"muted\">" + HtmlEscape(note) +
                "</span></span></a>";
        // Actors and tags are gathered only from the rows shown; the sets drop duplicates and
        // order the chips by bytes.
        for (const std::string& a : Names(t.actors)) actors.insert(a);
        for (const std::string& g : Names(t.tags, true)) tags.insert(g);
    };
    for (const SeriesCard& card : series) {
        if (card.first) row(card.series, FirstEpisodeLink(card), "剧集 · " + card.first->name);
    }
    for (const Title& film : films) row(film, FilmLink(film, origin), "电影 · " + film.tags);
    body += "<h2>热门演员</h2><div>";
    for (const std::string& a : actors) body += SearchChip(a);
    body += "</div><h2>热门标签</h2><div>";
    for (const std::string& g : tags) body += SearchChip(g);
    body += "</div>";
    return HtmlPage("推荐", body,
                    ".rank{flex:none;width:18px;text-align:center;font-weight:bold;color:#8b8f9c}"
                    ".rank.top{color:#ff6a2b}.row img{width:34px;height:48px}");
}

std::string SearchPage(std::string_view term, const std::vector<SeriesCard>& results,
                       std::string_view origin) {
    std::string body = "<a class=\"back\" href=\"fanhome://\">← 返回首页</a>";
    // An empty term shows only the prompt, with no count and no results.
    if (term.empty()) {
        body += "<p class=\"muted\">请输入电影名称、主演或标签进行搜索。</p>";
        return HtmlPage("搜索", body, ".back{display:inline-block;margin-bottom:8px}");
    }
    body += "<h1>“" + HtmlEscape(term) + "” 的搜索结果</h1><p class=\"muted\">共找到 " +
            std::to_string(results.size()) + " 条结果</p>";
    // Each result picks its link and buttons by type. A film plays directly, and a series opens
    // its show page with a first-episode button when one exists. Any other type plays as a live
    // channel.
    for (const SeriesCard& card : results) {
        const Title& t = card.series;
        std::string main_link;
        std::string actions;
        std::string what;
        if (t.type == TitleType::Film) {
            main_link = FilmLink(t, origin);
            what = "电影";
            actions = "<a class=\"btn\" href=\"" + HtmlEscape(main_link) + "\">播放</a>";
        } else if (t.type == TitleType::Series) {
            main_link = ShowLink(t.id);
            what = "剧集";
            actions = "<a class=\"btn ghost\" href=\"" + HtmlEscape(main_link) + "\">详情</a>";
            if (card.first) {
                actions += " <a class=\"btn\" href=\"" + HtmlEscape(FirstEpisodeLink(card)) +
                           "\">▶ " + HtmlEscape(card.first->name) + "</a>";
            }
        } else {
            // The search pane has no live-channel link: the channel plays in the web player.
            main_link =
                PlayLink("live", MediaAddress(origin, t.media), t.title, "直播", t.id, 1, 0);
            what = "直播";
            actions = "<a class=\"btn\" href=\"" + HtmlEscape(main_link) + "\">观看</a>";
        }
        body += "<div class=\"row\"><a href=\"" + HtmlEscape(main_link) + "\">" + Cover(t.id) +
                "</a><div class=\"text\"><div class=\"name\">" + HtmlEscape(t.title) +
                "</div><div class=\"muted\">" + what + (t.actors.empty() ? "" : " · ") +
                HtmlEscape(t.actors) + "</div><div class=\"acts\">" + actions +
                "</div></div></div>";
    }
    // The count heading above still shows zero in this case.
    if (results.empty()) body += "<p class=\"muted\">没有找到相关内容，换个关键词试试。</p>";
    return HtmlPage("搜索 " + std::string(term), body,
                    ".back{display:inline-block;margin-bottom:8px}.acts{margin-top:3px}"
                    ".btn.ghost{background:#262933}.muted{white-space:nowrap;overflow:hidden;"
                    "text-overflow:ellipsis}");
}

}  // namespace tevano::site
