/*
 * End-to-end tests of the site binary. One SiteProcess serves the whole SiteTest suite, and each
 * test sends requests through it and checks status, headers and body. The widest test follows each
 * application link as the application would: Attributes pulls links out of a page, Payload and
 * Split take each one apart, and the pieces are requested again until a playable media file
 * answers. Other tests cover search, range requests, ping rows in site.db, files from the data
 * folder and the web player. SiteProcessTest starts its own processes to check first start,
 * restart on an existing folder, and argument handling.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sqlite3.h>
#include <sys/wait.h>

#include <fstream>
#include <memory>
#include <set>

#include "core/lists/escape_text.h"
#include "site_process.h"

namespace {

using tevano::EscapeText;
using tevano::UnescapeText;

// Passing npos as the length takes the rest of the text. Empty pieces are kept, so a trailing
// separator gives a final empty piece.
std::vector<std::string> Split(const std::string& text, const std::string& separator) {
    std::vector<std::string> pieces;
    size_t start = 0;
    while (true) {
        size_t at = text.find(separator, start);
        pieces.push_back(text.substr(start, at == std::string::npos ? at : at - start));
        if (at == std::string::npos) return pieces;
        start = at + separator.size();
    }
}

// As the application reads a payload: every occurrence of the scheme removed, one trailing "/"
// dropped.
std::string Payload(std::string link, const std::string& scheme) {
    // The search restarts from the beginning after each erase, so a copy of the scheme formed by
    // joining the text around an erased one is removed too.
    for (size_t at = link.find(scheme); at != std::string::npos; at = link.find(scheme)) {
        link.erase(at, scheme.size());
    }
    if (!link.empty() && link.back() == '/') link.pop_back();
    return link;
}

// Digits only and non-empty, so "-1" and "" are not numbers.
bool IsNumber(const std::string& text) {
    return !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
}

class SiteTest : public ::testing::Test {
protected:
    // One site process serves the whole suite, so tests share its catalogue and data folder and
    // see each other's writes.
    static void SetUpTestSuite() { s_site = std::make_unique<SiteProcess>(); }
    static void TearDownTestSuite() { s_site.reset(); }

    static const SiteProcess& Site() { return *s_site; }

    // The path of an address on this site, or "" for any other address.
    static std::string LocalTarget(const std::string& address) {
        std::string origin = Site().Origin();
        // The address must begin with the origin followed by "/", so a host that merely starts
        // with the same text is not local; the result keeps that slash.
        return address.rfind(origin + "/", 0) == 0 ? address.substr(origin.size()) : "";
    }

    static void ExpectServedMedia(const std::string& address) {
        std::string target = LocalTarget(address);
        ASSERT_FALSE(target.empty()) << address;
        // A one-byte range must give 206, so the file both exists and is served by ranges, without
        // fetching all of it.
        auto reply = Site().Get(target, "Range: bytes=0-0\r\n");
        EXPECT_EQ(reply.status, 206) << address;
    }

    // Checks every application link of a page the way the application will use it, and
    // counts them by scheme.
    static void CheckAppLinks(const std::string& page, std::map<std::string, int>& counts) {
        for (const std::string& href : Attributes(page, "href")) {
            SCOPED_TRACE(href);
            // eeqvod links hold seven "&&&" fields: player, escaped address, escaped title,
            // escaped episode name and three numbers.
            if (href.rfind("eeqvod://", 0) == 0) {
                ++counts["eeqvod"];
                auto f = Split(Payload(href, "eeqvod://"), "&&&");
                ASSERT_EQ(f.size(), 7u);
                EXPECT_FALSE(f[0].empty());
                EXPECT_FALSE(UnescapeText(f[2]).empty());
                EXPECT_FALSE(UnescapeText(f[3]).empty());
                EXPECT_TRUE(IsNumber(f[4]) && IsNumber(f[5]) && IsNumber(f[6]));
                std::string address = UnescapeText(f[1]);
                ExpectServedMedia(address);
                // Any player other than qvod must also open in play.htm, given the escaped
                // address, and the page must put the unescaped address in a src attribute.
                if (f[0] != "qvod") {
                    ++counts["web player"];
                    auto player = Site().Get("/play.htm?" + f[0] + "$$$" + f[1]);
                    EXPECT_EQ(player.status, 200);
                    EXPECT_NE(player.body.find("src=\"" + address + "\""), std::string::npos);
                }
            } else if (href.rfind("eebovod://", 0) == 0) {
                ++counts["eebovod"];
                // At least four "-" pieces are needed: series, source and episode numbers, then
                // the escaped title.
                auto f = Split(Payload(href, "eebovod://"), "-");
                ASSERT_GE(f.size(), 4u);
                EXPECT_TRUE(IsNumber(f[0]) && IsNumber(f[1]) && IsNumber(f[2]));
                EXPECT_FALSE(UnescapeText(f[3]).empty());
                // The three numbers are asked of h.asp. A body of "0" means the episode is listed
                // but not out yet; anything else must be name$address$player with a servable
                // address.
                auto reply = Site().Get("/h.asp?id=" + f[0] + "&v=" + f[1] + "&v1=" + f[2]);
                auto fields = Split(reply.body, "$");
                if (reply.body == "0") {
                    ++counts["not yet"];
                } else {
                    ASSERT_EQ(fields.size(), 3u) << reply.body;
                    ExpectServedMedia(fields[1]);
                }
            } else if (href.rfind("eeshow://", 0) == 0) {
                ++counts["eeshow"];
                // The application joins the site root and the payload with a "/" between.
                std::string path = Payload(href, "eeshow://");
                // A payload already starting with "/" gets one more slash and any other gets two,
                // so the request always begins with "//".
                auto reply = Site().Get("/" + (path.front() == '/' ? path : "/" + path));
                EXPECT_EQ(reply.status, 200);
                EXPECT_NE(reply.body.find("eebovod://"), std::string::npos);
            } else if (href.rfind("eetvs://", 0) == 0) {
                ++counts["eetvs"];
                // eetvs links hold a name and a query; the query must open a live page with a
                // video element.
                auto f = Split(Payload(href, "eetvs://"), "&&&");
                ASSERT_EQ(f.size(), 2u);
                EXPECT_FALSE(f[0].empty());
                auto reply = Site().Get("/tv/eebotv.htm?" + f[1]);
                EXPECT_EQ(reply.status, 200);
                EXPECT_NE(reply.body.find("<video"), std::string::npos);
            } else if (href == "fanhome://") {
                ++counts["fanhome"];
            } else if (href.rfind("/search.asp?searchword=", 0) == 0) {
                ++counts["search"];
                EXPECT_EQ(Site().Get(href).status, 200);
            }
        }
    }

    static std::unique_ptr<SiteProcess> s_site;
};

std::unique_ptr<SiteProcess> SiteTest::s_site;

TEST_F(SiteTest, LinksOfEveryPageParseBackAndLeadToPlayableMedia) {
    struct Case {
        std::string target;
        std::map<std::string, int> at_least;
    };
    // Counts are minimums, since a page may hold more links of a kind than listed.
    const Case cases[] = {
        {"/", {{"eeqvod", 6}, {"web player", 1}, {"eeshow", 4}, {"eebovod", 4}, {"eetvs", 3}}},
        // The application asks for the side page and series pages with a doubled slash.
        {"//right.asp", {{"eeqvod", 1}, {"eebovod", 1}, {"search", 2}}},
        {"//show.asp?id=201", {{"eebovod", 8}, {"search", 1}}},
        {"//show.asp?id=202", {{"eebovod", 20}}},
        {"/show.asp?id=203", {{"eebovod", 5}, {"not yet", 1}}},
        // A film or channel of the history is opened at the same address.
        {"//show.asp?id=101", {{"eeqvod", 1}, {"search", 1}}},
        {"//show.asp?id=104", {{"web player", 1}}},
        {"//show.asp?id=301", {{"web player", 1}}},
        {"/search.asp?searchword=%E6%9E%97", {{"eeqvod", 2}, {"eeshow", 1}, {"fanhome", 1}}},
        {"/search.asp?searchword=sports", {{"eeqvod", 1}, {"fanhome", 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target);
        auto reply = Site().Get(c.target);
        ASSERT_EQ(reply.status, 200);
        std::map<std::string, int> counts;
        CheckAppLinks(reply.body, counts);
        // counts[scheme] inserts 0 for a kind never seen, so a missing kind fails against its
        // minimum.
        for (const auto& [scheme, least] : c.at_least) EXPECT_GE(counts[scheme], least) << scheme;
    }
}

TEST_F(SiteTest, PagesAreUtf8AndLoadNothingFromOutside) {
    // A missing page is included too and must still be UTF-8 HTML.
    const std::string pages[] = {
        "/",
        "//right.asp",
        "//show.asp?id=201",
        "//show.asp?id=102",
        "/search.asp?searchword=night",
        "/search.asp?searchword=",
        "/js/ads/fudong.html",
        "/js/ads/tui.html",
        "/js/ads/qvodad.html",
        "/js/ads/gun.html",
        "/tv/eebotv.htm?ch=news",
        "/play.htm?qvod$$$" + EscapeText(Site().Origin() + "/media/film-101.webm"),
        "/no/such/page"};
    for (const std::string& target : pages) {
        SCOPED_TRACE(target);
        auto reply = Site().Get(target);
        EXPECT_EQ(reply.headers["content-type"], "text/html; charset=utf-8");
        EXPECT_NE(reply.body.find("<meta charset=\"utf-8\">"), std::string::npos);
        for (const char* attribute : {"src", "href", "action"}) {
            for (const std::string& value : Attributes(reply.body, attribute)) {
                bool outside =
                    value.rfind("//", 0) == 0 ||
                    (value.find("://") != std::string::npos && value.rfind("ee", 0) != 0 &&
                     value != "fanhome://" && LocalTarget(value).empty());
                EXPECT_FALSE(outside) << attribute << "=" << value;
            }
        }
        // A CSS url(http…) could load from outside without any attribute, so it is checked
        // separately.
        EXPECT_EQ(reply.body.find("url(http"), std::string::npos);
    }
}

TEST_F(SiteTest, PromotionPagesFeatureATitleWithCoverAndPlayLink) {
    for (const char* page : {"fudong", "tui", "qvodad", "gun"}) {
        SCOPED_TRACE(page);
        auto reply = Site().Get(std::string("/js/ads/") + page + ".html");
        ASSERT_EQ(reply.status, 200);
        auto links = Attributes(reply.body, "href");
        ASSERT_FALSE(links.empty());
        // The first link must open the html5 web player, and every src on the page must be a JPEG
        // served by the site.
        EXPECT_EQ(links.front().rfind("/play.htm?html5$$$", 0), 0u) << links.front();
        EXPECT_EQ(Site().Get(links.front()).status, 200);
        for (const std::string& src : Attributes(reply.body, "src")) {
            auto cover = Site().Get(src);
            EXPECT_EQ(cover.status, 200) << src;
            EXPECT_EQ(cover.headers["content-type"], "image/jpeg") << src;
        }
    }
}

TEST_F(SiteTest, EpisodeRepliesFollowTheCatalogue) {
    const std::string media = Site().Origin() + "/media/";
    // Bodies are name$address$player for an available episode, 0 for one listed but not yet out,
    // and 1 for every other request, all with status 200. v1 counts from 0, so v1=23 is Episode
    // 24, and the order of parameters does not matter.
    const std::pair<std::string, std::string> cases[] = {
        {"id=202&v=1&v1=0", "Episode 1$" + media + "s202-e1.webm$qvod"},
        {"id=202&v=1&v1=23", "Episode 24$" + media + "s202-e24.webm$qvod"},
        {"id=201&v=2&v1=1", "第2集$" + media + "s201-e2.webm$html5"},
        {"v1=3&v=1&id=203", "第4集$" + media + "s203-e4.webm$qvod"},
        {"id=203&v=1&v1=4", "0"},   // listed, not yet available
        {"id=202&v=1&v1=24", "1"},  // past the last episode
        {"id=202&v=2&v1=0", "1"},   // no such source
        {"id=999&v=1&v1=0", "1"},   // no such series
        {"id=101&v=1&v1=0", "1"},   // a film has no episodes
        {"id=202&v=1&v1=-1", "1"},
        {"id=abc&v=1&v1=0", "1"},
        {"id=202&v=1&v1=1x", "1"},
        {"id=202&v=1&v1=99999999999", "1"},
        {"id=202&v=1", "1"},
        {"", "1"},
        {"id=202&v=1&v1=%zz", "1"},
    };
    for (const auto& [query, expected] : cases) {
        auto reply = Site().Get("/h.asp?" + query);
        EXPECT_EQ(reply.status, 200) << query;
        EXPECT_EQ(reply.body, expected) << query;
        EXPECT_EQ(reply.headers["content-type"], "text/plain; charset=utf-8");
    }
}

TEST_F(SiteTest, SearchFindsChineseSubstringsAndLatinWords) {
    struct Case {
        std::string term;  // as sent: percent-encoded or raw UTF-8
        std::vector<std::string> found;
        std::vector<std::string> not_found;
    };
    const Case cases[] = {
        {"%E6%9E%97", {"星河旅人", "长安夜行", "青春纪事"}, {"江湖小厨"}},  // 林: one character
        {"江湖", {"江湖小厨"}, {"星河旅人"}},                               // raw, two characters
        {"%E6%B1%9F%E6%B9%96%E5%B0%8F", {"江湖小厨"}, {}},                  // three: trigram index
        {"NIGHT", {"Night Shift Diaries"}, {"Blue Harbour"}},
        {"night%20diaries", {"Night Shift Diaries"}, {}},
        {"ki", {"Paper Kites"}, {"Blue Harbour"}},
        {"ada%20brooks", {"The Lighthouse Keeper", "Night Shift Diaries"}, {"Paper Kites"}},
        {"%E7%A7%91%E5%B9%BB", {"星河旅人"}, {"山城雾"}},  // a tag
        {"%E7%9B%B4%E6%92%AD", {}, {"新闻频道"}},          // descriptions are not searched
        {"zzzz", {}, {"星河旅人"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.term);
        auto reply = Site().Get("/search.asp?searchword=" + c.term);
        ASSERT_EQ(reply.status, 200);
        // Titles are matched as ">title<", so a title counts only as the whole text of an element.
        for (const std::string& t : c.found)
            EXPECT_NE(reply.body.find(">" + t + "<"), std::string::npos) << t;
        for (const std::string& t : c.not_found)
            EXPECT_EQ(reply.body.find(">" + t + "<"), std::string::npos) << t;
    }
}

TEST_F(SiteTest, SearchTermIsTheWholeRestOfTheQuery) {
    // The program sends the typed text as it is: "&" and "+" belong to the term.
    const std::pair<std::string, std::string> cases[] = {
        {"searchword=Tom%20&%20Jerry", "“Tom &amp; Jerry”"},
        {"searchword=C++", "“C++”"},
        {"x=1&searchword=%E6%9E%97&y", "“林&amp;y”"},
    };
    // The term starts after "searchword=" and runs to the end, so "x=1" before it is ignored and
    // "&y" after it belongs to the term; the heading shows the term HTML-escaped.
    for (const auto& [query, heading] : cases) {
        auto reply = Site().Get("/search.asp?" + query);
        EXPECT_EQ(reply.status, 200) << query;
        EXPECT_NE(reply.body.find(heading), std::string::npos) << query;
    }
}

TEST_F(SiteTest, EmptySearchTermGivesAnEmptyResultPage) {
    // Spaces or a tab alone also count as empty: no result rows appear, but the fanhome link still
    // does.
    for (const char* term : {"", "%20%20", "%09"}) {
        auto reply = Site().Get(std::string("/search.asp?searchword=") + term);
        EXPECT_EQ(reply.status, 200) << term;
        EXPECT_EQ(reply.body.find("class=\"row\""), std::string::npos) << term;
        EXPECT_NE(reply.body.find("fanhome://"), std::string::npos) << term;
    }
}

TEST_F(SiteTest, RangeRequestsServeTheRightBytes) {
    std::ifstream in(std::filesystem::path(TEVANO_SAMPLE_DIR) / "media/film-101.webm",
                     std::ios::binary);
    std::string file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_GT(file.size(), 1000u);
    const std::string size = std::to_string(file.size());

    auto whole = Site().Get("/media/film-101.webm");
    EXPECT_EQ(whole.status, 200);
    EXPECT_EQ(whole.headers["content-type"], "video/webm");
    EXPECT_EQ(whole.headers["accept-ranges"], "bytes");
    // EXPECT_TRUE on == prints no binary file contents when it fails.
    EXPECT_TRUE(whole.body == file);

    auto middle = Site().Get("/media/film-101.webm", "Range: bytes=100-599\r\n");
    EXPECT_EQ(middle.status, 206);
    EXPECT_EQ(middle.headers["content-range"], "bytes 100-599/" + size);
    EXPECT_TRUE(middle.body == file.substr(100, 500));

    auto tail = Site().Get("/media/film-101.webm", "Range: bytes=-300\r\n");
    EXPECT_EQ(tail.status, 206);
    EXPECT_TRUE(tail.body == file.substr(file.size() - 300));

    auto open_end = Site().Get("/media/film-101.webm",
                               "Range: bytes=" + std::to_string(file.size() - 10) + "-\r\n");
    EXPECT_EQ(open_end.status, 206);
    EXPECT_TRUE(open_end.body == file.substr(file.size() - 10));

    auto past = Site().Get("/media/film-101.webm", "Range: bytes=" + size + "-\r\n");
    EXPECT_EQ(past.status, 416);
    EXPECT_EQ(past.headers["content-range"], "bytes */" + size);

    EXPECT_EQ(Site().Get("/media/cover-201.jpg").headers["content-type"], "image/jpeg");
}

