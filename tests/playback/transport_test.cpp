/*
 * Checks the transport controls: the buttons, seek bar, volume bar and keys acting on a fake
 * player and form. TransportRig extends MonitorRig with a fake file dialog. It raises mouse events
 * on named controls through the form and sends keys to Form_KeyDown, so each test runs through the
 * same handlers a user would. Table-driven tests build a fresh rig per case and compare the
 * player's recorded calls, seeks, volume and mute with the form's pictures, tooltips, status text,
 * geometry and timers.
 */
#include "core/playback/transport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "monitor_rig.h"

namespace {

using tevano::ControlEventKind;
using tevano::QvodControl;
using K = tevano::ControlEventKind;

// The transport over the monitor rig: a film 30 s into an hour, a 400-pixel seek track
// (gunt 412, thumb 12) and a 70-pixel volume track (yin 80, thumb 10).
struct TransportRig : MonitorRig {
    // The track widths are set before the Transport is made, and the play button shows the playing
    // state, so a fresh rig starts as "playing" with a 70-pixel volume travel (80 - 10).
    TransportRig() {
        form->transport.yin.Width = 80;
        form->transport.bo_v.Width = 10;
        form->transport.SetPlayButton(true);
        transport = std::make_unique<tevano::Transport>(*form, &player, &dialog);
    }
    // Packs the kind, button and coordinates into one event and routes it to the control with that
    // name.
    void Raise(const std::string& control, K kind, int button = 0, int x = 0, int y = 0) {
        form->Raise(control, {kind, button, x, y});
    }
    // Buttons are reached by name, so index 2 raises Click on "bo_but2".
    void Click(int index) { Raise("bo_but" + std::to_string(index), K::Click); }
    void Key(int code) { transport->Form_KeyDown(code); }

    FakeFileDialog dialog;
    std::unique_ptr<tevano::Transport> transport;
};

constexpr int kLeft = tevano::kLeftButton;

// The rig starts with the play button in the playing state. So with nothing loaded the pause
// tooltip stays, nothing is called and the cover stays hidden. Pausing shows the cover and stops
// Timer1. Playing from pause hides the cover, starts Timer1 and resets ResumeDone to 0, so the
// next ticks may resume again.
TEST(Transport, PlayButtonByState) {
    enum class Start { Nothing, Playing, Paused, WebPlayer };
    struct Case {
        Start start;
        std::vector<std::string> calls;
        std::string tooltip, picture, status;
        bool coverShown, timer1;
    };
    const Case cases[] = {
        // Nothing loaded: nothing happens.
        {Start::Nothing, {}, "暂停", "but1", "", false, false},
        {Start::Playing, {"Pause"}, "播放", "but2", "已暂停", true, false},
        {Start::Paused, {"Play"}, "暂停", "but1", "正在播放", false, true},
        // The web player pauses by leaving its pane: no call reaches the player.
        {Start::WebPlayer, {}, "播放", "but2", "已暂停", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.start));
        TransportRig rig;
        rig.form->Timer1.Enabled = false;
        rig.form->status.Set("");
        rig.pc().ResumeDone = 1;
        if (c.start == Start::Nothing) rig.player.url = "";
        if (c.start == Start::Paused) rig.form->transport.SetPlayButton(false);
        if (c.start == Start::WebPlayer) {
            rig.pc().WebPlayerMode = 1;
            rig.form->video.Pic2.Visible = true;
            rig.form->video.qvod.Visible = false;
        }
        // Any button click hides the tip box, whichever case runs.
        rig.form->tip.p1.Visible = true;
        rig.Click(0);
        EXPECT_FALSE(rig.form->tip.p1.Visible);
        EXPECT_EQ(rig.player.calls, c.calls);
        EXPECT_EQ(rig.form->transport.bo_but[0].ToolTipText, c.tooltip);
        EXPECT_EQ(rig.form->transport.bo_but[0].Picture.source, c.picture);
        EXPECT_EQ(rig.zhun(), c.status);
        EXPECT_EQ(rig.form->video.bo_ad.Visible, c.coverShown);
        EXPECT_EQ(rig.player.visible, !c.coverShown);
        EXPECT_EQ(rig.form->Timer1.Enabled, c.timer1);
        if (c.start == Start::Paused) {
            EXPECT_EQ(rig.pc().ResumeDone, 0);
        }
        if (c.start == Start::WebPlayer) {
            EXPECT_FALSE(rig.form->video.Pic2.Visible);
            EXPECT_TRUE(rig.form->video.qvod.Visible);
        }
    }
}

