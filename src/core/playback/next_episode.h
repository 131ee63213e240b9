#pragma once

#include <functional>
#include <string>

#include "core/mainwindow/ba1.h"
#include "core/platform/qvod_control.h"
#include "core/platform/transfer_control.h"
#include "core/web/pending_request.h"

namespace tevano {

// The episode after (or before) the current one of a series: its resolution through the
// service, the end-of-item handler (Timer2) and the retry of a failed request (Timer4).
class NextEpisode {
public:
    // The pointers may be null: the steps that need them are then skipped.
    NextEpisode(BA1& form, QvodControl* player, TransferControl* inet);

    // Resolves the next episode into NextEpisodeLink and NextEpisodeUrl when the reply arrives,
    // then runs `then`. While a request waits, a second one is not started.
    void FetchNextEpisode(std::function<void()> then = {});
    bool FetchWaiting() const { return m_fetch.Waiting(); }
    // Plays the previous episode (direction 1) or the next one (any other value) once the
    // service has answered, then runs `then`.
    void StepEpisode(int direction, std::function<void()> then = {});
    bool StepWaiting() const { return m_step.Waiting(); }
    // Drops the requests still waiting: a new item has started or the program quits.
    void CancelRequests();
    // The transport buttons "下一个" (5) and "上一个" (6).
    void StepButton_Click(int index);
    // The one-shot end timer's tick.
    void Timer2_Timer();
    // The retry timer's tick: the request is repeated on the second tick.
    void Timer4_Timer();

private:
    // Asks the service for index + step of the current episode in `slot`; when the key's index
    // is no number nothing is asked and the reply is "" at once.
    // `current` is false when another item started while the request waited.
    void RequestEpisode(
        PendingRequest& slot, int step,
        std::function<void(bool current, const std::string& reply, const std::string& index)>
            then);
    void ApplyNextEpisodeReply(const std::string& reply, const std::string& nextIndex);

    BA1& m_form;
    QvodControl* m_player;
    PendingRequest m_fetch;
    PendingRequest m_step;
};

}  // namespace tevano
