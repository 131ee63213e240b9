#pragma once

namespace tevano {

// Where the player's engine is with the current item.
enum class EnginePhase { Empty, Refused, Stopped, Loading, Loaded };

// What the engine last reported about a loaded item.
struct EngineStatus {
    EnginePhase phase = EnginePhase::Empty;
    bool endReached = false;      // the engine kept the last frame at the end
    bool paused = false;          // paused by the user
    bool pausedForCache = false;  // waiting for data
    bool restarted = false;       // the first picture has been shown
};

// The player control's PlayState (QvodControl::kIdle ...) for that status. An item that is
// loaded but has shown no picture yet is preparing; the end wins over a pause, and a pause by
// the user over waiting for data.
int PlayStateOf(const EngineStatus& status);

}  // namespace tevano
