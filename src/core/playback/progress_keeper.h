#pragma once

#include "core/lists/play_lists.h"
#include "core/playback/playback_context.h"

namespace tevano {

class BA1;

// Stores `position` (seconds) in the record of the item that plays, in the list it came from:
// the history by its index, the local list by its path. Nothing for no item or no position.
void StoreItemProgress(PlayLists& lists, const PlaybackContext& pc, int position);

// Stores the position as above while the setting "s_jd" is 2 (on pause, and from the keeper).
void KeepProgressNow(BA1& form, int position);

// While the setting "s_jd" is 2, the playing item's position is stored every 30 s of playing,
// besides on pause and at every stop, so that a crash loses less than 30 s of it.
class ProgressKeeper {
public:
    // A tick is the status poll's second; the position it reads may be up to a second old, so
    // storing on every 29th keeps what a crash loses within 30 s.
    static constexpr int kTicksBetweenStores = 29;

    explicit ProgressKeeper(BA1& form) : m_form(form) {}

    // A tick of the status poll while the item plays at `position`.
    void PlayingTick(int position);

private:
    BA1& m_form;
    int m_ticks = 0;
};

}  // namespace tevano
