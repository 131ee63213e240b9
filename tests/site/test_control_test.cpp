/*
 * Drives a running test site through its /test/ control endpoints, posting a fault bound to a path
 * and then checking how a GET of that path is answered. It also reads /test/log to check each
 * request's logged status and time. The fixture clears faults before each test, so one test's
 * faults do not carry into the next. LogLines fetches and splits the log, LoggedMs takes the time
 * from the last matching line, and IsLogLine checks that a line has exactly the four-field shape.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "site_process.h"

namespace {

// Faults are bound to the path part /h.asp only, so this query does not have to appear in the
// fault.
const std::string kEpisode = "/h.asp?id=202&v=1&v1=0";

// std::getline drops the newline, and a final newline adds no empty line.
std::vector<std::string> LogLines(const SiteProcess& site) {
    std::vector<std::string> lines;
    std::istringstream in(site.Get("/test/log").body);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// Milliseconds of the last logged request for target.
long LoggedMs(const SiteProcess& site, const std::string& target) {
    // Stays -1 when no line matches, so an EXPECT_GE against a positive bound fails instead of
    // passing silently.
    long ms = -1;
    for (const std::string& line : LogLines(site)) {
        // rfind at position 0 is a prefix test, and the trailing space keeps "/h.asp" from
        // matching "/h.asp2". For "GET /x 200 312" the text from the last space is " 312", and
        // std::stol skips the leading space to give 312.
        if (line.rfind("GET " + target + " ", 0) == 0) ms = std::stol(line.substr(line.rfind(' ')));
    }
    return ms;
}

// True only for one to most decimal digits: "404" with most 3 passes, while "", "-1" and "1000"
// fail.
bool IsDigits(const std::string& text, size_t most) {
    return !text.empty() && text.size() <= most &&
           text.find_first_not_of("0123456789") == std::string::npos;
}

// "METHOD PATH STATUS MS"
bool IsLogLine(const std::string& line) {
    std::istringstream in(line);
    std::string method, path, status, ms, rest;
    in >> method >> path >> status >> ms;
    // The >> reads skip runs of spaces, so the final rebuild-and-compare rejects doubled or
    // leading spaces, and !(in >> rest) rejects a fifth field.
    return (method == "GET" || method == "POST" || method == "HEAD") && path.front() == '/' &&
           IsDigits(status, 3) && IsDigits(ms, 9) && !(in >> rest) &&
           line == method + " " + path + " " + status + " " + ms;
}

class TestControlTest : public ::testing::Test {
protected:
    // An ASSERT here aborts the test before its body runs if the site will not clear.
    void SetUp() override { ASSERT_EQ(m_site.Post("/test/clear").status, 200); }
    SiteProcess m_site;
};

TEST_F(TestControlTest, EachFaultKindChangesTheAnswer) {
    const std::string normal = m_site.Get(kEpisode).body;
    // The unfaulted answer must begin with this text at position 0, so the tamper and hang cases
    // work on a known body.
    ASSERT_EQ(normal.find("Episode 1$"), 0u);
    std::string tampered = normal;
    // Flips the lowest bit of the middle byte, the exact change the tamper case must produce.
    tampered[tampered.size() / 2] ^= 0x01;
    struct Case {
        std::string fault;
        int status;
        std::string body;
    };
    // Status 0 means no HTTP reply arrived at all. The stall and slow cases must keep the normal
    // body and change only timing.
    const Case cases[] = {
        {"kind=reset", 0, ""},
        {"kind=status&code=503", 503, ""},
        {"kind=status&code=404&body=gone", 404, "gone"},
        {"kind=body&body=0", 200, "0"},
        {"kind=body&body=%E7%AC%AC1%E9%9B%86%24http%3A%2F%2Fx%2Fa.webm%24qvod", 200,
         "第1集$http://x/a.webm$qvod"},
        {"kind=stall&ms=300", 200, normal},
        {"kind=slow&kbps=1", 200, normal},
        {"kind=tamper", 200, tampered},
        // Half of the answer, then the connection closes.
        {"kind=hang&ms=0", 200, normal.substr(0, normal.size() / 2)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fault);
        // Each case is posted over the previous one on the same path, and its own effect is
        // expected, so a new fault replaces the old one for that path.
        ASSERT_EQ(m_site.Post("/test/fault?path=/h.asp&" + c.fault).status, 200);
        auto reply = m_site.Get(kEpisode);
        EXPECT_EQ(reply.status, c.status);
        EXPECT_EQ(reply.body, c.body);
    }
    // The site's own measure of the stalled request covers the stall.
    ASSERT_EQ(m_site.Post("/test/fault?path=/h.asp&kind=stall&ms=300").status, 200);
    m_site.Get(kEpisode);
    // The stall is still installed from the line above, so the logged time must be at least its
    // 300 ms.
    EXPECT_GE(LoggedMs(m_site, kEpisode), 300);

    ASSERT_EQ(m_site.Post("/test/clear").status, 200);
    // After clearing, the path answers with the unchanged body again.
    EXPECT_EQ(m_site.Get(kEpisode).body, normal);
}

TEST_F(TestControlTest, SlowFaultThrottlesMediaAndKeepsItsBytes) {
    const std::string target = "/media/film-101.webm";
    // The range 0-99999 asks for 100 000 bytes, answered as a 206 partial reply.
    auto fast = m_site.Get(target, "Range: bytes=0-99999\r\n");
    ASSERT_EQ(fast.status, 206);
    ASSERT_EQ(m_site.Post("/test/fault?path=/media/film-101.webm&kind=slow&kbps=200").status, 200);
    auto slow = m_site.Get(target, "Range: bytes=0-99999\r\n");
    EXPECT_EQ(slow.status, 206);
    // EXPECT_TRUE on == keeps a failure from printing two 100 000-byte bodies.
    EXPECT_TRUE(slow.body == fast.body);
    // 100 000 bytes at 200 KB/s: five 20 KB slices, 100 ms apart.
    EXPECT_GE(LoggedMs(m_site, target), 400);
}

TEST_F(TestControlTest, FaultMatchesThePathOnlyAndTheDoubledSlashForm) {
    ASSERT_EQ(m_site.Post("/test/fault?path=/right.asp&kind=status&code=500").status, 200);
    // A doubled leading slash and a query string still match the fault's path.
    EXPECT_EQ(m_site.Get("//right.asp").status, 500);
    EXPECT_EQ(m_site.Get("/right.asp?x=1").status, 500);
    // Checked before the reset fault below, so this proves the path answers normally without a
    // fault.
    EXPECT_EQ(m_site.Get("/show.asp?id=201").status, 200);
    ASSERT_EQ(m_site.Post("/test/fault?path=/show.asp&kind=reset").status, 200);
    EXPECT_EQ(m_site.Get("//show.asp?id=201").status, 0);
    // The root path is unaffected by faults on other paths.
    EXPECT_EQ(m_site.Get("/").status, 200);
}

TEST_F(TestControlTest, RefusesMalformedFaults) {
    // In order: unknown kind, no path, no kind, negative ms, non-numeric ms, code below 100, slow
    // without kbps, and a bad percent escape.
    const char* faults[] = {
        "path=/h.asp&kind=explode",
        "kind=reset",
        "path=/h.asp",
        "path=/h.asp&kind=stall&ms=-1",
        "path=/h.asp&kind=stall&ms=abc",
        "path=/h.asp&kind=status&code=99",
        "path=/h.asp&kind=slow",
        "path=%zz&kind=reset",
    };
    for (const char* fault : faults) {
        EXPECT_EQ(m_site.Post(std::string("/test/fault?") + fault).status, 400) << fault;
    }
    // A GET to the control endpoint gets 405, and the next line shows that it installed nothing.
    EXPECT_EQ(m_site.Get("/test/fault?path=/h.asp&kind=reset").status, 405);
    EXPECT_EQ(m_site.Get(kEpisode).status, 200);
    // A POST that states its empty length works as one that states none.
    EXPECT_EQ(
        m_site.Post("/test/fault?path=/h.asp&kind=body&body=1", "Content-Length: 0\r\n").status,
        200);
    EXPECT_EQ(m_site.Get(kEpisode).body, "1");
}

// The fault POST to /test/ must not be logged, which leaves exactly four lines. The reset request
// is logged with status 0.
TEST_F(TestControlTest, LogHasOneLinePerRequestWithPathQueryStatusAndTime) {
    m_site.Get(kEpisode);
    m_site.Get("//right.asp");
    m_site.Get("/no/such");
    ASSERT_EQ(m_site.Post("/test/fault?path=/lib/wen.txt&kind=reset").status, 200);
    m_site.Get("/lib/wen.txt");

    std::vector<std::string> lines = LogLines(m_site);
    for (const std::string& line : lines) {
        EXPECT_TRUE(IsLogLine(line)) << line;
        EXPECT_EQ(line.find(" /test/"), std::string::npos) << line;
    }
    // A line is written when its reply is done, so lines of quick successive requests may
    // come in either order.
    EXPECT_EQ(lines.size(), 4u);
    for (const std::string& start :
         {"GET " + kEpisode + " 200 ", std::string("GET //right.asp 200 "),
          std::string("GET /no/such 404 "), std::string("GET /lib/wen.txt 0 ")}) {
        // The count must be exactly one for each start, because the order of the lines is not
        // fixed.
        EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                                [&](const std::string& l) { return l.rfind(start, 0) == 0; }),
                  1)
            << start;
    }
}

}  // namespace
