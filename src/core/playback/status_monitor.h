#pragma once

#include "core/mainwindow/ba1.h"
#include "core/platform/qvod_control.h"
#include "core/platform/transfer_control.h"
#include "core/playback/next_episode.h"
#include "core/playback/progress_keeper.h"

namespace tevano {

// The once-a-second poll of the player control (Timer1): status label, play button, times,
// seek and buffered bars, the cover over the video, resume and the next-episode triggers. It
// gives the form's Timer1, Timer2 and Timer4 their handlers for as long as it lives.
class StatusMonitor {
public:
    // The pointers may be null: without a player every tick shows the idle state.
    StatusMonitor(BA1& form, QvodControl* player, TransferControl* inet);
    ~StatusMonitor();
    StatusMonitor(const StatusMonitor&) = delete;
    StatusMonitor& operator=(const StatusMonitor&) = delete;

    void Timer1_Timer();
    NextEpisode& Episodes() { return m_next; }

private:
    void ShowIdle();
    // The status text of a state other than playing; false leaves the label as it is.
    bool StatusOf(int state, int rate, std::string& text) const;
    bool BalloonsWanted() const;

    BA1& m_form;
    QvodControl* m_player;
    NextEpisode m_next;
    ProgressKeeper m_progress;
};

}  // namespace tevano
