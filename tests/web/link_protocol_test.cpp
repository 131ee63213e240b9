/*
 * Checks the pure string helpers that read and build the program's link addresses: scheme
 * payloads, field splitting, 32-bit integer fields, play descriptors, episode keys and server
 * replies, and the episode request and search addresses. Every helper here takes strings and
 * returns values, so each case stands alone with no shared state. The cases fix edge behaviour
 * such as empty input, repeated separators, overflow and raw bytes.
 */
#include "core/web/link_protocol.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/web/episode_request.h"
#include "core/web/search_address.h"

using namespace tevano;

TEST(LinkProtocol, PayloadRemovesEverySchemeTextAndOneTrailingSlash) {
    struct Case {
        std::string url;
        std::string_view scheme;
        bool drop;
        std::string payload;
    } cases[] = {
        {"eeshow://show/12", kShowScheme, false, "show/12"},
        {"eeshow://show/12/", kShowScheme, false, "show/12/"},
        {"eetvs://CCTV&&&ch=1/", kLiveScheme, true, "CCTV&&&ch=1"},
        {"eetvs://CCTV&&&ch=1//", kLiveScheme, true, "CCTV&&&ch=1/"},
        // The scheme text may stand anywhere, and every occurrence goes.
        {"http://x/eeqvod://a&&&eeqvod://b/", kPlayScheme, true, "http://x/a&&&b"},
        {"eebovod://", kEpisodeScheme, true, ""},
        {"eebovod:///", kEpisodeScheme, true, ""},
        {"eebovod://eebovod:/", kEpisodeScheme, true, "eebovod:"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SchemePayload(c.url, c.scheme, c.drop), c.payload) << c.url;
    }
    // HasScheme matches anywhere in the address but is case-sensitive.
    EXPECT_TRUE(HasScheme("http://h/?u=eeqvod://x", kPlayScheme));
    EXPECT_FALSE(HasScheme("EEQVOD://x", kPlayScheme));
}

TEST(LinkProtocol, SplitHasNoQuoting) {
    using V = std::vector<std::string>;
    // An empty text still gives one empty field, and separators are taken left to right. In
    // "a&&&&b" the first three ampersands split and the fourth stays in "&b".
    EXPECT_EQ(SplitFields("", "&&&"), V{""});
    EXPECT_EQ(SplitFields("a&&&b", "&&&"), (V{"a", "b"}));
    EXPECT_EQ(SplitFields("a&&&&b", "&&&"), (V{"a", "&b"}));
    EXPECT_EQ(SplitFields("&&&&&&", "&&&"), (V{"", "", ""}));
    EXPECT_EQ(SplitFields("1-2--x-y", "-"), (V{"1", "2", "", "x", "y"}));
}

// Only optional spaces around one sign and decimal digits are accepted, within the 32-bit signed
// range. 2147483648 is one past the maximum and is refused, and Int32Or0 gives 0 for every refused
// text.
TEST(LinkProtocol, Int32Fields) {
    struct Case {
        const char* text;
        bool ok;
        int value;
    } cases[] = {
        {"120", true, 120},
        {" 7 ", true, 7},
        {"-3", true, -3},
        {"+4", true, 4},
        {"2147483647", true, 2147483647},
        {"2147483648", false, 0},
        {"", false, 0},
        {"  ", false, 0},
        {"12abc", false, 0},
        {"abc", false, 0},
        {"1.5", false, 0},
        {"%u6D4B", false, 0},
        {"0x10", false, 0},
        {"+-1", false, 0},
    };
    for (const Case& c : cases) {
        int value = -99;
        EXPECT_EQ(ParseInt32(c.text, value), c.ok) << c.text;
        EXPECT_EQ(Int32Or0(c.text), c.value) << c.text;
    }
}

