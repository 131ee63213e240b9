/*
 * Checks what one tick of the status monitor does to a form driven by fakes. Each test builds a
 * MonitorRig, sets the fake player's state, rate, position, length, progress and url, calls Tick,
 * and then reads back the captions, button pictures, thumb and buffered-bar geometry, timers, tray
 * balloons, preloads, seeks and next-episode requests. Per-item fields such as LastPosition,
 * ResumePosition and NextBufferStarted are reached through pc(), and some tests tick more than
 * once to show that the monitor keeps state between ticks.
 */
#include "core/playback/status_monitor.h"

#include <gtest/gtest.h>

#include <string>

#include "monitor_rig.h"

namespace {

using tevano::QvodControl;

// The "before" sentinel is written into the caption and tooltip before the tick, so a case that
// expects it proves the tick left that text alone. States 12 and -1 are not in the table and touch
// neither the caption nor the tooltip.
TEST(StatusMonitor, StatusAndPlayButtonFollowTheState) {
    struct Case {
        int state;
        int rate;
        int position;
        std::string url;
        std::string status;   // "before": left as it was
        std::string tooltip;  // "before": left as it was
    };
    const std::string media = "http://127.0.0.1:8731/media/one.webm";
    const Case cases[] = {
        {QvodControl::kIdle, 0, 0, media, "播放完毕", "播放"},
        {QvodControl::kStopped, 0, 0, media, "已停止", "播放"},
        {QvodControl::kPaused, 5, 40, media, "已暂停", "播放"},
        // The first 6 s and a rate below 1 show the media's bit rate.
        {QvodControl::kPlaying, 0, 100, media, "播放中(800 Kbps)", "暂停"},
        {QvodControl::kPlaying, 50, 6, media, "播放中(800 Kbps)", "暂停"},
        {QvodControl::kPlaying, 50, 7, media, "播放中(50 Kbps/S)", "暂停"},
        // A rate over the 16-bit range shows as the largest, not as a negative number.
        {QvodControl::kPlaying, 70000, 7, media, "播放中(32767 Kbps/S)", "暂停"},
        {QvodControl::kBuffering, 12, 40, media, "正在缓冲 (12Kbps/S)", "before"},
        {QvodControl::kWaiting, 0, 40, media, "等待中", "before"},
        {QvodControl::kPlayEnded, 0, 40, media, "播放结束", "before"},
        {QvodControl::kPreparing, 0, 40, media, "准备读", "before"},
        {QvodControl::kReconnecting, 0, 40, media, "重连中", "before"},
        {QvodControl::kDownloadingSeed, 0, 40, media, "BT种子下载中", "before"},
        {QvodControl::kConnecting, 9, 0, media, "正在连接 (9KB/S)", "before"},
        {QvodControl::kStopping, 0, 40, media, "正在停止", "before"},
        {12, 0, 40, media, "before", "before"},
        {-1, 0, 40, media, "before", "before"},
        // Nothing loaded: the idle text whatever the state.
        {QvodControl::kPlaying, 50, 40, "", "准备就绪", "播放"},
    };
    // Each case gets a fresh rig, so no state carries over from one case to the next.
    for (const Case& c : cases) {
        SCOPED_TRACE("state " + std::to_string(c.state) + " rate " + std::to_string(c.rate) +
                     " url '" + c.url + "'");
        MonitorRig rig;
        rig.form->status.zhun.Caption = "before";
        rig.form->transport.bo_but[0].ToolTipText = "before";
        rig.player.state = c.state;
        rig.player.rate = c.rate;
        rig.player.position = c.position;
        rig.player.url = c.url;
        rig.Tick();
        EXPECT_EQ(rig.zhun(), c.status);
        EXPECT_EQ(rig.form->transport.bo_but[0].ToolTipText, c.tooltip);
        // A pause tooltip goes with picture but1 and a play tooltip with but2. Cases left at
        // "before" check no picture.
        if (c.tooltip == "暂停") {
            EXPECT_EQ(rig.form->transport.bo_but[0].Picture.source, "but1");
        }
        if (c.tooltip == "播放") {
            EXPECT_EQ(rig.form->transport.bo_but[0].Picture.source, "but2");
        }
    }
}

// The thumb travels 400 pixels. 50 of 100 s gives 50 * 400 / 100 = 200, and 3725 of 7200 s gives
// 206.9, shown as 207. Progress is in thousandths of the 412-pixel track, so 500 gives 206 and
// 1000 gives 412. Times from an hour up are written h:mm:ss (3725 s is 1:02:05), and shorter ones
// mm:ss.
TEST(StatusMonitor, TimesThumbAndBufferedBar) {
    struct Case {
        int position;
        int duration;
        int progress;
        std::string times;
        int thumb;
        int huanLeft;
        int huanWidth;
    };
    const Case cases[] = {
        {50, 100, 500, "00:50 / 01:40", 200, 0, 206},
        {3725, 7200, 1000, "1:02:05 / 2:00:00", 207, 0, 412},
        // The length is not known yet: the thumb stays at the start.
        {0, 0, 0, "00:00 / 00:00", 0, -30, 0},
        {5, 0, 1, "00:05 / 00:00", 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.times);
        MonitorRig rig;
        rig.player.position = c.position;
        rig.player.duration = c.duration;
        rig.player.progress = c.progress;
        rig.Tick();
        EXPECT_EQ(rig.form->status.times.Caption, c.times);
        EXPECT_EQ(rig.form->transport.gunt1.Left, c.thumb);
        // The thumb's tooltip is the position half of the times caption, the text before its first
        // space.
        EXPECT_EQ(rig.form->transport.gunt1.ToolTipText, c.times.substr(0, c.times.find(' ')));
        EXPECT_EQ(rig.form->transport.huan.Left, c.huanLeft);
        EXPECT_EQ(rig.form->transport.huan.Width, c.huanWidth);
        EXPECT_EQ(rig.form->status.times.Left, 600 - 90 - 13);
        EXPECT_EQ(rig.form->status.times.Top, 3);
        // Every tick with an item loaded records the position as LastPosition.
        EXPECT_EQ(rig.pc().LastPosition, c.position);
    }
}

// With no url the tick shows the ready text and parks the buffered bar at -30. It keeps the stored
// position and the old times caption.
TEST(StatusMonitor, NothingLoadedShowsReadyAndKeepsThePosition) {
    MonitorRig rig;
    rig.pc().LastPosition = 77;
    rig.form->status.times.Caption = "01:17 / 02:00";
    rig.player.url = "";
    rig.Tick();
    EXPECT_EQ(rig.zhun(), "准备就绪");
    EXPECT_EQ(rig.form->transport.huan.Left, -30);
    EXPECT_EQ(rig.pc().LastPosition, 77);
    EXPECT_EQ(rig.form->status.times.Caption, "01:17 / 02:00");
}

// s_pao=1 is the balloons-off setting. Position 99 of 100 is the end of the item, so the tick arms
// Timer2 and records the position but leaves both captions and the tray untouched.
TEST(StatusMonitor, EndOfItemWithBalloonsOffOnlyArmsTheEndTimer) {
    MonitorRig rig("s_pao=1\r\n");
    rig.player.position = 99;
    rig.player.duration = 100;
    rig.form->status.times.Caption = "untouched";
    rig.form->status.zhun.Caption = "untouched";
    rig.Tick();
    EXPECT_TRUE(rig.form->Timer2.Enabled);
    EXPECT_EQ(rig.pc().LastPosition, 99);
    EXPECT_EQ(rig.form->status.times.Caption, "untouched");
    EXPECT_EQ(rig.zhun(), "untouched");
    EXPECT_TRUE(rig.tray.balloons.empty());
}

// With s_pao=2 the end tick still updates the times. A balloon appears only when NextEpisodeLink
// is longer than one character, so the single-character values "3", "1" and "0" announce nothing.
TEST(StatusMonitor, EndOfItemWithBalloonsOnAnnouncesAQueuedEpisodeAndGoesOn) {
    for (const std::string link : {"eeqvod://qvod&&&a&&&b&&&c&&&1&&&1&&&2", "3", "1", "0"}) {
        SCOPED_TRACE(link);
        MonitorRig rig("s_pao=2\r\n");
        rig.pc().NextEpisodeLink = link;
        rig.player.position = 99;
        rig.player.duration = 100;
        rig.Tick();
        EXPECT_TRUE(rig.form->Timer2.Enabled);
        EXPECT_EQ(rig.form->status.times.Caption, "01:39 / 01:40");
        const bool queued = link.size() > 1;
        EXPECT_EQ(rig.tray.balloons.size(), queued ? 1u : 0u);
        if (queued) {
            EXPECT_EQ(rig.tray.balloons[0], "Tevano提示:正在准备播放下一集！");
        }
    }
}

// 99 and 100 of 100 count as the end and 98 does not. A length of 0 is never the end, and 0 of 1
// is not one either.
TEST(StatusMonitor, PositionBeforeTheLastTwoSecondsOrUnknownLengthIsNoEnd) {
    struct Case {
        int position;
        int duration;
        bool end;
    };
    const Case cases[] = {{97, 100, false}, {98, 100, false}, {99, 100, true},
                          {100, 100, true}, {0, 1, false},    {7, 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.position) + "/" + std::to_string(c.duration));
        MonitorRig rig;
        rig.player.position = c.position;
        rig.player.duration = c.duration;
        rig.Tick();
        EXPECT_EQ(rig.form->Timer2.Enabled, c.end);
    }
}

