#pragma once

#include <string>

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

// What is known of a peer-to-peer item from the download engine.
struct SwarmStatus {
    bool engineLost = false;     // the engine did not answer
    bool streamOpening = false;  // its stream is not handed to the player's engine yet
    std::string state;           // the engine's word for it ("waiting", ...); "" before any
};

// The player control's PlayState (QvodControl::kIdle ...) for that status. An item that is
// loaded but has shown no picture yet is preparing; the end wins over a pause, and a pause by
// the user over waiting for data.
int PlayStateOf(const EngineStatus& status);
// The same for a peer-to-peer item: while it opens or plays, it is reconnecting as long as the
// download engine is gone, and fetching its seed until its stream is handed over or, while it
// loads, until the engine has its metadata.
int PlayStateOf(const EngineStatus& status, const SwarmStatus& swarm);

}  // namespace tevano
