/*
 * Sends malformed, over-long, path-leaving and query-syntax requests to one running site and
 * checks the status of each, then checks that ordinary pages still answer. Search terms that look
 * like SQL or full-text query syntax must return a normal page with zero results. Afterwards an
 * ordinary search and an episode lookup must answer as before, showing the catalogue is unchanged.
 */
#include <gtest/gtest.h>

#include "site_process.h"

namespace {

TEST(SiteBadInputTest, IsRefusedWithAClearClientErrorAndTheSiteKeepsServing) {
    SiteProcess site;
    // A 300-character search word already gets 414, as does a 200-character tj id. Escapes that
    // are not hex, are cut short, or decode to invalid UTF-8 get 400, as do paths that climb out
    // of media/ or update/ in any encoding. Well-formed requests for things that do not exist get
    // 404.
    const std::pair<std::string, int> cases[] = {
        // Over-long addresses and values.
        {"/search.asp?searchword=" + std::string(10000, 'a'), 414},
        {"/search.asp?searchword=" + std::string(300, 'a'), 414},
        {"/tj/tj.asp?id=" + std::string(200, 'f'), 414},
        // Broken escapes and encodings.
        {"/search.asp?searchword=%zz", 400},
        {"/search.asp?searchword=100%", 400},
        {"/search.asp?searchword=%E4%B8", 400},     // cut inside a character
        {"/search.asp?searchword=%C0%AF", 400},     // overlong form of "/"
        {"/search.asp?searchword=%ED%A0%80", 400},  // a surrogate
        {"/search.asp?searchword=%FF", 400},
        {"/search.asp?searchword=\xE4\xB8", 400},  // raw bytes, cut
        {"/show.asp?id=%G1", 400},
        {"/%zz", 400},
        // Leaving the media and update folders.
        {"/media/../site.db", 400},
        {"/media/..%2fsite.db", 400},
        {"/media/%2e%2e/site.db", 400},
        {"/media/..%5csite.db", 400},
        {"/media/%2e%2e", 400},
        {"/media/.hidden", 400},
        {"/media/", 400},
        {"/media/a%00.webm", 400},
        {"/update/..%2f..%2fsite.db", 400},
        {"/update/../wen.txt", 400},
        {"/update/%2e%2e%2fwen.txt", 400},
        {"/media/nothing.webm", 404},
        {"/show.asp?id=abc", 404},
        {"/show.asp?id=9999", 404},
    };
    // Only the first 80 characters of a target are printed, since some targets are 10000 long.
    for (const auto& [target, status] : cases) {
        auto reply = site.Get(target);
        EXPECT_EQ(reply.status, status) << target.substr(0, 80);
    }
    // After all the refusals the same process still serves the home page and episode data, so none
    // of them stopped it.
    EXPECT_EQ(site.Get("/").status, 200);
    EXPECT_EQ(site.Get("/h.asp?id=202&v=1&v1=0").body.find("Episode 1$"), 0u);
}

TEST(SiteBadInputTest, SearchTermsAreTextNeverSqlOrQuerySyntax) {
    SiteProcess site;
    // LIKE wildcards and the backslash escape must be matched as plain characters, which here
    // finds nothing.
    const char* terms[] = {
        "%27%20OR%201%3D1%20--",                    // ' OR 1=1 --
        "%27)%3B%20DROP%20TABLE%20titles%3B%20--",  // '); DROP TABLE titles; --
        "%22%20OR%20%22a",                          // " OR "a
        "abc%22%20OR%20title%3A%22",                // FTS column filter
        "NEAR(night%20shift)",
        "%25",  // %: a LIKE wildcard
        "_",
        "%5C",  // backslash, the LIKE escape
        "*",
    };
    for (const char* term : terms) {
        auto reply = site.Get(std::string("/search.asp?searchword=") + term);
        EXPECT_EQ(reply.status, 200) << term;
        EXPECT_NE(reply.body.find("共找到 0 条结果"), std::string::npos) << term;
    }
    // Nothing was dropped or changed.
    EXPECT_NE(site.Get("/search.asp?searchword=night").body.find("共找到 1 条结果"),
              std::string::npos);
    EXPECT_EQ(site.Get("/h.asp?id=202&v=1&v1=23").body.find("Episode 24$"), 0u);
}

}  // namespace