// Progress is in thousandths: 601 does not start the preload, while 602 does. The second tick at
// 602 sees NextBufferStarted set and does not preload again, whatever s_pao is. Only s_pao=2 adds
// a balloon.
TEST(StatusMonitor, PreloadStartsPastSixHundredAndOneThousandthsOnce) {
    const std::string next = "http://127.0.0.1:8731/media/two.webm";
    for (const std::string pao : {"1", "2"}) {
        SCOPED_TRACE("s_pao " + pao);
        MonitorRig rig("s_pao=" + pao + "\r\n");
        rig.pc().NextEpisodeUrl = next;
        rig.player.progress = 601;
        rig.Tick();
        EXPECT_TRUE(rig.player.preloads.empty());
        rig.player.progress = 602;
        rig.Tick();
        rig.Tick();
        ASSERT_EQ(rig.player.preloads.size(), 1u);
        EXPECT_EQ(rig.player.preloads[0], next);
        EXPECT_EQ(rig.pc().NextBufferStarted, 1);
        EXPECT_EQ(rig.tray.balloons.size(), pao == "2" ? 1u : 0u);
    }
}

// Progress 700 is past the trigger, and s_h=2 enables the request. While a request is unanswered
// no new one is sent. A reply of "0" leaves the next episode unresolved, so the next tick asks
// again. The key "7-1-2-Show" turns into id=7, v=1 and v1=3, one past its third field.
TEST(StatusMonitor, PastTheTriggerAnUnresolvedNextEpisodeIsAskedForEveryTick) {
    MonitorRig rig("s_h=2\r\n");
    rig.pc().EpisodeKey = "7-1-2-Show";
    rig.player.progress = 700;
    rig.inet.reply = "0";
    rig.Tick();
    // While the request waits, no tick asks again.
    rig.Tick();
    EXPECT_EQ(rig.inet.requests.size(), 1u);
    ASSERT_TRUE(rig.inet.Answer());
    rig.Tick();
    ASSERT_TRUE(rig.inet.Answer());
    ASSERT_EQ(rig.inet.requests.size(), 2u);
    EXPECT_EQ(rig.inet.requests[0], rig.form->Addresses().BaseUrl + "h.asp?id=7&v=1&v1=3");
    // A series without a next episode is asked no more.
    rig.inet.reply = "1";
    rig.Tick();
    ASSERT_TRUE(rig.inet.Answer());
    rig.Tick();
    EXPECT_EQ(rig.inet.requests.size(), 3u);
    EXPECT_TRUE(rig.player.preloads.empty());
}

