/*
 * Checks the text helpers used by the lists and the player: fitting UTF-8 to a display width,
 * taking a file name from a path, formatting seconds, splitting lines and building file URLs. Each
 * test compares exact outputs for a table of inputs.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/files/file_url.h"
#include "core/files/text_file.h"
#include "core/lists/file_name_of.h"
#include "core/lists/fit_to_width.h"
#include "core/playback/format_time.h"

namespace tevano {
namespace {

std::string Repeat(const std::string& piece, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) out += piece;
    return out;
}

const std::string kZhong = "\xE4\xB8\xAD";  // a CJK character, width 2
const std::string kEacute = "\xC3\xA9";     // U+00E9, width 1

TEST(FitToWidth, CutsByWidthWithoutAddingAMark) {
    struct Case {
        const char* name;
        std::string text;
        int limit;
        std::string expected;
    };
    // Code points above U+00FF count 2, while others and each invalid byte count 1. Cutting stops
    // before the character that would pass the limit: "a" plus 13 CJK is 27, and a 14th would make
    // 29 > 28.
    const Case cases[] = {
        {"14 CJK fit 28", Repeat(kZhong, 14), 28, Repeat(kZhong, 14)},
        {"15 CJK cut to 14", Repeat(kZhong, 15), 28, Repeat(kZhong, 14)},
        {"28 Latin fit", std::string(28, 'a'), 28, std::string(28, 'a')},
        {"29 Latin cut to 28", std::string(29, 'a'), 28, std::string(28, 'a')},
        {"up to 255 is narrow", Repeat(kEacute, 29), 28, Repeat(kEacute, 28)},
        {"mixed stops before overflow", "a" + Repeat(kZhong, 15), 28, "a" + Repeat(kZhong, 13)},
        {"half the limit in characters is whole", Repeat(kZhong, 15), 30, Repeat(kZhong, 15)},
        {"odd limit", Repeat(kZhong, 8), 15, Repeat(kZhong, 7)},
        {"empty", "", 28, ""},
        {"zero limit", "abc", 0, ""},
        {"non-BMP is one wide character", Repeat("\xF0\x9F\x98\x80", 15), 28,
         Repeat("\xF0\x9F\x98\x80", 14)},
        {"invalid bytes are narrow and kept", std::string(30, '\xFF'), 28, std::string(28, '\xFF')},
        {"truncated sequence at the end", std::string(28, 'a') + "\xE4\xB8", 28,
         std::string(28, 'a')},
    };
    for (const auto& c : cases) EXPECT_EQ(FitToWidth(c.text, c.limit), c.expected) << c.name;
}

TEST(FileNameOf, TakesThePartAfterTheLastSeparator) {
    const std::pair<const char*, const char*> cases[] = {
        {"/home/u/Videos/a.mkv", "a.mkv"},
        {"C:\\Media\\b.rmvb", "b.rmvb"},
        {"/mixed\\dir/c d.mp4", "c d.mp4"},
        {"/dir/with\\back", "back"},
        {"bare.mp4", ""},
        {"/ends/with/", ""},
        {"", ""},
    };
    for (const auto& [path, name] : cases) EXPECT_EQ(FileNameOf(path), name) << path;
}

TEST(FormatTime, WritesMinutesAndSecondsWithHoursWhenThereAreAny) {
    // Hours appear from 3600 up, unpadded and unbounded: 3725 is 1 h 2 min 5 s, so 1:02:05.
    // Negative seconds give 00:00.
    const std::pair<long long, const char*> cases[] = {
        {0, "00:00"},         {59, "00:59"},         {60, "01:00"},     {600, "10:00"},
        {3599, "59:59"},      {3600, "1:00:00"},     {3725, "1:02:05"}, {36000, "10:00:00"},
        {359999, "99:59:59"}, {360000, "100:00:00"}, {-5, "00:00"},
    };
    for (const auto& [seconds, text] : cases) EXPECT_EQ(FormatTime(seconds), text) << seconds;
}

TEST(SplitLines, ReadsCrLfAndLf) {
    using Lines = std::vector<std::string>;
    // A final terminator adds no empty line, and a lone CR or a NUL stays inside its line.
    EXPECT_EQ(SplitLines(""), Lines{});
    EXPECT_EQ(SplitLines("\r\n"), Lines{""});
    EXPECT_EQ(SplitLines("a\r\nb\nc"), (Lines{"a", "b", "c"}));
    EXPECT_EQ(SplitLines("a\r\n\r\n"), (Lines{"a", ""}));
    EXPECT_EQ(SplitLines("a\rb\n"), Lines{"a\rb"});
    EXPECT_EQ(SplitLines(std::string("a\0b\n", 4)), Lines{std::string("a\0b", 3)});
}

TEST(FileUrl, EncodesEveryByteABrowserCouldReadOtherwise) {
    EXPECT_EQ(FileUrl("/tmp/app/c.htm"), "file:///tmp/app/c.htm");
    // Space, #, ?, %, & and each non-ASCII byte become uppercase %XX, while / and . stay.
    EXPECT_EQ(FileUrl("/a b/#?%&/\xE4\xB8\xAD.htm"), "file:///a%20b/%23%3F%25%26/%E4%B8%AD.htm");
}

}  // namespace
}  // namespace tevano