// Mute answers even with no url: -1 mutes and shows but8, 0 unmutes and shows but7. Full screen is
// asked only in kPlaying. Playing comes last in the loop, so the earlier zeros mean no call was
// made.
TEST(Transport, MuteWorksWithNothingLoadedAndFullScreenOnlyWhilePlaying) {
    TransportRig rig;
    rig.player.url = "";
    rig.Click(2);
    EXPECT_EQ(rig.player.mute, -1);
    EXPECT_EQ(rig.form->transport.bo_but[2].ToolTipText, "取消静音");
    EXPECT_EQ(rig.form->transport.bo_but[2].Picture.source, "but8");
    rig.Click(2);
    EXPECT_EQ(rig.player.mute, 0);
    EXPECT_EQ(rig.form->transport.bo_but[2].ToolTipText, "静音");
    EXPECT_EQ(rig.form->transport.bo_but[2].Picture.source, "but7");

    for (int state : {QvodControl::kIdle, QvodControl::kPaused, QvodControl::kBuffering,
                      QvodControl::kPlaying}) {
        rig.player.state = state;
        rig.Click(3);
        EXPECT_EQ(rig.player.fullScreen, state == QvodControl::kPlaying ? -1 : 0) << state;
    }
}

// The item playing is stopped first, and LastPosition is cleared. The chosen file is then played,
// recorded in date_f.dat as "name|path", and made the current item with ItemList 2 and the path as
// its key. The episode keys go back to "0", the resume point to 0, and the open button to its
// normal picture but0.
TEST(Transport, OpenFilePlaysTheChoiceAndListsIt) {
    TransportRig rig;
    rig.pc().ItemList = 1;
    rig.pc().ItemKey = "12";
    rig.pc().LastPosition = 300;
    rig.pc().EpisodeKey = "5-1-2-剧";
    rig.pc().NextEpisodeUrl = "http://x/e3";
    rig.pc().ResumePosition = 70;
    const std::string file = rig.folder.File("清晨的河.mp4");
    rig.dialog.choice = file;
    rig.Click(4);

    EXPECT_EQ(rig.dialog.title, "选择播放文件");
    const std::vector<tevano::FileFilter> filters = {
        {"影音文件", {"*.rm", "*.rmvb", "*.wmv", "*.mp3", "*wma", "*mid", "*wav", "*mpg", "*mp4"}},
        {"所有文件", {"*.*"}}};
    EXPECT_EQ(rig.dialog.filters, filters);
    // The film playing was stopped first, with its position stored.
    EXPECT_EQ(rig.player.calls, (std::vector<std::string>{"Stop", "Url=" + file, "Play"}));
    EXPECT_EQ(rig.pc().LastPosition, 0);
    EXPECT_TRUE(rig.form->Timer1.Enabled);
    EXPECT_EQ(rig.form->video.bo_name.Caption, "清晨的河.mp4");
    EXPECT_NE(rig.folder.Read("date_f.dat").find("清晨的河.mp4|" + file), std::string::npos);
    EXPECT_EQ(rig.pc().ItemList, 2);
    EXPECT_EQ(rig.pc().ItemKey, file);
    EXPECT_EQ(rig.pc().ResumePosition, 0);
    EXPECT_EQ(rig.pc().EpisodeKey, "0");
    EXPECT_EQ(rig.pc().NextEpisodeUrl, "0");
    EXPECT_EQ(rig.form->transport.bo_but[4].Picture.source, "but0");
}