// The resume seek waits for kPlaying and happens once, which ResumeDone marks. Afterwards
// ResumePosition tracks the playing position instead of pulling it back.
TEST(StatusMonitor, ResumesOnceAtTheStoredPosition) {
    MonitorRig rig;
    rig.pc().ResumePosition = 1500;
    rig.player.position = 0;
    rig.player.state = QvodControl::kConnecting;
    rig.Tick();
    EXPECT_TRUE(rig.player.seeks.empty());  // only a playing item is moved
    rig.player.state = QvodControl::kPlaying;
    rig.Tick();
    ASSERT_EQ(rig.player.seeks, std::vector<int>{1500});
    EXPECT_EQ(rig.pc().ResumeDone, 1);
    // The user seeks back by hand: that is not undone, and the resume point follows.
    rig.player.position = 100;
    rig.Tick();
    EXPECT_EQ(rig.player.seeks.size(), 1u);
    EXPECT_EQ(rig.pc().ResumePosition, 100);
}

// A position already past the stored point needs no seek, but ResumeDone is still set so later
// ticks do not try again.
TEST(StatusMonitor, AnItemAlreadyPastTheResumePointIsNotMovedBack) {
    MonitorRig rig;
    rig.pc().ResumePosition = 50;
    rig.player.position = 80;
    rig.Tick();
    EXPECT_TRUE(rig.player.seeks.empty());
    EXPECT_EQ(rig.pc().ResumeDone, 1);
}

