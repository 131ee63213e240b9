#pragma once

#include <array>

#include "core/form/control.h"

namespace tevano {

// The transport bar's controls: the buttons `bo_but` (0 play/pause, 1 stop, 2 mute, 3 full
// screen, 4 open file, 5 next, 6 previous, 7 right panel) on the foot `bo_foot`, the seek bar
// `gunt` with its played part `huan` and thumb `gunt1`, and the volume bar `yin` with its level
// `bo_y` and thumb `bo_v`. Their handlers are the transport's (playback/transport.h).
class TransportBar {
public:
    // The play button: its tooltip says "暂停" while an item plays (a click pauses) and "播放"
    // otherwise; tooltip and picture are derived from this state.
    bool PlayButtonPlaying() const { return m_playing; }
    void SetPlayButton(bool playing);
    // The mute button: "静音" while the sound is on (a click mutes), "取消静音" while muted.
    bool Muted() const { return m_muted; }
    void SetMuteButton(bool muted);
    // The right-panel button's tooltip follows the panel: "隐藏右侧" while it shows.
    void ShowRightPanelState(bool shown);
    // The seek bar back at the start with nothing played.
    void ResetSeekBar();
    // Lays the bar out in the foot's width; the volume thumb at `volume` (0..100).
    void LayOut(int volume);

    std::array<Control, 8> bo_but;
    Control bo_foot, gunt, gunt1, huan, yin, bo_v, bo_y;

private:
    bool m_playing = false;
    bool m_muted = false;
};

}  // namespace tevano