// A cancelled dialog was opened once but leaves the player without calls and the item key at "0".
TEST(Transport, OpenFileCancelledChangesNothingAndAWebPlayerItemIsLeft) {
    TransportRig cancelled;
    cancelled.Click(4);
    EXPECT_EQ(cancelled.dialog.opens, 1);
    EXPECT_TRUE(cancelled.player.calls.empty());
    EXPECT_EQ(cancelled.pc().ItemKey, "0");

    TransportRig web;
    web.pc().WebPlayerMode = 1;
    web.form->video.Pic2.Visible = true;
    web.form->video.qvod.Visible = false;
    web.dialog.choice = "/media/a.mkv";
    web.Click(4);
    // No stop: the web player's item is not the control's.
    EXPECT_EQ(web.player.calls, (std::vector<std::string>{"Url=/media/a.mkv", "Play"}));
    // Pane 1 is sent to about:blank and the player pane takes its place, with WebPlayerMode
    // cleared.
    EXPECT_EQ(web.panes[1].requested.back(), "about:blank");
    EXPECT_FALSE(web.form->video.Pic2.Visible);
    EXPECT_TRUE(web.form->video.qvod.Visible);
    EXPECT_EQ(web.pc().WebPlayerMode, 0);
}

// Hiding the right panel turns the button into a "show" button with picture but18. A second click
// shows the panel again.
TEST(Transport, RightPanelButtonTogglesThePanel) {
    TransportRig rig;
    rig.Click(7);
    EXPECT_FALSE(rig.form->panels.RightShown());
    EXPECT_EQ(rig.form->transport.bo_but[7].ToolTipText, "展开右侧");
    EXPECT_EQ(rig.form->transport.bo_but[7].Picture.source, "but18");
    rig.Click(7);
    EXPECT_TRUE(rig.form->panels.RightShown());
}