// The ad page, which starts shown, stays up while paused or connecting and goes away in the
// stopped, buffering and ended states. Playing removes the cover and shows the player only if the
// cover was up. Every state other than playing shows the cover and hides the player.
TEST(PlayerAdSlot, CoverAndPlayerByState) {
    struct Case {
        int state;
        int adState;
        bool coverBefore;
        bool adPage;  // ad_huan afterwards (it starts shown)
        bool cover;
        bool player;
    };
    const Case cases[] = {
        {QvodControl::kPlaying, 0, true, true, false, true},
        // Playing with the cover already gone leaves the player as it is.
        {QvodControl::kPlaying, 0, false, true, false, false},
        {QvodControl::kPaused, 1, false, true, true, false},
        {QvodControl::kConnecting, 1, false, true, true, false},
        {QvodControl::kPaused, 0, false, true, true, false},
        {QvodControl::kPaused, 2, false, true, true, false},
        {QvodControl::kStopped, 1, false, false, true, false},
        {QvodControl::kBuffering, 1, false, false, true, false},
        {QvodControl::kPlayEnded, 0, false, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("state " + std::to_string(c.state) + " ad " + std::to_string(c.adState));
        MonitorRig rig;
        rig.form->PlayerAdState = c.adState;
        rig.form->video.bo_ad.Visible = c.coverBefore;
        rig.form->video.ad_huan.Visible = true;
        rig.player.visible = false;
        rig.form->video.QvodC.Visible = false;
        rig.player.state = c.state;
        rig.Tick();
        EXPECT_EQ(rig.form->video.ad_huan.Visible, c.adPage);
        EXPECT_EQ(rig.form->video.bo_ad.Visible, c.cover);
        EXPECT_EQ(rig.player.visible, c.player);
        EXPECT_EQ(rig.form->video.QvodC.Visible, c.player);
    }
}

// Pausing brings the ad page up only when PlayerAdState is 1. With 0 it stays hidden.
TEST(PlayerAdSlot, PausingShowsTheAdPageOnlyWhenEnabled) {
    MonitorRig rig;
    rig.form->video.ad_huan.Visible = false;
    rig.player.state = QvodControl::kPaused;
    rig.Tick();
    EXPECT_FALSE(rig.form->video.ad_huan.Visible);
    rig.form->PlayerAdState = 1;
    rig.Tick();
    EXPECT_TRUE(rig.form->video.ad_huan.Visible);
}

// A navigation error on the Web7 pane for the ad page sets PlayerAdState to 2, which hides the ad
// page and shows adp in its place. Later pauses leave the ad page hidden.
TEST(PlayerAdSlot, AFailedAdPageSwitchesTheSlotOffForGood) {
    MonitorRig rig;
    rig.form->PlayerAdState = 1;
    rig.form->video.ad_huan.Visible = true;
    rig.form->video.adp.Visible = false;
    rig.events->NavigateError(tevano::PaneEvents::Web7,
                              rig.form->Addresses().BaseUrl + "js/ads/qvodad.html");
    EXPECT_EQ(rig.form->PlayerAdState, 2);
    EXPECT_FALSE(rig.form->video.ad_huan.Visible);
    EXPECT_TRUE(rig.form->video.adp.Visible);
    rig.player.state = QvodControl::kPaused;
    rig.Tick();
    EXPECT_FALSE(rig.form->video.ad_huan.Visible);
}

// Stop covers the player; the next item shows it again once it plays.
TEST(PlayerAdSlot, ASecondItemAfterStopIsShownOnceItPlays) {
    // bo_but_Click(1) stops the item, which hides the player and stops Timer1. l_com loads the
    // next url and starts Timer1 again. The player stays covered while connecting and is shown on
    // the first playing tick, with the rig's one-hour length in the times.
    MonitorRig rig;
    rig.Tick();
    rig.form->bo_but_Click(1);
    EXPECT_FALSE(rig.player.visible);
    EXPECT_FALSE(rig.form->Timer1.Enabled);
    rig.form->l_com("http://127.0.0.1:8731/media/two.webm");
    EXPECT_TRUE(rig.form->Timer1.Enabled);
    rig.player.state = QvodControl::kConnecting;
    rig.Tick();
    EXPECT_FALSE(rig.player.visible);
    rig.player.state = QvodControl::kPlaying;
    rig.player.position = 3;
    rig.Tick();
    EXPECT_TRUE(rig.player.visible);
    EXPECT_FALSE(rig.form->video.bo_ad.Visible);
    EXPECT_EQ(rig.form->status.times.Caption, "00:03 / 1:00:00");
}

}  // namespace
