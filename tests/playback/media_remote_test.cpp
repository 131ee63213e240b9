// The desktop's media controls, through the transport bar's own handlers.
#include "core/playback/media_remote.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/playback/transport.h"
#include "monitor_rig.h"

namespace {

using tevano::MediaRemote;
using tevano::QvodControl;
using Status = tevano::MediaRemote::Status;

// A film 30 s into an hour, playing, on a 400-pixel seek track and a 70-pixel volume track.
struct RemoteRig : MonitorRig {
    // Track sizes come from the widths: 412 minus the 12-pixel thumb set in MonitorRig gives the
    // 400-pixel seek track, and 80 minus the 10-pixel volume thumb gives 70. The transport is
    // built first because the remote keeps a reference to it.
    RemoteRig() {
        form->transport.yin.Width = 80;
        form->transport.bo_v.Width = 10;
        form->video.SetItemName("Film");
        form->transport.SetPlayButton(true);
        transport = std::make_unique<tevano::Transport>(*form, &player, nullptr);
        remote = std::make_unique<MediaRemote>(*form, &player, *transport);
    }
    // Declared before `remote`, so the remote is destroyed first and never outlives the transport
    // it refers to.
    std::unique_ptr<tevano::Transport> transport;
    std::unique_ptr<MediaRemote> remote;
};

// Each row runs on a fresh rig. "Play while playing" and "pause while paused" make no engine call.
// The label is blanked beforehand, so an expected "" means it was never written.
TEST(MediaRemote, PlayPauseAndStopAsTheButtons) {
    struct Case {
        const char* name;
        bool playing;
        void (MediaRemote::*request)();
        std::vector<std::string> calls;
        Status after;
        std::string status;  // the status label; "" left alone
    };
    const Case cases[] = {
        {"play/pause while playing", true, &MediaRemote::PlayPause, {"Pause"}, Status::Paused, "已暂停"},
        {"play/pause while paused", false, &MediaRemote::PlayPause, {"Play"}, Status::Playing, "正在播放"},
        {"play while playing", true, &MediaRemote::Play, {}, Status::Playing, ""},
        {"play while paused", false, &MediaRemote::Play, {"Play"}, Status::Playing, "正在播放"},
        {"pause while paused", false, &MediaRemote::Pause, {}, Status::Paused, ""},
        {"pause while playing", true, &MediaRemote::Pause, {"Pause"}, Status::Paused, "已暂停"},
        {"stop", true, &MediaRemote::Stop, {"Stop"}, Status::Stopped, "已停止"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RemoteRig rig;
        // The paused rows set both the engine state and the play button, so the two agree before
        // the request.
        if (!c.playing) {
            rig.player.state = QvodControl::kPaused;
            rig.form->transport.SetPlayButton(false);
        }
        rig.form->status.zhun.Caption = "";
        ((*rig.remote).*c.request)();
        EXPECT_EQ(rig.player.calls, c.calls);
        EXPECT_EQ(rig.remote->Now().status, c.after);
        EXPECT_EQ(rig.zhun(), c.status);
    }
}

// Thumb positions scale the 400-pixel track over 3600 s. Forward 870 from 30 s seeks 900, so 900 ×
// 400 / 3600 = 100, and 1800 gives 200. Back 60 from 30 clamps to 0. Past the end records the raw
// 4030 and then 3598, with the thumb at 400. Absolute times outside the item, and any seek while
// the duration is 0, make no call and leave the thumb at 0.
TEST(MediaRemote, SeeksStayInsideTheItemAndMoveTheThumb) {
    struct Case {
        const char* name;
        int duration;
        bool relative;
        int seconds;
        std::vector<int> seeks;
        int thumb;
    };
    const Case cases[] = {
        {"forward", 3600, true, 870, {900}, 100},
        {"back past the start", 3600, true, -60, {0}, 0},
        {"past the end", 3600, true, 4000, {4030, 3598}, 400},
        {"to a time", 3600, false, 1800, {1800}, 200},
        {"to a time outside the item", 3600, false, 3700, {}, 0},
        {"to a negative time", 3600, false, -1, {}, 0},
        {"before the length is known", 0, true, 10, {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RemoteRig rig;
        rig.player.duration = c.duration;
        if (c.relative) {
            rig.remote->SeekBy(c.seconds);
        } else {
            rig.remote->SeekTo(c.seconds);
        }
        EXPECT_EQ(rig.player.seeks, c.seeks);
        EXPECT_EQ(rig.form->transport.gunt1.Left, c.thumb);
    }
}

// Requests are clamped to 0..100 (150 gives 100, -20 gives 0). The mute button is set first, so
// setting a volume is shown to unmute. The thumb is 70 × set / 100 in integer pixels, so 35 gives
// 24.
TEST(MediaRemote, VolumeAsTheKeysSetIt) {
    for (const auto& [asked, set] : {std::pair{150, 100}, {-20, 0}, {35, 35}}) {
        RemoteRig rig;
        rig.form->transport.SetMuteButton(true);
        rig.remote->SetVolume(asked);
        EXPECT_EQ(rig.player.volume, set);
        EXPECT_FALSE(rig.form->transport.Muted());
        EXPECT_EQ(rig.form->transport.bo_v.Left, 70 * set / 100);
        EXPECT_EQ(rig.zhun(), "音量：" + std::to_string(set) + "%");
        EXPECT_EQ(rig.remote->Now().volume, set);
    }
}

// Button 5 is next and 6 is previous. One rig serves both passes, and the tip is made visible
// again at the start of each. While disabled, the request reaches no click and the matching
// can-flag in Now() is false.
TEST(MediaRemote, NextAndPreviousOnlyWhileTheirButtonsTakeClicks) {
    RemoteRig rig;
    for (int button : {5, 6}) {
        rig.form->tip.p1.Visible = true;
        rig.form->transport.bo_but[button].Enabled = false;
        button == 5 ? rig.remote->Next() : rig.remote->Previous();
        EXPECT_TRUE(rig.form->tip.p1.Visible);  // no click reached the button
        EXPECT_FALSE(button == 5 ? rig.remote->Now().canGoNext : rig.remote->Now().canGoPrevious);
        rig.form->transport.bo_but[button].Enabled = true;
        button == 5 ? rig.remote->Next() : rig.remote->Previous();
        EXPECT_FALSE(rig.form->tip.p1.Visible);  // every transport click hides the tip
    }
}

// With the rig's defaults, Now() reports the film as playing, titled "Film", 3600 s long and 30 s
// in.
TEST(MediaRemote, WhatTheDesktopSees) {
    RemoteRig rig;
    MediaRemote::State s = rig.remote->Now();
    EXPECT_EQ(s.status, Status::Playing);
    EXPECT_EQ(s.title, "Film");
    EXPECT_EQ(s.lengthSeconds, 3600);
    EXPECT_EQ(s.positionSeconds, 30);
    EXPECT_TRUE(s.canPlay && s.canSeek);

    // What the engine does, whatever the button shows; an item that opens plays as soon as it
    // can.
    for (const auto& [state, status] : {std::pair{QvodControl::kPaused, Status::Paused},
                                        {QvodControl::kPreparing, Status::Playing},
                                        {QvodControl::kBuffering, Status::Playing},
                                        {QvodControl::kPlayEnded, Status::Stopped},
                                        {QvodControl::kStopped, Status::Stopped}}) {
        // Preparing and buffering count as Playing, while ended and stopped count as Stopped. The
        // status follows the engine's state and not the button.
        rig.player.state = state;
        EXPECT_EQ(rig.remote->Now().status, status) << state;
    }
    // Playing is restored so the following checks depend only on the duration and the URL.
    rig.player.state = QvodControl::kPlaying;

    // A zero duration alone turns off seeking.
    rig.player.duration = 0;
    EXPECT_FALSE(rig.remote->Now().canSeek);
    // An empty URL means nothing is loaded. The status is Stopped, there is no title, and
    // play/pause and seeks reach the engine not at all.
    rig.player.url = "";
    s = rig.remote->Now();
    EXPECT_EQ(s.status, Status::Stopped);
    EXPECT_FALSE(s.canPlay);
    EXPECT_EQ(s.title, "");
    rig.remote->PlayPause();
    rig.remote->SeekBy(10);
    EXPECT_TRUE(rig.player.calls.empty());
    EXPECT_TRUE(rig.player.seeks.empty());
}

}  // namespace