TEST_F(SiteTest, PingIsRecordedWithMachineAndTime) {
    // The id is percent-decoded once, so %20 becomes a space in the stored machine, and the reply
    // is an empty HTML page.
    auto reply = Site().Get("/tj/tj.asp?id=00-1A-2B-3C-4D-5E%20x");
    EXPECT_EQ(reply.status, 200);
    EXPECT_NE(reply.body.find("<body>\n\n</body>"), std::string::npos);  // an empty page

    sqlite3* db = nullptr;
    // The database is opened while the site runs, reading the row the request just stored.
    ASSERT_EQ(sqlite3_open((Site().DataDir() / "site.db").c_str(), &db), SQLITE_OK);
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db, "SELECT machine, at FROM pings", -1, &stmt, nullptr);
    std::vector<std::pair<std::string, std::string>> pings;
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        pings.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)),
                           reinterpret_cast<const char*>(sqlite3_column_text(stmt, 1)));
    }
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    // Exactly one ping is expected, so no other test in the shared suite may request tj.asp.
    ASSERT_EQ(pings.size(), 1u);
    EXPECT_EQ(pings[0].first, "00-1A-2B-3C-4D-5E x");
    EXPECT_EQ(pings[0].second.size(), 20u) << pings[0].second;  // 2026-01-02T03:04:05Z
    EXPECT_EQ(pings[0].second.back(), 'Z');
}

