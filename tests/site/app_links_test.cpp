/*
 * Checks that EpisodeLink and PlayLink escape a title or address so that splitting a link on "-"
 * or "&&&" still yields the expected field count, and each field unescapes back to its input.
 */
#include "app_links.h"

#include <gtest/gtest.h>

#include "core/lists/escape_text.h"

namespace {

using tevano::UnescapeText;

// Splits at every separator and keeps empty pieces, so n separators always give n+1 pieces.
std::vector<std::string> Split(const std::string& text, const std::string& separator) {
    std::vector<std::string> pieces;
    size_t start = 0;
    for (size_t at; (at = text.find(separator, start)) != std::string::npos;
         start = at + separator.size()) {
        pieces.push_back(text.substr(start, at - start));
    }
    pieces.push_back(text.substr(start));
    return pieces;
}

// Titles with the characters that the program's splitting would cut at.
TEST(AppLinksTest, FieldsSurviveTheProgramsSplitting) {
    for (const std::string title : {"Half-Life - Act Two", "A&&&B", "江湖-小厨", "50% $ off"}) {
        SCOPED_TRACE(title);
        // Drops the ten-character prefix before the fields; the rest must split into 7, 2, 11 and
        // the escaped title.
        std::string key = tevano::site::EpisodeLink(7, 2, 11, title).substr(10);
        auto pieces = Split(key, "-");
        ASSERT_EQ(pieces.size(), 4u);
        EXPECT_EQ(pieces[0] + pieces[1] + pieces[2], "7211");
        EXPECT_EQ(UnescapeText(pieces[3]), title);

        // The address itself holds both "&&&" and "-", so escaping of both separators is
        // exercised.
        std::string address = "http://127.0.0.1:1/media/a&&&b-c.webm";
        // Here the prefix is nine characters, and seven fields follow: player, address, title,
        // episode name and the three numbers.
        auto fields = Split(
            tevano::site::PlayLink("qvod", address, title, "第1集", 7, 2, 11).substr(9), "&&&");
        ASSERT_EQ(fields.size(), 7u);
        EXPECT_EQ(UnescapeText(fields[1]), address);
        EXPECT_EQ(UnescapeText(fields[2]), title);
        EXPECT_EQ(UnescapeText(fields[3]), "第1集");
        EXPECT_EQ(fields[4] + fields[5] + fields[6], "7211");
    }
}

}  // namespace
