/*
 * Writes the playing item's position back to the list it came from. This happens on demand, or
 * every kTicksBetweenStores playing ticks through ProgressKeeper, and each time only while the
 * keep-progress setting is on.
 */
#include "core/playback/progress_keeper.h"

#include "core/settings/program_settings.h"
#include "core/mainwindow/ba1.h"

namespace tevano {

void StoreItemProgress(PlayLists& lists, const PlaybackContext& pc, int position) {
    // "0" is the no-item key of PlaybackContext; an ItemList other than 1 or 2 stores nothing
    // either.
    if (pc.ItemKey == "0" || position <= 0) return;
    if (pc.ItemList == 1) {
        lists.SaveHistoryPosition(ProgramSettings::ToNumber(pc.ItemKey), position);
    } else if (pc.ItemList == 2) {
        lists.SaveLocalPosition(pc.ItemKey, position);
    }
}

void KeepProgressNow(BA1& form, int position) {
    // Read afresh: the settings dialog may have changed it.
    if (form.Settings().KeepProgress()) StoreItemProgress(form.Lists(), form.playback, position);
}

void ProgressKeeper::PlayingTick(int position) {
    // The counter runs 1..29, and the 29th tick resets it and stores, so stores fall 29 ticks
    // apart.
    if (++m_ticks < kTicksBetweenStores) return;
    m_ticks = 0;
    KeepProgressNow(m_form, position);
}

}  // namespace tevano
