#pragma once

#include <string>

#include "mainwindow/ba1.h"
#include "platform/qvod_control.h"
#include "platform/transfer_control.h"

namespace tevano {

// The episode after (or before) the current one of a series: its resolution through the
// service, the end-of-item handler (Timer2) and the retry of a failed request (Timer4).
class NextEpisode {
public:
    // The pointers may be null: the steps that need them are then skipped.
    NextEpisode(BA1& form, QvodControl* player, TransferControl* inet);

    // Resolves the next episode into NextEpisodeLink and NextEpisodeUrl.
    void FetchNextEpisode();
    // Plays the previous episode (direction 1) or the next one (any other value) at once.
    void StepEpisode(int direction);
    // The transport buttons "下一个" (5) and "上一个" (6).
    void StepButton_Click(int index);
    // The one-shot end timer's tick.
    void Timer2_Timer();
    // The retry timer's tick: the request is repeated on the second tick.
    void Timer4_Timer();

private:
    // The service's reply for index + step of the current episode; "" when the key names no
    // episode or its index is no number.
    std::string RequestEpisode(int step, std::string* nextIndex);

    BA1& m_form;
    QvodControl* m_player;
    TransferControl* m_inet;
};

}  // namespace tevano
