#include "core/playback/media_address.h"

#include <gtest/gtest.h>

#include <string>

namespace tevano {
namespace {

// One row of the table. The target is compared only when the kind is not kRefused, so refused rows
// leave it empty.
struct Case {
    std::string address;
    MediaKind kind;
    std::string target;  // checked when accepted
};

TEST(MediaAddress, AcceptsOnlyHttpAndPlainLocalFiles) {
    // The NUL row is built with an explicit length of 7 so the string keeps the byte after the
    // zero, which a plain literal would drop. The %E9%9B%86 row expects those three bytes raw in
    // the target, so decoding yields bytes and not a re-encoded form.
    const Case cases[] = {
        {"http://127.0.0.1:8731/media/a.webm", MediaKind::kNetwork,
         "http://127.0.0.1:8731/media/a.webm"},
        {"HTTPS://example.org/v?id=3&x=%20", MediaKind::kNetwork,
         "HTTPS://example.org/v?id=3&x=%20"},
        {"http://user@host/a.webm", MediaKind::kNetwork, "http://user@host/a.webm"},
        {"/home/u/Videos/film 1.mp4", MediaKind::kLocalFile, "/home/u/Videos/film 1.mp4"},
        {"/tmp/a://b.webm", MediaKind::kLocalFile, "/tmp/a://b.webm"},
        {"file:///tmp/%E9%9B%86%201.webm", MediaKind::kLocalFile, "/tmp/\xE9\x9B\x86 1.webm"},
        {"FILE:///tmp/x.webm", MediaKind::kLocalFile, "/tmp/x.webm"},
        // Missing hosts.
        {"http://", MediaKind::kRefused, ""},
        {"http:///a.webm", MediaKind::kRefused, ""},
        {"https://:80/a.webm", MediaKind::kRefused, ""},
        {"http://user@/a", MediaKind::kRefused, ""},
        // Header injection through the request line.
        {"http://h/a\r\nX-Evil: 1", MediaKind::kRefused, ""},
        {std::string("/tmp/a\0b", 7), MediaKind::kRefused, ""},
        {"file:///tmp/a%00b", MediaKind::kRefused, ""},
        {"file:///tmp/a%0Ab", MediaKind::kRefused, ""},
        {"file:///tmp/a%zz", MediaKind::kRefused, ""},
        {"file:///tmp/a%4", MediaKind::kRefused, ""},
        {"file://host/share/a.webm", MediaKind::kRefused, ""},
        // Other schemes, engine-specific protocols, stdin, relative and foreign paths.
        {"", MediaKind::kRefused, ""},
        {"-", MediaKind::kRefused, ""},
        {"a.webm", MediaKind::kRefused, ""},
        {"./a.webm", MediaKind::kRefused, ""},
        {"~/a.webm", MediaKind::kRefused, ""},
        {"C:\\Media\\a.rmvb", MediaKind::kRefused, ""},
        {"ftp://h/a.webm", MediaKind::kRefused, ""},
        {"av://lavfi:testsrc", MediaKind::kRefused, ""},
        {"lavf://file:/etc/passwd", MediaKind::kRefused, ""},
        {"edl://%5%/etc/passwd", MediaKind::kRefused, ""},
        {"memory://data", MediaKind::kRefused, ""},
        {"fd://0", MediaKind::kRefused, ""},
        {"ytdl://xyz", MediaKind::kRefused, ""},
        {"eeqvod://qvod&&&a", MediaKind::kRefused, ""},
        {"javascript:alert(1)", MediaKind::kRefused, ""},
        {"httpx://h/a", MediaKind::kRefused, ""},
        {" http://h/a", MediaKind::kRefused, ""},
    };
    for (const Case& c : cases) {
        // Prints the address with any failure, so one bad row can be found among the many that run
        // in this single test.
        SCOPED_TRACE(c.address);
        const MediaAddress got = ClassifyMediaAddress(c.address);
        EXPECT_EQ(got.kind, c.kind);
        if (c.kind != MediaKind::kRefused) {
            EXPECT_EQ(got.target, c.target);
        }
    }
}

}  // namespace
}  // namespace tevano