TEST_F(SiteTest, ManifestAndUpdaterComeFromTheDataFolder) {
    auto manifest = Site().Get("/lib/wen.txt");
    EXPECT_EQ(manifest.status, 200);
    EXPECT_EQ(manifest.body, "0====0====0====0====1.0");

    EXPECT_EQ(Site().Get("/update/update.exe").status, 404);
    // This write only succeeds if the site has already made update/ in its data folder; the file
    // is then served at once, with no restart.
    std::ofstream(Site().DataDir() / "update/update.exe", std::ios::binary) << "MZ updater";
    auto updater = Site().Get("/update/update.exe");
    EXPECT_EQ(updater.status, 200);
    EXPECT_EQ(updater.body, "MZ updater");
}

TEST_F(SiteTest, WebPlayerPagesPlayOnlyHttpAddressesAndEscapeThem) {
    const std::string media = Site().Origin() + "/media/film-104.webm";
    // The escaped address must come back unescaped as the only src on the page.
    auto page = Site().Get("/play.htm?html5$$$" + EscapeText(media));
    EXPECT_EQ(page.status, 200);
    EXPECT_EQ(Attributes(page.body, "src"), std::vector<std::string>{media});

    // A quote in the address must not close the attribute and let markup into the page.
    auto hostile =
        Site().Get("/play.htm?html5$$$" + EscapeText("http://x/\"><script>alert(1)</script>"));
    EXPECT_EQ(hostile.status, 200);
    EXPECT_EQ(hostile.body.find("<script>alert"), std::string::npos);

    // Non-http schemes, a missing address and an empty query all get 400.
    for (const std::string& query : {std::string("html5$$$") + EscapeText("javascript:alert(1)"),
                                     std::string("html5$$$") + EscapeText("file:///etc/passwd"),
                                     std::string("html5"), std::string()}) {
        EXPECT_EQ(Site().Get("/play.htm?" + query).status, 400) << query;
    }

    // A live channel plays its media file in a loop; an unknown channel is 404.
    auto live = Site().Get("/tv/eebotv.htm?ch=sports");
    EXPECT_EQ(live.status, 200);
    EXPECT_NE(live.body.find(Site().Origin() + "/media/live-sports.webm"), std::string::npos);
    EXPECT_NE(live.body.find(" loop"), std::string::npos);
    EXPECT_EQ(Site().Get("/tv/eebotv.htm?ch=nothing").status, 404);
}