TEST(LinkProtocol, DescriptorFieldsAndLink) {
    // Fields are split on "&&&" and kept undecoded: percent escapes and %u text stay as written.
    const PlayDescriptor d =
        PlayDescriptor::Parse("qvod&&&http%3A//h/a.webm&&&%u6D4B&&&ep1&&&5&&&2");
    EXPECT_EQ(d.kind, "qvod");
    EXPECT_EQ(d.address, "http%3A//h/a.webm");
    EXPECT_EQ(d.title, "%u6D4B");
    EXPECT_EQ(d.episode, "ep1");
    EXPECT_EQ(d.id, "5");
    EXPECT_EQ(d.source, "2");
    EXPECT_EQ(d.index, "");  // missing fields are empty
    const PlayDescriptor full{"k", "a", "t", "e", "1", "2", "3"};
    EXPECT_EQ(full.Link(), "eeqvod://k&&&a&&&t&&&e&&&1&&&2&&&3");

    // "x12" is not an integer, so id falls back to 0; the title keeps only the fourth "-" field,
    // so "Title" is lost.
    const EpisodeKey key = EpisodeKey::Parse("x12-2-5-My-Title");
    EXPECT_EQ(key.id, 0);
    EXPECT_EQ(key.source, "2");
    EXPECT_EQ(key.index, "5");
    EXPECT_EQ(key.title, "My");
}

TEST(EpisodeReply, FailuresAndFields) {
    struct Case {
        std::string reply;
        bool failed;
        bool fields;
        std::string title, address, kind;
    } cases[] = {
        {"", true, false, "", "", ""},
        {"1", true, false, "", "", ""},
        {"0", true, false, "", "", ""},
        {"000", true, false, "", "", ""},
        {" 0.0 ", true, false, "", "", ""},
        {"2", false, false, "", "", ""},
        {"error", false, false, "", "", ""},
        {"ep1$http://h/a.webm$qvod", false, true, "ep1", "http://h/a.webm", "qvod"},
        {"ep1$http://h/a.webm", false, true, "ep1", "http://h/a.webm", ""},
        {"a$b$c$d", false, true, "a", "b", "c"},
        {"$", false, true, "", "", ""},
        {std::string("e\0p$ad\xff\xfe$qvod", 13), false, true, std::string("e\0p", 3), "ad\xff\xfe",
         "qvod"},
    };
    for (const Case& c : cases) {
        const EpisodeReply r = EpisodeReply::Parse(c.reply);
        EXPECT_EQ(r.failed, c.failed) << c.reply;
        EXPECT_EQ(r.hasFields, c.fields) << c.reply;
        EXPECT_EQ(r.title, c.title) << c.reply;
        EXPECT_EQ(r.address, c.address) << c.reply;
        EXPECT_EQ(r.kind, c.kind) << c.reply;
    }
    // The server address is taken as given, with a trailing slash, and h.asp with id, v and v1 is
    // appended to it.
    EXPECT_EQ(EpisodeRequestUrl("http://s/", 120, "2", "5"), "http://s/h.asp?id=120&v=2&v1=5");
}

TEST(SearchAddress, TermTravelsAsOneValue) {
    struct Case {
        std::string term;
        std::string encoded;
    } cases[] = {
        {"matrix", "matrix"},
        {"a&b", "a%26b"},
        {"a b", "a%20b"},
        {"c#d", "c%23d"},
        {"100%", "100%25"},
        {"1+1", "1%2B1"},
        {"x=y?z/", "x%3Dy%3Fz%2F"},
        {"测试", "%E6%B5%8B%E8%AF%95"},
        {"eeshow://x", "eeshow%3A%2F%2Fx"},
    };
    // Every reserved byte is percent-encoded, so the term cannot end or split the searchword
    // value. UTF-8 bytes use upper-case hex, for example "测" becomes "%E6%B5%8B".
    for (const Case& c : cases) {
        EXPECT_EQ(SearchAddress("http://s/", c.term),
                  "http://s/search.asp?searchword=" + c.encoded);
    }
}

namespace {

// The program's schemes, as the panes tell them from addresses they may load.
TEST(AppSchemes, WhatIsOurs) {
    struct Case {
        const char* address;
        bool ours;
    } cases[] = {
        {"eeqvod://qvod&&&x", true}, {"EEBOVOD://1-2-3", true},  {"eeshow:/x", true},
        {"eetvs:", true},            {"fanhome://", true},       {"open://3", true},
        {"delk://1", true},          {"eeqvod", false},          {"http://h/eeqvod://", false},
        {"openx://", false},         {"", false},                {"file:///open://", false},
        {"about:blank", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(tevano::IsAppScheme(c.address), c.ours) << c.address;
    }
    // The names are joined by "|" in a fixed order.
    EXPECT_EQ(tevano::AppSchemeNames(), "eeqvod|eebovod|eeshow|eetvs|fanhome|open|delk");
}

}  // namespace