// Buttons 0 and 2 pick their hover and normal pictures from the play and mute state, while the
// others have fixed pairs. x 24 counts as inside the button and (29, 3) as outside. Moving outside
// or leaving restores the normal picture and hides the tip box.
TEST(Transport, HoverPicturesAndTipBox) {
    struct Case {
        int index;
        bool playing, muted;
        std::string hover, normal;
    };
    const Case cases[] = {
        {0, true, false, "but4", "but1"},  {0, false, false, "but5", "but2"},
        {1, true, false, "but6", "but3"},  {2, true, false, "but9", "but7"},
        {2, true, true, "but10", "but8"},  {3, true, false, "but12", "but11"},
        {4, true, false, "but13", "but0"}, {5, true, false, "but15", "but14"},
        {6, true, false, "but17", "but16"}, {7, true, false, "but19", "but18"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        TransportRig rig;
        rig.form->transport.SetPlayButton(c.playing);
        rig.form->transport.SetMuteButton(c.muted);
        const std::string name = "bo_but" + std::to_string(c.index);
        rig.Raise(name, K::MouseMove, 0, 24, 0);  // the edge counts as inside
        EXPECT_EQ(rig.form->transport.bo_but[c.index].Picture.source, c.hover);
        EXPECT_TRUE(rig.form->tip.p1.Visible);
        EXPECT_EQ(rig.form->tip.bo_tip.Caption, rig.form->transport.bo_but[c.index].ToolTipText);
        rig.Raise(name, K::MouseMove, 0, 29, 3);
        EXPECT_EQ(rig.form->transport.bo_but[c.index].Picture.source, c.normal);
        EXPECT_FALSE(rig.form->tip.p1.Visible);
        rig.Raise(name, K::MouseMove, 0, 3, 3);
        rig.Raise(name, K::Leave);
        EXPECT_EQ(rig.form->transport.bo_but[c.index].Picture.source, c.normal);
        EXPECT_FALSE(rig.form->tip.p1.Visible);
    }

    // The tip box: 6 pixels round the tip, centred by the written offsets; halves go to even.
    for (int compact : {0, 1}) {
        TransportRig rig;
        rig.form->CompactMode = compact;
        rig.form->transport.bo_but[0].Move(67, 1, 28, 28);
        rig.form->tip.bo_tip.Width = 25;  // no text metrics here: the label keeps its width
        rig.form->tip.bo_tip.Height = 14;
        rig.Raise("bo_but0", K::MouseMove, 0, 5, 5);
        const tevano::Control& p1 = rig.form->tip.p1;
        // The box is the label plus 6 pixels each way, 25 + 6 = 31 by 14 + 6 = 20, with the label
        // set 3 pixels in.
        EXPECT_EQ(p1.Width, 31);
        EXPECT_EQ(p1.Height, 20);
        EXPECT_EQ(rig.form->tip.bo_tip.Left, 3);
        EXPECT_EQ(rig.form->tip.bo_tip.Top, 3);
        // 67 + 28 + 209 - 15.5 = 288.5; 67 + 28 - 11 - 15.5 = 68.5.
        EXPECT_EQ(p1.Left, compact ? 68 : 288);
        // The box sits 55 pixels above the bottom of the scaled form, or 50 in compact mode.
        EXPECT_EQ(p1.Top, rig.form->ScaleHeight() - (compact ? 50 : 55));
    }
}

// The thumb travels 400 pixels (412 - 12). So on the track x 100 in an hour is 100 * 3600 / 400 =
// 900 s. In 12 s, x 150 gives 4.5 and x 50 gives 1.5, which round to 4 and 2. x 412 gives 3708 s,
// past the end, so a second seek to 3598 follows. A right press leaves the thumb at 0, and the
// release seeks there. Thumb drags clamp to 0..400. Dropped at 3 (27 s) the thumb seeks 25,
// dropped at 2 (18 s) it seeks 18. On the buffered bar x 40 (360 s) seeks 358, and x 0 seeks 0.
TEST(Transport, SeekBarArithmetic) {
    struct Step {
        std::string control;
        K kind;
        int button, x;
    };
    struct Case {
        const char* what;
        int duration;
        std::vector<Step> steps;
        int thumb;
        std::vector<int> seeks;
    };
    const Case cases[] = {
        {"click on the track", 3600, {{"gunt", K::MouseDown, kLeft, 100}, {"gunt", K::MouseUp, kLeft, 100}}, 100, {900}},
        {"halves round to even", 12, {{"gunt", K::MouseDown, kLeft, 150}, {"gunt", K::MouseUp, kLeft, 150}}, 150, {4}},
        {"halves round to even up", 12, {{"gunt", K::MouseDown, kLeft, 50}, {"gunt", K::MouseUp, kLeft, 50}}, 50, {2}},
        {"right press moves no thumb", 3600, {{"gunt", K::MouseDown, 2, 100}, {"gunt", K::MouseUp, 2, 100}}, 0, {0}},
        // Past the track's end the time lies past the item's: it ends 2 s before.
        {"far right of the track", 3600, {{"gunt", K::MouseDown, kLeft, 412}, {"gunt", K::MouseUp, kLeft, 412}}, 412, {3708, 3598}},
        {"thumb dragged past the end", 3600, {{"gunt1", K::MouseMove, kLeft, 500}, {"gunt1", K::MouseUp, kLeft, 0}}, 400, {3598}},
        {"thumb dragged before the start", 3600, {{"gunt1", K::MouseMove, kLeft, -40}, {"gunt1", K::MouseUp, kLeft, 0}}, 0, {0}},
        {"thumb moved without a button", 3600, {{"gunt1", K::MouseMove, 0, 100}}, 0, {}},
        {"thumb released at 2 keeps its time", 3600, {{"gunt1", K::MouseMove, kLeft, 2}, {"gunt1", K::MouseUp, kLeft, 0}}, 2, {18}},
        {"thumb released at 3 goes 2 s back", 3600, {{"gunt1", K::MouseMove, kLeft, 3}, {"gunt1", K::MouseUp, kLeft, 0}}, 3, {25}},
        {"buffered bar", 3600, {{"huan", K::MouseDown, kLeft, 40}, {"huan", K::MouseUp, kLeft, 40}}, 40, {358}},
        // A time before the start is the start.
        {"buffered bar at its start", 3600, {{"huan", K::MouseDown, kLeft, 0}, {"huan", K::MouseUp, kLeft, 0}}, 0, {0}},
        // Before the length is known a place on the bar means no time: nothing is asked.
        {"length not known", 0, {{"gunt", K::MouseDown, kLeft, 100}, {"gunt", K::MouseUp, kLeft, 100}}, 100, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TransportRig rig;
        rig.player.duration = c.duration;
        // Steps are raised in order, so a press comes before its release and a drag before its
        // drop.
        for (const Step& s : c.steps) rig.Raise(s.control, s.kind, s.button, s.x);
        EXPECT_EQ(rig.form->transport.gunt1.Left, c.thumb);
        EXPECT_EQ(rig.player.seeks, c.seeks);
    }
}

// The volume travel is 70 pixels. A click at 14 gives 14 * 100 / 70 = 20%, and a click at 75
// clamps to 70, which is 100%. A drag adds x to the thumb's 35, so 10 gives 45, which is 64%, and
// 35 gives 70. Drags to 71 or -1 are dropped whole. Only drags set the thumb's tooltip, and a
// right press changes nothing.
TEST(Transport, VolumeBarArithmetic) {
    struct Case {
        const char* what;
        std::string control;
        K kind;
        int button, x;
        int thumb, volume;
        std::string status, tip;
    };
    // The thumb starts at 35 (volume 50).
    const Case cases[] = {
        {"click on the track", "yin", K::MouseDown, kLeft, 14, 14, 20, "音量：20%", ""},
        {"click right of the track", "yin", K::MouseDown, kLeft, 75, 70, 100, "音量：100%", ""},
        {"click on the filled part", "bo_y", K::MouseDown, kLeft, 1, 1, 1, "音量：1%", ""},
        {"right button", "yin", K::MouseDown, 2, 14, 35, 50, "", ""},
        {"drag", "bo_v", K::MouseMove, kLeft, 10, 45, 64, "音量：64%", "64"},
        {"drag to the end", "bo_v", K::MouseMove, kLeft, 35, 70, 100, "音量：100%", "100"},
        {"drag past the end is ignored", "bo_v", K::MouseMove, kLeft, 36, 35, 50, "", ""},
        {"drag before the start is ignored", "bo_v", K::MouseMove, kLeft, -36, 35, 50, "", ""},
        {"move without a button", "bo_v", K::MouseMove, 0, 10, 35, 50, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TransportRig rig;
        rig.form->transport.bo_v.Left = 35;
        rig.form->transport.bo_y.Width = 35;
        rig.player.volume = 50;
        // Muting first lets each case show whether the bar turned the sound back on.
        rig.Click(2);  // muted
        rig.form->status.Set("");
        rig.Raise(c.control, c.kind, c.button, c.x);
        EXPECT_EQ(rig.form->transport.bo_v.Left, c.thumb);
        EXPECT_EQ(rig.form->transport.bo_y.Width, c.thumb);
        EXPECT_EQ(rig.player.volume, c.volume);
        EXPECT_EQ(rig.zhun(), c.status);
        EXPECT_EQ(rig.form->transport.bo_v.ToolTipText, c.tip);
        // Using the bar with the left button turns the sound on.
        EXPECT_EQ(rig.form->transport.Muted(), c.button != kLeft);
        EXPECT_EQ(rig.player.mute, c.button != kLeft ? -1 : 0);
    }
}

// Left and right step 10 s. From 5, a step left seeks -5 and then 0. At 0 nothing is sought and
// the thumb keeps its 7. From 3595 a step right seeks 3605 and then 3598, with the thumb at the
// 400 end. With no length known the thumb stays where it was. Up and down step the volume by 10
// within 0..100, unmute, and move the volume thumb to 70 * volume / 100. Every key restarts
// Timer1.
TEST(Transport, KeysWithThePlayerPaneShown) {
    using namespace tevano;
    struct Case {
        const char* what;
        int key, position, duration, volume;
        std::vector<int> seeks;
        int thumb, volumeAfter;
        std::string times, status;
    };
    const Case cases[] = {
        {"left", kKeyLeft, 30, 3600, 50, {20}, 2, 50, "00:20 / 1:00:00", ""},
        {"left near the start", kKeyLeft, 5, 3600, 50, {-5, 0}, 0, 50, "00:00 / 1:00:00", ""},
        {"left at the start", kKeyLeft, 0, 3600, 50, {}, 7, 50, "", ""},
        // The thumb goes where the time will be by the next tick.
        {"right", kKeyRight, 30, 3600, 50, {40}, 6, 50, "00:40 / 1:00:00", ""},
        {"right near the end", kKeyRight, 3595, 3600, 50, {3605, 3598}, 400, 50, "59:58 / 1:00:00", ""},
        {"right before the length is known", kKeyRight, 30, 0, 50, {40}, 7, 50, "00:40 / 00:00", ""},
        {"up", kKeyUp, 30, 3600, 50, {}, 7, 60, "", "音量：60%"},
        {"up at 95", kKeyUp, 30, 3600, 95, {}, 7, 100, "", "音量：100%"},
        {"up at 100", kKeyUp, 30, 3600, 100, {}, 7, 100, "", "音量：100%"},
        {"down", kKeyDown, 30, 3600, 50, {}, 7, 40, "", "音量：40%"},
        {"down at 0", kKeyDown, 30, 3600, 0, {}, 7, 0, "", "音量：0%"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TransportRig rig;
        rig.player.position = c.position;
        rig.player.duration = c.duration;
        rig.player.volume = c.volume;
        rig.form->transport.gunt1.Left = 7;
        rig.form->status.times.Caption = "";
        rig.form->status.Set("");
        rig.Click(2);  // muted
        rig.form->Timer1.Enabled = false;
        rig.Key(c.key);
        EXPECT_EQ(rig.player.seeks, c.seeks);
        EXPECT_EQ(rig.form->transport.gunt1.Left, c.thumb);
        EXPECT_EQ(rig.player.volume, c.volumeAfter);
        EXPECT_EQ(rig.form->status.times.Caption, c.times);
        EXPECT_EQ(rig.zhun(), c.status);
        EXPECT_TRUE(rig.form->Timer1.Enabled);
        if (c.key == kKeyUp || c.key == kKeyDown) {
            EXPECT_FALSE(rig.form->transport.Muted());
            EXPECT_EQ(rig.form->transport.bo_v.Left, 70 * c.volumeAfter / 100);
            EXPECT_EQ(rig.form->transport.bo_y.Width, rig.form->transport.bo_v.Left);
        } else {
            EXPECT_TRUE(rig.form->transport.Muted());
        }
    }

    // The rig starts playing, so the first space pauses and the second plays.
    TransportRig space;
    space.Key(kKeySpace);
    EXPECT_EQ(space.player.calls, std::vector<std::string>{"Pause"});
    space.Key(kKeySpace);
    EXPECT_EQ(space.player.calls, (std::vector<std::string>{"Pause", "Play"}));
}

// With the player pane hidden, no key reaches the player or changes Timer1, and 65 stands for a
// key that has no binding.
TEST(Transport, KeysWithThePlayerPaneHiddenDoNothing) {
    for (bool timer1 : {false, true}) {
        TransportRig rig;
        rig.form->video.qvod.Visible = false;
        rig.form->Timer1.Enabled = timer1;
        using namespace tevano;
        for (int key : std::vector<int>{kKeySpace, kKeyLeft, kKeyRight, kKeyUp, kKeyDown, 65}) {
            rig.Key(key);
        }
        EXPECT_TRUE(rig.player.calls.empty());
        EXPECT_TRUE(rig.player.seeks.empty());
        EXPECT_EQ(rig.player.volume, 100);
        EXPECT_EQ(rig.form->Timer1.Enabled, timer1);
    }
}

// The text alternates a name and its patterns, and the patterns are split on ';' with empty
// entries skipped. A trailing name with empty pattern text yields no filter, and both an empty
// text and a lone name yield none.
TEST(Transport, FileFilterText) {
    EXPECT_EQ(tevano::ParseFileFilter("A|*.a;;*.b|B|"),
              (std::vector<tevano::FileFilter>{{"A", {"*.a", "*.b"}}}));
    EXPECT_TRUE(tevano::ParseFileFilter("").empty());
    EXPECT_TRUE(tevano::ParseFileFilter("lonely").empty());
}

}  // namespace
