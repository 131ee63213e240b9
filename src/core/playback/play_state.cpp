/*
 * Maps what the player's engine and, for peer-to-peer items, the download engine report to the
 * player control's PlayState codes. The two-argument form looks at the swarm only while the item
 * is loading or loaded, and otherwise falls back to the one-argument form.
 */
#include "core/playback/play_state.h"

#include "core/platform/qvod_control.h"

namespace tevano {

int PlayStateOf(const EngineStatus& s, const SwarmStatus& swarm) {
    if (s.phase == EnginePhase::Loading || s.phase == EnginePhase::Loaded) {
        // A lost download engine outranks every other state while the item loads or plays.
        if (swarm.engineLost) return QvodControl::kReconnecting;
        const bool noMetadata = swarm.state.empty() || swarm.state == "waiting";
        // A stream not yet handed over means seed fetching in either phase. Missing metadata
        // counts only while loading, so a loaded item in "waiting" falls through to its normal
        // loaded state.
        if (swarm.streamOpening || (s.phase == EnginePhase::Loading && noMetadata)) {
            return QvodControl::kDownloadingSeed;
        }
    }
    return PlayStateOf(s);
}

int PlayStateOf(const EngineStatus& s) {
    switch (s.phase) {
        case EnginePhase::Empty:
        case EnginePhase::Refused:
            return QvodControl::kIdle;
        case EnginePhase::Stopped:
            return QvodControl::kStopped;
        case EnginePhase::Loading:
            return QvodControl::kConnecting;
        case EnginePhase::Loaded:
            if (s.endReached) return QvodControl::kPlayEnded;
            if (s.paused) return QvodControl::kPaused;
            if (s.pausedForCache) return QvodControl::kBuffering;
            if (!s.restarted) return QvodControl::kPreparing;
            return QvodControl::kPlaying;
    }
    return QvodControl::kIdle;
}

}  // namespace tevano
