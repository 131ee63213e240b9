/*
 * Keeps the play and mute states with their tooltips and pictures, and lays out the footer's
 * buttons: right-hand ones right to left from its edge, then the volume slider, then left-hand
 * ones left to right.
 */
#include "core/mainwindow/transport_bar.h"

namespace tevano {

void TransportBar::SetPlayButton(bool playing) {
    m_playing = playing;
    bo_but[0].ToolTipText = playing ? "暂停" : "播放";
    bo_but[0].Picture = {playing ? "but1" : "but2", 0, 0, 0, 0, true};
}

void TransportBar::SetMuteButton(bool muted) {
    m_muted = muted;
    bo_but[2].ToolTipText = muted ? "取消静音" : "静音";
    bo_but[2].Picture = {muted ? "but8" : "but7", 0, 0, 0, 0, true};
}

void TransportBar::ShowRightPanelState(bool shown) {
    bo_but[7].ToolTipText = shown ? "隐藏右侧" : "展开右侧";
}

void TransportBar::ResetSeekBar() {
    // Parking `huan` at −30 with no width takes the seek bar's progress off view.
    huan.Left = -30;
    huan.Width = 0;
    gunt1.Left = 0;
}

void TransportBar::LayOut(int volume) {
    bo_but[7].Move(bo_foot.Width - 32, 3);
    bo_but[4].Move(bo_but[7].Left - 26, 3);
    bo_but[3].Move(bo_but[4].Left - 26, 3);
    yin.Move(bo_but[3].Left - yin.Width - 10, 11);
    // The knob's position is proportional to the volume. With `yin` 60 wide, `bo_v` 10 wide and a
    // volume of 50, the knob sits at 25, and the filled bar `bo_y` is 25 wide.
    bo_v.Move((yin.Width - bo_v.Width) * volume / 100, 0);
    bo_y.Move(0, 4, bo_v.Left, 2);
    bo_but[2].Move(yin.Left - 26, 3);
    bo_but[1].Move(12, 3);
    bo_but[6].Move(bo_but[1].Left + 28, 3);
    bo_but[0].Move(bo_but[1].Left + 55, 1);
    bo_but[5].Move(bo_but[0].Left + 55, 3);
    huan.Move(0, 0);
}

}  // namespace tevano
