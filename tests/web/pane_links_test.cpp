/*
 * Checks which link schemes each pane intercepts, and what follows: show pages, live channels,
 * episode requests, play descriptors, search and home links. Each case clicks an address in one
 * pane through f.Click, which returns whether the navigation was cancelled. It then reads the fake
 * player, the panes' requested and loaded lists, the requests queued in f.inet, the history file
 * through f.History() and the form's playback state. Episode links start a request that waits
 * until it is answered by hand. A good reply must end in the same state as clicking the descriptor
 * built from it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/lists/escape_text.h"
#include "web_fixture.h"

using tevano::PaneEvents;
using P = PaneEvents::Pane;

namespace {

// Bytes of a literal, NULs included.
template <size_t N>
std::string Bytes(const char (&text)[N]) {
    // N counts the literal's final NUL, so N - 1 keeps the embedded NULs at which the const char*
    // constructor would stop.
    return std::string(text, N - 1);
}

// The fields after the scheme are split on "&&&": kind, escaped address, %u-escaped title and
// episode, then id, source and index. The history record keeps the same fields with "|" between
// them.
const char* const kQvodLink =
    "eeqvod://qvod&&&http%3A//h/a.webm&&&%u6D4B%u8BD5&&&%u7B2C1%u96C6&&&120&&&2&&&5";

}  // namespace

// Which pane intercepts which link: the first matching scheme of the pane's own order wins.
TEST(PaneLinks, EverySchemeInEveryPane) {
    // Web1 handles all four e-schemes itself. Web5 forwards episode and descriptor links to Web1
    // and the service search to Webso, and lets show, live and home links through. Webso forwards
    // show, episode and descriptor links to Web1, handles the home link and lets live links
    // through. Web2 to Web8 intercept nothing.
    struct Case {
        P pane;
        std::string url;
        bool cancelled;
        int forwardedTo;  // pane navigated to the same address, or -1
    } cases[] = {
        {P::Web1, "eeshow://show/12", true, -1},
        {P::Web1, "eetvs://TV&&&ch=1", true, -1},
        {P::Web1, "eebovod://1-2-3-t", true, -1},
        {P::Web1, kQvodLink, true, -1},
        {P::Web1, "fanhome://", false, -1},
        {P::Web1, "http://127.0.0.1:8731/search.asp?searchword=a", false, -1},
        {P::Web1, "http://127.0.0.1:8731/", false, -1},
        {P::Web5, "eebovod://1-2-3-t", true, P::Web1},
        {P::Web5, kQvodLink, true, P::Web1},
        {P::Web5, "http://127.0.0.1:8731/search.asp?searchword=a", true, P::Webso},
        {P::Web5, "eeshow://show/12", false, -1},
        {P::Web5, "eetvs://TV&&&ch=1", false, -1},
        {P::Web5, "fanhome://", false, -1},
        {P::Webso, "eeshow://show/12", true, P::Web1},
        {P::Webso, "eebovod://1-2-3-t", true, P::Web1},
        {P::Webso, kQvodLink, true, P::Web1},
        {P::Webso, "fanhome://", true, -1},
        {P::Webso, "eetvs://TV&&&ch=1", false, -1},
        {P::Webso, "http://127.0.0.1:8731/search.asp?searchword=a", false, -1},
        {P::Web2, "eeqvod://x", false, -1},
        {P::Web3, "eeshow://show/12", false, -1},
        {P::Web4, kQvodLink, false, -1},
        {P::Web6, "eeqvod://x", false, -1},
        {P::Web7, "eebovod://1", false, -1},
        {P::Web8, "eetvs://x", false, -1},
    };
    for (const Case& c : cases) {
        WebFixture f;
        f.inet.reply = "0";
        EXPECT_EQ(f.Click(c.pane, c.url), c.cancelled) << c.pane << " " << c.url;
        if (c.forwardedTo >= 0) {
            // Asserting first keeps front() off an empty list.
            ASSERT_FALSE(f.pane(c.forwardedTo).requested.empty()) << c.url;
            EXPECT_EQ(f.pane(c.forwardedTo).requested.front(), c.url);
        }
    }
}

TEST(PaneLinks, ShowOpensTheSidePageWithTheRightPanel) {
    // A doubled slash or a leading slash around the scheme makes no difference: all three load the
    // same side-page address.
    for (const std::string url : {"eeshow://show/12", "eeshow:///show/12", "/eeshow://show/12"}) {
        WebFixture f;
        // A stale side-page error and a closed right panel let the click be seen clearing the one
        // and opening the other.
        f.form->SidePageError = 1;
        f.form->panels.Set(true, false);  // right panel closed
        f.form->tabs.CurrentTab = 7;
        ASSERT_TRUE(f.Click(P::Web1, url));
        EXPECT_EQ(f.pane(P::Web5).loaded,
                  std::vector<std::string>{"http://127.0.0.1:8731//show/12"});
        EXPECT_EQ(f.form->SidePageError, 0);
        // The tooltip becomes the text for an open right panel; LiveChannelGoesToTheWebPlayer
        // checks the closed one.
        EXPECT_EQ(f.form->npc(11).ToolTipText, "关闭");
        EXPECT_TRUE(f.form->layout.l2.Visible);
        EXPECT_EQ(f.form->tabs.CurrentTab, 6);
    }
}

TEST(PaneLinks, LiveChannelGoesToTheWebPlayer) {
    // The title is the text before the first "&&&", with a trailing slash dropped. The second
    // field alone becomes the query of tv/eebotv.htm, so a missing field leaves a bare "?" and a
    // third field is ignored.
    struct Case {
        std::string url;
        std::string address;
        std::string title;
    } cases[] = {
        {"eetvs://CCTV-1&&&ch=1/", "tv/eebotv.htm?ch=1", "CCTV-1"},
        {"eetvs://CCTV-1&&&ch=1", "tv/eebotv.htm?ch=1", "CCTV-1"},
        {"eetvs://only-title/", "tv/eebotv.htm?", "only-title"},
        {"eetvs://A&&&q=1&&&rest", "tv/eebotv.htm?q=1", "A"},
        {"eetvs://&&&", "tv/eebotv.htm?", ""},
    };
    for (const Case& c : cases) {
        WebFixture f;
        // An item plays before the click; it must be stopped exactly once, and qvod must be hidden
        // in favour of Pic2.
        f.player.url = "http://h/old.webm";
        f.form->playback.ItemList = 1;
        ASSERT_TRUE(f.Click(P::Web1, c.url));
        EXPECT_EQ(f.pane(P::Web2).loaded, std::vector<std::string>{f.base() + c.address});
        EXPECT_EQ(f.form->video.bo_name.Caption, c.title);
        EXPECT_EQ(f.form->playback.WebPlayerMode, 1);
        EXPECT_EQ(f.player.stops, 1);
        EXPECT_FALSE(f.form->video.qvod.Visible);
        EXPECT_TRUE(f.form->video.Pic2.Visible);
        EXPECT_EQ(f.form->npc(11).ToolTipText, "打开");  // right panel closed
    }
}

// The episode request, its reply, and what follows from it.
TEST(PaneLinks, EpisodeRequestReplies) {
    struct Case {
        std::string link;
        std::string reply;
        std::string request;
        std::string descriptor;  // "" = no navigation to a descriptor
        std::string nextLink;
        bool balloon;
    } cases[] = {
        {"eebovod://120-2-5-%u6D4B/", "ep1$http://h/a.webm$qvod", "h.asp?id=120&v=2&v1=5",
         "eeqvod://qvod&&&http%3A//h/a.webm&&&%u6D4B&&&ep1&&&120&&&2&&&5", "0", false},
        {"eebovod://120-2-5-%u6D4B", "ep1$http://h/a.webm", "h.asp?id=120&v=2&v1=5",
         "eeqvod://&&&http%3A//h/a.webm&&&%u6D4B&&&ep1&&&120&&&2&&&5", "0", false},
        {"eebovod://x-2-5-t", "0", "h.asp?id=0&v=2&v1=5", "", "1", true},
        {"eebovod://7-2-5-t", "1", "h.asp?id=7&v=2&v1=5", "", "1", true},
        {"eebovod://7-2-5-t", "", "h.asp?id=7&v=2&v1=5", "", "1", true},
        {"eebovod://7-2-5-t", "not yet", "h.asp?id=7&v=2&v1=5", "", "keep", true},
        {"eebovod://7", "0", "h.asp?id=7&v=&v1=", "", "1", true},
        {"eebovod://7-2-5-a-b-c", "e$u$k", "h.asp?id=7&v=2&v1=5",
         "eeqvod://k&&&u&&&a&&&e&&&7&&&2&&&5", "0", false},
    };
    for (const Case& c : cases) {
        WebFixture f;
        // "keep" marks a NextEpisodeLink that the reply handler has not touched; it must survive
        // the click itself.
        f.form->playback.NextEpisodeLink = "keep";
        ASSERT_TRUE(f.Click(P::Web1, c.link));
        EXPECT_EQ(f.inet.requests, std::vector<std::string>{f.base() + c.request}) << c.link;
        // The status text comes first; the rest waits for the reply.
        EXPECT_EQ(f.form->status.zhun.Caption, "正在搜索资源，请稍后");
        EXPECT_EQ(f.form->playback.NextEpisodeLink, "keep");
        // Answer gives the body to the oldest waiting request.
        ASSERT_TRUE(f.inet.Answer(c.reply));
        EXPECT_TRUE(f.pane(P::Web1).requested.empty()) << c.link;
        EXPECT_TRUE(f.pane(P::Web1).loaded.empty());  // handled, never loaded
        // On failure nothing plays, Web2 stays empty, and the status shows the error text that the
        // balloon also carries.
        if (c.descriptor.empty()) {
            EXPECT_TRUE(f.player.url.empty()) << c.link;
            EXPECT_TRUE(f.pane(P::Web2).loaded.empty()) << c.link;
            EXPECT_EQ(f.form->status.zhun.Caption, "读取数据出错，请返回重试");
        } else {
            // The reply plays exactly what a click on its descriptor would.
            WebFixture clicked;
            ASSERT_TRUE(clicked.Click(P::Web1, c.descriptor));
            EXPECT_EQ(f.player.url, clicked.player.url) << c.reply;
            EXPECT_EQ(f.player.plays, clicked.player.plays) << c.reply;
            EXPECT_EQ(f.pane(P::Web2).loaded, clicked.pane(P::Web2).loaded) << c.reply;
            EXPECT_EQ(f.form->video.bo_name.Caption, clicked.form->video.bo_name.Caption) << c.reply;
            EXPECT_EQ(f.form->playback.EpisodeKey, clicked.form->playback.EpisodeKey);
            EXPECT_EQ(f.History(), clicked.History()) << c.reply;
        }
        EXPECT_EQ(f.form->playback.NextEpisodeLink, c.nextLink) << c.reply;
        EXPECT_EQ(f.tray.balloons.size(), c.balloon ? 1u : 0u) << c.reply;
        if (c.balloon) {
            EXPECT_EQ(f.tray.balloons[0], "Tevano提示:读取数据出错，请返回重试！");
        }
    }
}

TEST(PaneLinks, QvodDescriptorPlaysInThePlayerAndTopsTheHistory) {
    WebFixture f;
    // An older CRLF-terminated record that must survive below the new one.
    f.folder.Write("date.dat", "9|old|e|qvod|http%3A//h/b.webm|1|1|30\r\n");
    f.form->video.Pic2.Visible = true;
    f.form->video.qvod.Visible = false;
    f.form->Timer1.Enabled = false;
    f.form->playback.WebPlayerMode = 1;
    ASSERT_TRUE(f.Click(P::Web1, std::string(kQvodLink) + "/"));
    EXPECT_EQ(f.player.url, "http://h/a.webm");
    EXPECT_EQ(f.player.plays, 1);
    EXPECT_TRUE(f.form->Timer1.Enabled);
    EXPECT_TRUE(f.form->video.qvod.Visible);
    EXPECT_FALSE(f.form->video.Pic2.Visible);
    // Web2 is blanked when playback moves to the player, and WebPlayerMode falls back to 0.
    EXPECT_EQ(f.pane(P::Web2).loaded, std::vector<std::string>{"about:blank"});
    const auto& pc = f.form->playback;
    EXPECT_EQ(pc.WebPlayerMode, 0);
    EXPECT_EQ(pc.ItemKey, "120");
    EXPECT_EQ(pc.ItemList, 1);
    // EpisodeKey joins id, source, index and the decoded title with dashes. The caption joins the
    // decoded title and episode with a dash.
    EXPECT_EQ(pc.EpisodeKey, "120-2-5-测试");
    EXPECT_EQ(pc.NextEpisodeLink, "0");
    EXPECT_EQ(pc.NextEpisodeUrl, "0");
    EXPECT_EQ(f.form->video.bo_name.Caption, "测试-第1集");
    // The new record comes first: id, title and episode as escaped in the link, then kind,
    // address, source, index and a position of 0.
    EXPECT_EQ(f.History().substr(0, f.History().find("\r\n")),
              "120|%u6D4B%u8BD5|%u7B2C1%u96C6|qvod|http%3A//h/a.webm|2|5|0");
    EXPECT_NE(f.History().find("9|old|"), std::string::npos);
    // The history page was rebuilt and reloaded in its pane.
    EXPECT_FALSE(f.pane(P::Web3).loaded.empty());

    // The same item again: the player's current item stops first, and one record stays.
    ASSERT_TRUE(f.Click(P::Web1, kQvodLink));
    EXPECT_EQ(f.player.stops, 1);
    EXPECT_EQ(f.player.plays, 2);
    const std::string history = f.History();
    EXPECT_EQ(history.find("120|"), 0u);
    EXPECT_EQ(history.find("120|", 1), std::string::npos);
}

// A kind other than qvod loads play.htm?kind$$$address in Web2 instead of using the player.
// ItemKey becomes "0" although the record keeps the id 33, the timer stops, and the time caption
// and huan width are reset.
TEST(PaneLinks, WebPlayerDescriptorShowsThePlayerPage) {
    WebFixture f;
    f.player.url = "http://h/old.webm";
    f.form->playback.WebPlayerMode = 1;  // a web item plays: the control is not stopped
    f.form->status.times.Caption = "00:10 / 01:00";
    f.form->transport.huan.Width = 40;
    ASSERT_TRUE(f.Click(P::Web1, "eeqvod://mp4&&&http%3A//h/b.mp4&&&Film&&&HD&&&33&&&1&&&1"));
    EXPECT_EQ(f.player.stops, 0);
    EXPECT_EQ(f.pane(P::Web2).loaded,
              std::vector<std::string>{f.base() + "play.htm?mp4$$$http%3A//h/b.mp4"});
    EXPECT_EQ(f.form->playback.ItemKey, "0");
    EXPECT_EQ(f.form->playback.WebPlayerMode, 1);
    EXPECT_FALSE(f.form->Timer1.Enabled);
    EXPECT_FALSE(f.form->video.qvod.Visible);
    EXPECT_TRUE(f.form->video.Pic2.Visible);
    EXPECT_EQ(f.form->status.times.Caption, "");
    EXPECT_EQ(f.form->transport.huan.Width, 0);
    EXPECT_EQ(f.form->video.bo_name.Caption, "Film-HD");
    EXPECT_EQ(f.History().substr(0, f.History().find("\r\n")),
              "33|Film|HD|mp4|http%3A//h/b.mp4|1|1|0");
}

// A record needs a title, an address, a numeric source and index, and no "|" inside a field; a
// non-numeric id still records. An unrecorded history reads back as a single CRLF, which is what
// the comparison tests.
TEST(PaneLinks, HistoryRecordNeedsTitleAddressAndNumbers) {
    struct Case {
        std::string link;
        bool recorded;
    } cases[] = {
        {"eeqvod://qvod&&&a&&&t&&&e&&&1&&&2&&&3", true},
        {"eeqvod://qvod&&&a&&&&&&e&&&1&&&2&&&3", false},     // no title
        {"eeqvod://qvod&&&&&&t&&&e&&&1&&&2&&&3", false},     // no address
        {"eeqvod://qvod&&&a&&&t&&&e&&&1&&&x&&&3", false},    // source no number
        {"eeqvod://qvod&&&a&&&t&&&e&&&1&&&2", false},        // index missing
        {"eeqvod://qvod&&&a&&&t&&&e&&&zz&&&2&&&3", true},    // id no number: 0
        {"eeqvod://qvod&&&a|b&&&t&&&e&&&1&&&2&&&3", false},  // "|" would split the record
    };
    for (const Case& c : cases) {
        WebFixture f;
        ASSERT_TRUE(f.Click(P::Web1, c.link));
        EXPECT_EQ(f.History() != "\r\n", c.recorded) << c.link << " -> " << f.History();
        EXPECT_EQ(f.player.plays, 1) << c.link;  // it plays either way
    }
}

// The engine is started minimized from the qvodw folder in config.dll. That happens only when the
// key is set to something other than 0 and no process runs from that path. The item plays in every
// case.
TEST(PaneLinks, DownloadEngineStartedFromTheKnownFolder) {
    struct Case {
        std::string qvodw;  // "" = not in the settings
        bool running;
        std::string started;  // "" = nothing started
    } cases[] = {
        {"/opt/qvod/", false, "/opt/qvod/QvodTerminal.exe"},
        {"", false, ""},
        {"0", false, ""},
        {"/opt/qvod/", true, ""},
    };
    for (const Case& c : cases) {
        WebFixture f;
        if (!c.qvodw.empty()) f.folder.Write("config.dll", "[S_q]\r\nqvodw=" + c.qvodw + "\r\n");
        // A fake process running from the same executable path, which suppresses the start.
        if (c.running) f.processes.Add(4242, "/opt/qvod/QvodTerminal.exe");
        ASSERT_TRUE(f.Click(P::Web1, kQvodLink));
        if (c.started.empty()) {
            EXPECT_TRUE(f.launcher.started.empty()) << c.qvodw;
        } else {
            EXPECT_EQ(f.launcher.started, std::vector<std::string>{c.started});
            EXPECT_TRUE(f.launcher.minimized);
        }
        EXPECT_EQ(f.player.plays, 1);  // a failed start changes nothing
    }
}

// Going from search back home shows Pic1 while CatalogueError is 0. With the error set, a home
// link (here with a path) shows w1 and keeps Pic1 hidden.
TEST(PaneLinks, SearchAndHomeSwitchTheCatalogueArea) {
    WebFixture f;
    ASSERT_TRUE(f.Click(P::Web5, "http://127.0.0.1:8731/search.asp?searchword=%E6%B5%8B"));
    EXPECT_FALSE(f.form->layout.Pic1.Visible);
    EXPECT_TRUE(f.form->layout.pso.Visible);
    ASSERT_TRUE(f.Click(P::Webso, "fanhome://"));
    EXPECT_FALSE(f.form->layout.pso.Visible);
    EXPECT_TRUE(f.form->layout.Pic1.Visible);
    EXPECT_FALSE(f.form->layout.w1.Visible);

    f.form->CatalogueError = 1;
    f.form->layout.Pic1.Visible = false;
    ASSERT_TRUE(f.Click(P::Webso, "fanhome://back/"));
    EXPECT_TRUE(f.form->layout.w1.Visible);
    EXPECT_FALSE(f.form->layout.Pic1.Visible);
}

// Hostile or broken links and replies: the written rule applies and nothing runs away.
TEST(PaneLinks, BadInput) {
    // Each filler is appended to every scheme in turn, and each click must still be cancelled.
    // With the failure reply, at most one request goes out in all, from the episode scheme.
    const std::string big(100000, 'x');
    const std::string amps(100000, '&');
    const std::string dashes(100000, '-');
    for (const std::string& filler : {big, amps, dashes}) {
        WebFixture f;
        f.inet.reply = "0";
        for (const char* scheme : {"eeshow://", "eetvs://", "eebovod://", "eeqvod://qvod&&&"}) {
            EXPECT_TRUE(f.Click(P::Web1, scheme + filler));
            f.inet.AnswerAll();
        }
        EXPECT_LE(f.inet.requests.size(), 1u);
        EXPECT_TRUE(f.Click(P::Webso, "fanhome://" + filler));
    }
    {
        // Scheme text in the middle of an address, and broken escapes in the fields.
        WebFixture f;
        ASSERT_TRUE(f.Click(P::Web1, "http://x/?a=eeqvod://qvod&&&%u12&&&%uZZZZ%&&&%&&&1&&&2&&&3"));
        EXPECT_EQ(f.pane(P::Web2).loaded,
                  std::vector<std::string>{f.base() + "play.htm?http://x/?a=qvod$$$%u12"});
        EXPECT_EQ(f.form->video.bo_name.Caption, "%uZZZZ%-%");
    }
    {
        // A reply that names the episode scheme again is not resolved once more.
        WebFixture f;
        // The reply's kind field is the episode scheme itself; a second request would mean it was
        // resolved again.
        f.inet.reply = "ep$addr$eebovod://";
        ASSERT_TRUE(f.Click(P::Web1, "eebovod://1-2-3-t"));
        f.inet.AnswerAll();
        EXPECT_EQ(f.inet.requests.size(), 1u);
    }
    {
        // A reply with NUL bytes and bytes that are no UTF-8: the escaped address carries
        // replacement characters for the bad bytes.
        WebFixture f;
        // The NUL falls in the episode field; each of the two invalid bytes in the address becomes
        // U+FFFD.
        f.inet.reply = Bytes("e\0p$http://h/\xff\xfe.webm$qvod");
        ASSERT_TRUE(f.Click(P::Web1, "eebovod://1-2-3-t"));
        f.inet.AnswerAll();
        EXPECT_EQ(f.player.url, "http://h/\uFFFD\uFFFD.webm");
    }
}

namespace {

// An episode resolution against replies that come late, early, never, or after something else
// has started: a step is "click:<episode>", "play:<address>" (a descriptor link), "answer:<body>"
// (the oldest waiting request), "quit" or "close" (the pane handlers go away).
TEST(EpisodeResolution, ReplyOrders) {
    // A newer click or a played link must cancel the older request. Quit or close must leave no
    // request waiting and the waiting status unchanged.
    struct Case {
        const char* name;
        std::vector<std::string> steps;
        std::string played;  // the player's address afterwards
        size_t waiting;      // requests still waiting
        std::string status;
    };
    const std::string a = "ep1$http://h/a.webm$qvod";
    const std::string b = "ep2$http://h/b.webm$qvod";
    const Case cases[] = {
        {"reply", {"click:1-1-1-t", "answer:" + a}, "http://h/a.webm", 0, ""},
        {"reply before a second click",
         {"click:1-1-1-t", "answer:" + a, "click:1-1-2-t", "answer:" + b}, "http://h/b.webm", 0,
         ""},
        {"second click supersedes",
         {"click:1-1-1-t", "click:1-1-2-t", "answer:" + b}, "http://h/b.webm", 0, ""},
        {"a played link supersedes",
         {"click:1-1-1-t", "play:http%3A//h/c.webm"}, "http://h/c.webm", 0, ""},
        {"quit drops the reply", {"click:1-1-1-t", "quit"}, "", 0, "正在搜索资源，请稍后"},
        {"closing drops the reply", {"click:1-1-1-t", "close"}, "", 0, "正在搜索资源，请稍后"},
        {"failure", {"click:1-1-1-t", "answer:"}, "", 0, "读取数据出错，请返回重试"},
        {"waiting", {"click:1-1-1-t"}, "", 1, "正在搜索资源，请稍后"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WebFixture f;
        // Cancelling the form's transfer cancels every fake request, which is how the superseded,
        // quit and closed cases reach zero waiting.
        f.form->CancelTransfer = [&f] { f.inet.CancelAll(); };
        for (const std::string& step : c.steps) {
            const auto colon = step.find(':');
            const std::string verb = step.substr(0, colon);
            // A step without a colon has an empty argument; "answer:" with nothing after it sends
            // an empty body, which is the failure case.
            const std::string arg = colon == std::string::npos ? "" : step.substr(colon + 1);
            if (verb == "click") {
                ASSERT_TRUE(f.Click(P::Web1, "eebovod://" + arg));
            } else if (verb == "play") {
                ASSERT_TRUE(f.Click(P::Web1, "eeqvod://qvod&&&" + arg + "&&&t&&&e&&&1&&&1&&&9"));
            } else if (verb == "answer") {
                ASSERT_TRUE(f.inet.Answer(arg));
            } else if (verb == "quit") {
                f.form->ttt_v();
            } else if (verb == "close") {
                // Destroying PaneEvents removes the pane handlers while the request still waits.
                f.events.reset();
            }
        }
        EXPECT_EQ(f.player.url, c.played);
        EXPECT_EQ(f.inet.waiting.size(), c.waiting);
        if (!c.status.empty()) {
            EXPECT_EQ(f.form->status.zhun.Caption, c.status);
        }
    }
}

}  // namespace