TEST(SiteProcessTest, FirstStartCreatesCatalogueAndStopsCleanlyOnSigterm) {
    // false starts the binary without --test-control.
    SiteProcess site(false);
    EXPECT_TRUE(std::filesystem::exists(site.DataDir() / "site.db"));
    EXPECT_EQ(site.Get("/").status, 200);
    // Without --test-control the control paths do not exist.
    EXPECT_EQ(site.Get("/test/log").status, 404);
    EXPECT_EQ(site.Post("/test/fault?path=/h.asp&kind=reset").status, 404);
    EXPECT_EQ(site.Get("/h.asp?id=202&v=1&v1=0").body.find("Episode 1$"), 0u);
    // SIGTERM must end the process with exit code 0.
    EXPECT_EQ(site.Stop(), 0);
}

TEST(SiteProcessTest, CatalogueWithoutTheGramTableGetsItOnStart) {
    // first is held by pointer so it can be destroyed after again has taken over its folder.
    auto first = std::make_unique<SiteProcess>();
    first->Stop();
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((first->DataDir() / "site.db").c_str(), &db), SQLITE_OK);
    // With grams dropped, the restart must recreate the table for the two-character search to find
    // 江湖小厨.
    ASSERT_EQ(sqlite3_exec(db, "DROP TABLE grams", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);

    // Stops first and takes over its folder; reset then runs first's destructor, which no longer
    // deletes the folder.
    SiteProcess again(*first);
    first.reset();
    auto reply = again.Get("/search.asp?searchword=%E6%B1%9F%E6%B9%96");  // 江湖
    EXPECT_EQ(reply.status, 200);
    EXPECT_NE(reply.body.find(">江湖小厨<"), std::string::npos);
}

