/*
 * Maps each request target to a reply built from the catalogue, the data folder or the swarm
 * metadata, as plain SiteReply values that the server then sends. Handle splits the target at the
 * first '?', normalizes the path and picks the origin for media addresses; Route matches the path
 * and calls one page builder. Each builder parses its own query and turns bad input into an Error
 * page with a status. File replies carry an empty body and a path to stream.
 */
#include "site_router.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <ctime>
#include <fstream>
#include <optional>
#include <sstream>

#include "catalogue_pages.h"
#include "html_page.h"
#include "core/engine/swarm_address.h"
#include "core/lists/escape_text.h"
#include "player_pages.h"
#include "promo_pages.h"
#include "url_text.h"

namespace tevano::site {

namespace {

// Home rows take up to 60 titles of each kind, and a search returns up to 50 results.
constexpr int kListLimit = 60;
constexpr int kSearchLimit = 50;
constexpr const char* kPlainText = "text/plain; charset=utf-8";

// A decimal number that fits 32 bits, nothing else.
std::optional<int64_t> Number(std::string_view text) {
    int32_t value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// A missing key gives an empty string, which Number refuses, so an absent parameter and an empty
// one are treated alike.
std::string Param(const std::map<std::string, std::string>& params, const std::string& key) {
    auto it = params.find(key);
    return it == params.end() ? std::string() : it->second;
}

std::string Extension(const std::filesystem::path& file) {
    std::string ext = file.extension().string();
    // Lower-cased so "CLIP.MP4" gets the same content type as "clip.mp4".
    for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return ext;
}

std::string ContentType(const std::filesystem::path& file) {
    std::string ext = Extension(file);
    if (ext == ".webm") return "video/webm";
    if (ext == ".mp4") return "video/mp4";
    if (ext == ".jpg" || ext == ".jpeg") return "image/jpeg";
    if (ext == ".png") return "image/png";
    if (ext == ".gif") return "image/gif";
    if (ext == ".txt") return kPlainText;
    return "application/octet-stream";
}

// A file name inside one folder: no separators, no parent steps, no hidden files.
bool IsPlainFileName(std::string_view name) {
    // The leading-dot test also rejects "." and ".."; control characters below 0x20 are refused in
    // the loop below.
    if (name.empty() || name.front() == '.' || name.size() > 255) return false;
    for (char c : name) {
        if (c == '/' || c == '\\' || static_cast<unsigned char>(c) < 0x20) return false;
    }
    return true;
}

// Pairs each title with its series' first episode, keeping the titles' order, and fetches all
// first episodes in one call. This relies on FirstEpisodes returning one entry per id, in the
// order given. next advances only on series, so [film, series A, series B] gets nullopt, first[0]
// and first[1].
std::vector<SeriesCard> WithFirstEpisodes(const Catalogue& catalogue, std::vector<Title> titles) {
    std::vector<int64_t> series;
    for (const Title& t : titles) {
        if (t.type == TitleType::Series) series.push_back(t.id);
    }
    std::vector<std::optional<Episode>> first = catalogue.FirstEpisodes(series);
    std::vector<SeriesCard> cards;
    size_t next = 0;
    for (Title& t : titles) {
        bool is_series = t.type == TitleType::Series;
        cards.push_back({std::move(t), is_series ? std::move(first[next++]) : std::nullopt});
    }
    return cards;
}

bool IsHttpAddress(std::string_view address) {
    // rfind at position 0 tests only for a prefix.
    return address.rfind("http://", 0) == 0 || address.rfind("https://", 0) == 0;
}

}  // namespace

SiteRouter::SiteRouter(const Catalogue& catalogue, std::filesystem::path data_dir,
                       std::string origin, const SwarmMetadata* swarm)
    : m_catalogue(catalogue),
      m_data_dir(std::move(data_dir)),
      m_origin(std::move(origin)),
      m_swarm(swarm) {}

// The status number is both the page title and the heading, and the message is HTML-escaped before
// it is inserted.
SiteReply SiteRouter::Error(int status, std::string_view message) {
    SiteReply reply;
    reply.status = status;
    reply.body = HtmlPage(std::to_string(status),
                          "<h1>" + std::to_string(status) + "</h1><p class=\"muted\">" +
                              HtmlEscape(message) + "</p><p><a href=\"/\">返回首页</a></p>");
    return reply;
}

std::string SiteRouter::Origin(const SiteRequest& request) const {
    if (!m_origin.empty()) return m_origin;
    // Listening on every address: answer with the address the client used, if it looks sane.
    for (char c : request.host) {
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '.' && c != ':' && c != '-' &&
            c != '[' && c != ']') {
            return "http://127.0.0.1";
        }
    }
    return request.host.empty() ? "http://127.0.0.1" : "http://" + request.host;
}

SiteReply SiteRouter::Handle(const SiteRequest& request) const {
    std::string_view target = request.target;
    // For "/show.asp?id=3" the query is "id=3" and the path "/show.asp"; with no '?', substr(0,
    // npos) keeps the whole target and the query stays empty.
    size_t mark = target.find('?');
    std::string_view raw_query = mark == std::string_view::npos ? "" : target.substr(mark + 1);
    auto path = NormalizePath(target.substr(0, mark));
    if (!path) return Error(400, "请求地址中有无效的转义或编码。");
    std::string origin = Origin(request);
    const std::string& p = *path;
    if (request.method != "GET" && request.method != "HEAD") {
        // Every page is read-only: other methods are refused, unknown paths stay unknown.
        bool known = Route(p, raw_query, origin, false).status != 404;
        return Error(known ? 405 : 404, known ? "不支持的请求方法。" : "页面不存在。");
    }
    return Route(p, raw_query, origin, true);
}

SiteReply SiteRouter::Route(const std::string& p, std::string_view raw_query,
                            const std::string& origin, bool run) const {
    // Defers each page builder so that a match-only pass never touches the catalogue or the disk.
    auto known = [&](auto&& make) { return run ? make() : SiteReply{}; };
    if (p == "/" || p == "/index.asp" || p == "/index.htm")
        return known([&] { return Home(origin); });
    if (p == "/show.asp") return known([&] { return Show(raw_query, origin); });
    if (p == "/right.asp") return known([&] { return Right(origin); });
    if (p == "/search.asp") return known([&] { return Search(raw_query, origin); });
    if (p == "/h.asp") return known([&] { return EpisodeReply(raw_query, origin); });
    if (p == "/lib/wen.txt") return known([&] { return Manifest(); });
    if (p == "/tj/tj.asp") return known([&] { return Ping(raw_query); });
    // Every path under /js/ads/ counts as known here; Promo decides which names have a page.
    if (p.rfind("/js/ads/", 0) == 0) return known([&] { return Promo(p, origin); });
    if (p == "/play.htm") return known([&] { return WebPlayer(raw_query); });
    if (p == "/tv/eebotv.htm") return known([&] { return Live(raw_query, origin); });
    if (p.rfind("/media/", 0) == 0)
        return known([&] { return StaticFile(m_data_dir / "media", p.substr(7)); });
    if (p.rfind("/update/", 0) == 0)
        return known([&] { return StaticFile(m_data_dir / "update", p.substr(8)); });
    return Error(404, "页面不存在。");
}

SiteReply SiteRouter::Home(const std::string& origin) const {
    SiteReply reply;
    reply.body = CataloguePage(
        m_catalogue.Titles(TitleType::Film, kListLimit),
        WithFirstEpisodes(m_catalogue, m_catalogue.Titles(TitleType::Series, kListLimit)),
        m_catalogue.Titles(TitleType::Channel, kListLimit), origin);
    return reply;
}

SiteReply SiteRouter::Show(std::string_view query, const std::string& origin) const {
    auto params = ParseQuery(query);
    if (!params) return Error(400, "请求参数无效。");
    // A missing or non-numeric id skips the lookup and ends in the 404 below.
    auto id = Number(Param(*params, "id"));
    auto series = id ? m_catalogue.FindTitle(*id) : std::nullopt;
    if (!series) return Error(404, "没有这部影片。");
    // The program opens a film of its history here too, by the same id.
    if (series->type != TitleType::Series) {
        SiteReply reply;
        reply.body = TitlePage(*series, origin);
        return reply;
    }
    std::vector<SourceEpisodes> sources;
    // One Episodes query per source; each source is moved into the list along with its episodes.
    for (Source& s : m_catalogue.Sources(series->id)) {
        std::vector<Episode> episodes = m_catalogue.Episodes(series->id, s.number);
        sources.push_back({std::move(s), std::move(episodes)});
    }
    SiteReply reply;
    reply.body = ShowPage(*series, sources);
    return reply;
}

SiteReply SiteRouter::Right(const std::string& origin) const {
    SiteReply reply;
    reply.body =
        RightPage(m_catalogue.Titles(TitleType::Film, 4),
                  WithFirstEpisodes(m_catalogue, m_catalogue.Titles(TitleType::Series, 4)), origin);
    return reply;
}

SiteReply SiteRouter::Search(std::string_view query, const std::string& origin) const {
    // The program appends the typed term without encoding it, so the term is all of the query
    // after "searchword=": an "&" or a "+" in it is part of the term, not a separator or a blank.
    std::string_view raw;
    if (query.rfind("searchword=", 0) == 0) {
        raw = query.substr(11);
    } else if (size_t at = query.find("&searchword="); at != std::string_view::npos) {
        // For "x=1&searchword=tom&jerry" the term is "tom&jerry". With no searchword, raw stays
        // empty and an empty search still runs.
        raw = query.substr(at + 12);
    }
    auto decoded = PercentDecode(raw, false);
    if (!decoded || !IsValidUtf8(*decoded)) return Error(400, "搜索词中有无效的转义或编码。");
    std::string term = *decoded;
    size_t b = term.find_first_not_of(" \t\r\n");
    // Trims blanks at both ends: "  ab \n" becomes "ab", and all blanks become "". The length
    // limit is checked afterwards, on decoded bytes.
    term = b == std::string::npos ? "" : term.substr(b, term.find_last_not_of(" \t\r\n") - b + 1);
    if (term.size() > kMaxTermBytes) return Error(414, "搜索词太长。");
    SiteReply reply;
    reply.body = SearchPage(
        term, WithFirstEpisodes(m_catalogue, m_catalogue.Search(term, kSearchLimit)), origin);
    return reply;
}

SiteReply SiteRouter::EpisodeReply(std::string_view query, const std::string& origin) const {
    SiteReply reply;
    reply.content_type = kPlainText;
    // "1" is the answer for bad parameters and for any lookup state other than NotYet and Ready;
    // NotYet answers "0".
    reply.body = "1";
    auto params = ParseQuery(query);
    if (!params) return reply;
    auto id = Number(Param(*params, "id"));
    auto source = Number(Param(*params, "v"));
    auto index = Number(Param(*params, "v1"));
    if (!id || !source || !index) return reply;
    EpisodeLookup found = m_catalogue.LookupEpisode(*id, *source, *index);
    if (found.state == EpisodeLookup::State::NotYet) {
        reply.body = "0";
    } else if (found.state == EpisodeLookup::State::Ready) {
        std::string address = MediaAddress(origin, found.episode.media);
        // A series episode with metadata comes from its swarm, with the site's copy as seed.
        if (const auto entry = m_swarm ? m_swarm->Find(found.episode.media) : std::nullopt;
            entry && found.kind == "qvod") {
            address = FormatSwarmAddress({entry->size, entry->infoHash, found.episode.media, {address}});
        }
        // Name, address and kind joined by '$'.
        reply.body = found.episode.name + "$" + address + "$" + found.kind;
    }
    return reply;
}

SiteReply SiteRouter::Manifest() const {
    // Read whole and in binary, then sent unchanged as plain text.
    std::ifstream in(m_data_dir / "wen.txt", std::ios::binary);
    if (!in) return Error(404, "没有版本信息。");
    std::ostringstream text;
    text << in.rdbuf();
    SiteReply reply;
    reply.content_type = kPlainText;
    reply.body = text.str();
    return reply;
}

SiteReply SiteRouter::Ping(std::string_view query) const {
    auto params = ParseQuery(query);
    if (!params) return Error(400, "请求参数无效。");
    std::string machine = Param(*params, "id");
    // An absent id is recorded as an empty string.
    if (machine.size() > kMaxMachineBytes) return Error(414, "标识太长。");
    std::time_t now = std::time(nullptr);
    std::tm utc{};
    // The stamp is UTC, written as "YYYY-MM-DDThh:mm:ssZ".
    gmtime_r(&now, &utc);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y-%m-%dT%H:%M:%SZ", &utc);
    m_catalogue.RecordPing(machine, stamp);
    SiteReply reply;
    reply.body = HtmlPage("", "");
    return reply;
}

SiteReply SiteRouter::Promo(std::string_view path, const std::string& origin) const {
    std::vector<Title> films = m_catalogue.Titles(TitleType::Film, 6);
    // Rotate the headline every minute, so the slots do not show the same title all day.
    if (!films.empty()) {
        // With 6 films at minute 125 since the epoch, turn is 125 % 6 = 5, so the sixth film moves
        // to the front.
        auto turn = static_cast<size_t>(std::time(nullptr) / 60) % films.size();
        std::rotate(films.begin(), films.begin() + static_cast<std::ptrdiff_t>(turn), films.end());
    }
    SiteReply reply;
    if (path == "/js/ads/qvodad.html") {
        reply.body = PlayerAdPage(films, origin);
    } else if (path == "/js/ads/gun.html") {
        reply.body = BannerPage(films, origin);
    } else if (path == "/js/ads/fudong.html") {
        reply.body = CornerPopupPage(films, origin);
    } else if (path == "/js/ads/tui.html") {
        // Cut after the rotation, so the four shown also change each minute.
        films.resize(std::min<size_t>(films.size(), 4));
        reply.body = RecommendPage(films, origin);
    } else {
        return Error(404, "页面不存在。");
    }
    return reply;
}

SiteReply SiteRouter::WebPlayer(std::string_view query) const {
    // The query is kind "$$$" address, the address in escape() form, not a key=value list.
    size_t split = query.find("$$$");
    if (split == std::string_view::npos) return Error(400, "缺少播放地址。");
    std::string kind(query.substr(0, split));
    // The kind is everything before the first "$$$", and the address is everything after it,
    // unescaped.
    std::string address = UnescapeText(query.substr(split + 3));
    if (!IsValidUtf8(kind) || !IsHttpAddress(address)) return Error(400, "播放地址无效。");
    SiteReply reply;
    reply.body = WebPlayerPage(kind, address);
    return reply;
}

SiteReply SiteRouter::Live(std::string_view query, const std::string& origin) const {
    // Parsed only to validate it; the whole raw query is then the key passed to FindChannel.
    if (!ParseQuery(query)) return Error(400, "请求参数无效。");
    auto channel = m_catalogue.FindChannel(query);
    if (!channel) return Error(404, "没有这个频道。");
    SiteReply reply;
    reply.body = LivePage(*channel, MediaAddress(origin, channel->media));
    return reply;
}

SiteReply SiteRouter::StaticFile(const std::filesystem::path& folder, std::string_view name) const {
    // name is everything after the prefix, so "/media/a/b.mp4" gives "a/b.mp4" and is refused here
    // with 400.
    if (!IsPlainFileName(name)) return Error(400, "文件名无效。");
    std::filesystem::path file = folder / std::string(name);
    std::error_code ec;
    // The error_code overload turns a failed check into a 404 instead of an exception; directories
    // also get 404.
    if (!std::filesystem::is_regular_file(file, ec)) return Error(404, "文件不存在。");
    SiteReply reply;
    reply.content_type = ContentType(file);
    // The body stays empty; the server streams the file from this path.
    reply.file = file;
    return reply;
}

}  // namespace tevano::site
