/*
 * Tests the episode logic reached through StatusMonitor::Episodes(), using MonitorRig's fake
 * internet, tray, panes and timers. FetchNextEpisode asks h.asp for the index after the one in
 * EpisodeKey. It turns a "title$url[$kind]" reply into an eeqvod descriptor in NextEpisodeLink and
 * the raw URL in NextEpisodeUrl. Replies of "1" or "0" are stored as they are, and any other reply
 * sets the link to "3", enables Timer4 and shows one tray balloon. StepEpisode asks for the
 * episode before or after and navigates pane 0 to the descriptor. The EndOfItem tests tick Timer2
 * with each kind of link and s_bo setting, ending in a whole run from prefetch to the next episode
 * on screen.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/lists/escape_text.h"
#include "monitor_rig.h"

namespace {

using tevano::QvodControl;

// The space makes the escaping visible: the descriptor carries EscapeText(kNext), while
// NextEpisodeUrl keeps the raw address.
const std::string kNext = "http://127.0.0.1:8731/media/ep 3.webm";

TEST(FetchNextEpisode, Replies) {
    struct Case {
        std::string reply;
        std::string link;
        std::string url;
        int bufferStarted;
        bool retry;
    };
    // Field order: kind, escaped URL, show name taken from the key, reply title, then 7, 1 and the
    // asked index 3. The kind stays "qvod" even for the "$web" and two-field rows.
    const std::string descriptor =
        "eeqvod://qvod&&&" + tevano::EscapeText(kNext) + "&&&Show&&&第3集&&&7&&&1&&&3";
    const Case cases[] = {
        {"1", "1", "1", 0, false},
        {"0", "0", "0", 0, false},
        {"第3集$" + kNext + "$qvod", descriptor, kNext, 0, false},
        // The kind is fixed for a next episode, so two fields do.
        {"第3集$" + kNext, descriptor, kNext, 0, false},
        {"第3集$" + kNext + "$web", descriptor, kNext, 0, false},
        {"", "3", "0", 1, true},
        {"<html>busy</html>", "3", "0", 1, true},
        {"00", "3", "0", 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("reply '" + c.reply + "'");
        // s_h=2 switches fetching on. The next test shows that without it nothing is asked.
        MonitorRig rig("s_h=2\r\n");
        rig.pc().EpisodeKey = "7-1-2-Show";
        // Preset to 5, so the reset to 0 on success and to 1 on a failed reply both show. It is
        // checked only in those rows, because "1" and "0" replies are not bound to a value here.
        rig.pc().NextBufferStarted = 5;
        rig.inet.reply = c.reply;
        rig.pc().NextEpisodeLink = "before";
        rig.monitor->Episodes().FetchNextEpisode();
        ASSERT_EQ(rig.inet.requests.size(), 1u);
        // The key "7-1-2-Show" gives id=7, v=1 and v1 = 2 + 1 = 3.
        EXPECT_EQ(rig.inet.requests[0], rig.form->Addresses().BaseUrl + "h.asp?id=7&v=1&v1=3");
        // Nothing changes before the reply is in.
        EXPECT_EQ(rig.pc().NextEpisodeLink, "before");
        // Answer delivers the queued reply, and only from here on does the state change.
        ASSERT_TRUE(rig.inet.Answer());
        EXPECT_EQ(rig.pc().NextEpisodeLink, c.link);
        EXPECT_EQ(rig.pc().NextEpisodeUrl, c.url);
        if (c.link == descriptor || c.retry) {
            EXPECT_EQ(rig.pc().NextBufferStarted, c.bufferStarted);
        }
        // Only failed replies arm the retry timer and raise the single balloon.
        EXPECT_EQ(rig.form->Timer4.Enabled, c.retry);
        EXPECT_EQ(rig.tray.balloons.size(), c.retry ? 1u : 0u);
        if (c.retry) {
            EXPECT_EQ(rig.tray.balloons[0], "Tevano提示:读取下一集数据出错，稍后将重新读取！");
        }
    }
}

// Without s_h, or with s_h=1, nothing is asked and the link is set to "0". With fetching on, a key
// of "0" or one lacking the index field asks nothing and leaves the link untouched.
TEST(FetchNextEpisode, AsksNothingWhenSwitchedOffOrNoEpisodePlays) {
    struct Case {
        std::string settings;
        std::string key;
        std::string link;  // afterwards, from "before"
    };
    const Case cases[] = {
        {"", "7-1-2-Show", "0"},
        {"s_h=1\r\n", "7-1-2-Show", "0"},
        {"s_h=2\r\n", "0", "before"},
        {"s_h=2\r\n", "7", "before"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.settings + " key " + c.key);
        MonitorRig rig(c.settings);
        rig.pc().EpisodeKey = c.key;
        rig.pc().NextEpisodeLink = "before";
        rig.monitor->Episodes().FetchNextEpisode();
        EXPECT_TRUE(rig.inet.requests.empty());
        EXPECT_EQ(rig.pc().NextEpisodeLink, c.link);
    }
}

TEST(FetchNextEpisode, AnIndexThatIsNoNumberIsAFailureWithoutARequest) {
    MonitorRig rig("s_h=2\r\n");
    // An index of "x" ends in the failure result "3" without any request, even though a good reply
    // is queued.
    rig.pc().EpisodeKey = "7-1-x-Show";
    rig.inet.reply = "第3集$" + kNext;
    rig.monitor->Episodes().FetchNextEpisode();
    EXPECT_TRUE(rig.inet.requests.empty());
    EXPECT_EQ(rig.pc().NextEpisodeLink, "3");
}

// Progress 700 makes the first Tick fetch, and that answer fails with link "3". The next monitor
// Tick and the first Timer4 tick ask nothing. The second Timer4 tick sends the retry and disables
// Timer4. Success resets NextBufferStarted and RetryTicks, the balloon count stays at 1, and the
// following Tick preloads the episode.
TEST(FetchNextEpisode, AFailedRequestIsRetriedAfterTwoRetryTicksWithOneBalloon) {
    MonitorRig rig("s_h=2\r\n");
    rig.pc().EpisodeKey = "7-1-2-Show";
    rig.player.progress = 700;
    rig.Tick();
    ASSERT_TRUE(rig.inet.Answer());
    ASSERT_EQ(rig.pc().NextEpisodeLink, "3");
    // While the retry waits the monitor asks nothing.
    rig.Tick();
    rig.form->Timer4.Tick();
    EXPECT_EQ(rig.inet.requests.size(), 1u);
    EXPECT_TRUE(rig.form->Timer4.Enabled);
    rig.inet.reply = "第3集$" + kNext;
    rig.form->Timer4.Tick();
    EXPECT_EQ(rig.inet.requests.size(), 2u);
    EXPECT_FALSE(rig.form->Timer4.Enabled);
    ASSERT_TRUE(rig.inet.Answer());
    EXPECT_EQ(rig.pc().NextEpisodeUrl, kNext);
    EXPECT_EQ(rig.pc().NextBufferStarted, 0);
    EXPECT_EQ(rig.pc().RetryTicks, 0);
    EXPECT_EQ(rig.tray.balloons.size(), 1u);
    rig.Tick();
    EXPECT_EQ(rig.player.preloads, std::vector<std::string>{kNext});
}

// From index 2, direction 1 asks v1=1, and directions 2 and 0 both ask v1=3. Index 0 with
// direction 1 asks nothing, and so does the key "0". Unlike the next-episode fetch, the reply's
// kind is kept ("web"), and it is left empty when absent. Replies of "1", "0" or "" navigate
// nothing and raise no balloon.
TEST(StepEpisode, PreviousAndNext) {
    struct Case {
        std::string key;
        int direction;
        std::string reply;
        std::string request;  // "" none
        std::string played;   // "" none
    };
    const std::string base = tevano::DefaultServiceAddresses().BaseUrl;
    const std::string address = tevano::EscapeText(kNext);
    const Case cases[] = {
        {"7-1-0-Show", 1, "第1集$" + kNext + "$qvod", "", ""},
        {"7-1-2-Show", 1, "第2集$" + kNext + "$qvod", base + "h.asp?id=7&v=1&v1=1",
         "eeqvod://qvod&&&" + address + "&&&Show&&&第2集&&&7&&&1&&&1"},
        {"7-1-2-Show", 2, "第4集$" + kNext + "$web", base + "h.asp?id=7&v=1&v1=3",
         "eeqvod://web&&&" + address + "&&&Show&&&第4集&&&7&&&1&&&3"},
        // Two fields: the kind is empty.
        {"7-1-2-Show", 0, "第4集$" + kNext, base + "h.asp?id=7&v=1&v1=3",
         "eeqvod://&&&" + address + "&&&Show&&&第4集&&&7&&&1&&&3"},
        {"7-1-2-Show", 2, "1", base + "h.asp?id=7&v=1&v1=3", ""},
        {"7-1-2-Show", 2, "0", base + "h.asp?id=7&v=1&v1=3", ""},
        {"7-1-2-Show", 2, "", base + "h.asp?id=7&v=1&v1=3", ""},
        {"0", 2, "第4集$" + kNext, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key + " direction " + std::to_string(c.direction) + " reply " + c.reply);
        MonitorRig rig;
        rig.pc().EpisodeKey = c.key;
        rig.inet.reply = c.reply;
        rig.panes[0].beforeNavigate = nullptr;  // only what is navigated matters here
        rig.monitor->Episodes().StepEpisode(c.direction);
        EXPECT_TRUE(rig.panes[0].requested.empty());  // nothing before the reply
        // Delivers every queued reply, so nothing is navigated before this point.
        rig.inet.AnswerAll();
        EXPECT_EQ(rig.inet.requests.size(), c.request.empty() ? 0u : 1u);
        if (!c.request.empty() && !rig.inet.requests.empty()) {
            EXPECT_EQ(rig.inet.requests[0], c.request);
        }
        EXPECT_EQ(rig.panes[0].requested.size(), c.played.empty() ? 0u : 1u);
        if (!c.played.empty() && !rig.panes[0].requested.empty()) {
            EXPECT_EQ(rig.panes[0].requested[0], c.played);
        }
        EXPECT_TRUE(rig.tray.balloons.empty());
    }
}

// Button 6 steps back from 2 and asks v1=1. Playing that episode sets the key's index to 1, so
// button 5 then asks v1=2 and leaves the key at 2. Afterwards both buttons are enabled again with
// their pictures set back, and the tip is hidden.
TEST(StepEpisode, TheButtonsStepAndComeBackEnabled) {
    MonitorRig rig;
    rig.pc().EpisodeKey = "7-1-2-Show";
    rig.inet.reply = "第2集$" + kNext + "$qvod";
    rig.form->tip.p1.Visible = true;
    rig.form->transport.bo_but[6].Picture = {"but17", 0, 0, 0, 0, true};
    rig.monitor->Episodes().StepButton_Click(6);
    // While the reply waits the button stays disabled, so no second click queues up.
    EXPECT_FALSE(rig.form->transport.bo_but[6].Enabled);
    ASSERT_TRUE(rig.inet.Answer());
    rig.monitor->Episodes().StepButton_Click(5);
    EXPECT_FALSE(rig.form->transport.bo_but[5].Enabled);
    ASSERT_TRUE(rig.inet.Answer());
    const std::string base = rig.form->Addresses().BaseUrl;
    EXPECT_EQ(rig.inet.requests, (std::vector<std::string>{base + "h.asp?id=7&v=1&v1=1",
                                                           base + "h.asp?id=7&v=1&v1=2"}));
    // Each step played its episode, so the second one counts from the first.
    EXPECT_EQ(rig.pc().EpisodeKey, "7-1-2-Show");
    EXPECT_EQ(rig.player.url, kNext);
    EXPECT_FALSE(rig.form->tip.p1.Visible);
    EXPECT_TRUE(rig.form->transport.bo_but[5].Enabled);
    EXPECT_TRUE(rig.form->transport.bo_but[6].Enabled);
    EXPECT_EQ(rig.form->transport.bo_but[6].Picture.source, "but16");
    EXPECT_EQ(rig.form->transport.bo_but[5].Picture.source, "but14");
}

// Links "0", "1" and "" all mean no next episode. The label reads finished, the cover shows, the
// player hides, Timer2 stops while Timer1 keeps running, both positions are set to 1, and pane 1
// is not navigated.
TEST(EndOfItem, WithoutANextEpisodeShowsFinishedAndTheMonitorGoesOn) {
    for (const std::string link : {"0", "1", ""}) {
        SCOPED_TRACE("link '" + link + "'");
        MonitorRig rig;
        rig.pc().NextEpisodeLink = link;
        rig.form->Timer2.Enabled = true;
        rig.form->Timer2.Tick();
        EXPECT_EQ(rig.zhun(), "播放完毕");
        EXPECT_TRUE(rig.form->video.bo_ad.Visible);
        EXPECT_FALSE(rig.player.visible);
        EXPECT_FALSE(rig.form->Timer2.Enabled);
        EXPECT_TRUE(rig.form->Timer1.Enabled);
        EXPECT_EQ(rig.pc().ResumePosition, 1);
        EXPECT_EQ(rig.pc().LastPosition, 1);
        EXPECT_TRUE(rig.panes[1].requested.empty());
    }
}

TEST(EndOfItem, APendingRetryStillSignalsTheEndButKeepsTheMonitor) {
    // A link of "3" is a pending retry. With s_bo=2, pane 1 is sent to the marker address, yet
    // Timer1 stays on and nothing is played in pane 0.
    MonitorRig rig("s_bo=2\r\n");
    rig.pc().NextEpisodeLink = "3";
    rig.form->Timer2.Enabled = true;
    rig.form->Timer2.Tick();
    EXPECT_EQ(rig.panes[1].requested, std::vector<std::string>{rig.form->Addresses().MarkerUrl});
    EXPECT_TRUE(rig.form->Timer1.Enabled);
    EXPECT_FALSE(rig.form->video.next_s.Visible);
    EXPECT_TRUE(rig.panes[0].requested.empty());
}

TEST(EndOfItem, WithAutoPlayOffAQueuedEpisodeWaitsAndTheMonitorResumes) {
    // With s_bo=1 a queued descriptor is not played: the next_s panel is shown instead and pane 0
    // stays idle.
    MonitorRig rig("s_h=2\r\ns_bo=1\r\n");
    rig.pc().NextEpisodeLink = "eeqvod://qvod&&&a&&&Show&&&e&&&7&&&1&&&3";
    rig.form->Timer2.Enabled = true;
    rig.form->Timer2.Tick();
    EXPECT_TRUE(rig.form->video.next_s.Visible);
    EXPECT_TRUE(rig.form->Timer1.Enabled);  // the marker's handler enabled it again
    EXPECT_TRUE(rig.panes[0].requested.empty());
}

// A whole episode: resolved past the trigger, pre-buffered, ended, and the next one started
// through the marker, then shown by the monitor.
TEST(EndOfItem, TheNextEpisodePlaysThroughTheMarker) {
    // The first Tick at progress 700 fetches, the answer stores the episode, and the second Tick
    // preloads it. At 99 of 100 s a Tick arms Timer2, whose tick plays kNext, advances the key to
    // index 3 and resets NextEpisodeUrl. At 1 s the monitor shows the player again, and 100 s is
    // printed as 01:40.
    MonitorRig rig("s_h=2\r\ns_bo=2\r\ns_pao=2\r\n");
    rig.pc().EpisodeKey = "7-1-2-Show";
    rig.player.duration = 100;
    rig.player.position = 40;
    rig.player.progress = 700;
    rig.inet.reply = "第3集$" + kNext + "$qvod";
    rig.Tick();
    ASSERT_TRUE(rig.inet.Answer());
    rig.Tick();
    EXPECT_EQ(rig.player.preloads, std::vector<std::string>{kNext});

    rig.player.position = 99;
    rig.Tick();
    ASSERT_TRUE(rig.form->Timer2.Enabled);
    rig.form->Timer2.Tick();
    EXPECT_EQ(rig.player.url, kNext);
    EXPECT_EQ(rig.player.state, QvodControl::kPlaying);
    EXPECT_TRUE(rig.form->Timer1.Enabled);
    EXPECT_EQ(rig.pc().EpisodeKey, "7-1-3-Show");
    EXPECT_EQ(rig.pc().NextEpisodeUrl, "0");
    EXPECT_FALSE(rig.player.visible);  // stopping the first one covered the player

    rig.player.position = 1;
    rig.Tick();
    EXPECT_TRUE(rig.player.visible);
    EXPECT_FALSE(rig.form->video.bo_ad.Visible);
    EXPECT_FALSE(rig.form->video.next_s.Visible);
    EXPECT_EQ(rig.zhun(), "播放中(800 Kbps)");
    EXPECT_EQ(rig.form->status.times.Caption, "00:01 / 01:40");
}

}  // namespace