// Exit status of tevano-site run with args, its output discarded.
int RunSite(std::vector<std::string> args) {
    // argv points into the strings of args, so args must outlive the spawn; argv[0] is the binary
    // path.
    args.insert(args.begin(), TEVANO_SITE_BIN);
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    // stdout and stderr both go to /dev/null.
    posix_spawn_file_actions_addopen(&files, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&files, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    int status = -1;
    if (posix_spawn(&pid, argv[0], &files, nullptr, argv.data(), environ) == 0) {
        waitpid(pid, &status, 0);
    }
    posix_spawn_file_actions_destroy(&files);
    // Returns -1 when the child was ended by a signal.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(SiteProcessTest, RefusesBadArgumentsAndATakenPort) {
    SiteProcess running;
    std::string dir = running.DataDir().string();
    // Usage errors exit 2, while a port already in use or a data path that cannot be a folder
    // exits 1. The taken port is the running site's own.
    const std::pair<std::vector<std::string>, int> cases[] = {
        {{}, 2},
        {{"--port", "8731"}, 2},
        {{"--data"}, 2},
        {{"--data", dir, "--port", "65536"}, 2},
        {{"--data", dir, "--port", "80x"}, 2},
        {{"--data", dir, "--verbose"}, 2},
        {{"--data", dir, "--port", running.Origin().substr(running.Origin().rfind(':') + 1)}, 1},
        {{"--data", dir + "/site.db/inside"}, 1},
    };
    for (const auto& [args, status] : cases) {
        std::string line;
        for (const std::string& a : args) line += a + " ";
        EXPECT_EQ(RunSite(args), status) << line;
    }
    // The failed runs must not disturb the running site.
    EXPECT_EQ(running.Get("/").status, 200);
}

}  // namespace
