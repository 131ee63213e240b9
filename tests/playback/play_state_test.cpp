/*
 * Checks how an engine status, alone or with a download swarm's status, maps to the player
 * control's numeric state. Each table row goes through PlayStateOf and the result is compared with
 * the expected state. The first test also passes that state to ItemStillOpening.
 */
#include "core/playback/play_state.h"

#include <gtest/gtest.h>

#include "core/platform/qvod_control.h"
#include "core/web/pane_load_policy.h"

namespace {

using tevano::EnginePhase;
using Q = tevano::QvodControl;

// The engine's status of an item against the state the player control reports, and whether
// the panes' held loads still wait for it.
TEST(PlayState, FromTheEnginesStatus) {
    // Each status is brace-initialized with the phase first, then its flags in declaration order;
    // flags left out take their default. In these rows only Loading and plain Loaded count as
    // still opening.
    struct Case {
        tevano::EngineStatus status;
        int state;
        bool opening;
    } cases[] = {
        {{EnginePhase::Empty}, Q::kIdle, false},
        {{EnginePhase::Refused, true, true, true, true}, Q::kIdle, false},
        {{EnginePhase::Stopped, false, true}, Q::kStopped, false},
        {{EnginePhase::Loading}, Q::kConnecting, true},
        {{EnginePhase::Loaded}, Q::kPreparing, true},
        {{EnginePhase::Loaded, false, false, false, true}, Q::kPlaying, false},
        {{EnginePhase::Loaded, false, false, true, true}, Q::kBuffering, false},
        {{EnginePhase::Loaded, false, true, true, true}, Q::kPaused, false},
        {{EnginePhase::Loaded, true, true, true, false}, Q::kPlayEnded, false},
    };
    for (const Case& c : cases) {
        const int state = tevano::PlayStateOf(c.status);
        // The phase is streamed as an int so that a failing row names its case.
        EXPECT_EQ(state, c.state) << static_cast<int>(c.status.phase);
        EXPECT_EQ(tevano::ItemStillOpening(state), c.opening) << state;
    }
}

// A peer-to-peer item: the download engine's word comes first while the item opens or plays.
TEST(PlayState, OfAPeerToPeerItem) {
    // While the swarm's first flag is set, Loading and Loaded both give kReconnecting. With it
    // clear, Loading gives kDownloadingSeed if the second flag is set or the swarm state is not
    // "downloading", and kConnecting otherwise. Refused and Stopped ignore the swarm.
    const struct {
        EnginePhase phase;
        tevano::SwarmStatus swarm;
        int state;
    } cases[] = {
        {EnginePhase::Loading, {true, true, "waiting"}, Q::kReconnecting},
        {EnginePhase::Loaded, {true, false, "downloading"}, Q::kReconnecting},
        {EnginePhase::Loading, {false, true, "downloading"}, Q::kDownloadingSeed},
        {EnginePhase::Loading, {false, false, ""}, Q::kDownloadingSeed},
        {EnginePhase::Loading, {false, false, "waiting"}, Q::kDownloadingSeed},
        {EnginePhase::Loading, {false, false, "downloading"}, Q::kConnecting},
        {EnginePhase::Loaded, {false, false, "waiting"}, Q::kPlaying},
        {EnginePhase::Refused, {true, true, ""}, Q::kIdle},
        {EnginePhase::Stopped, {true, false, ""}, Q::kStopped},
    };
    for (const auto& c : cases) {
        // Every row uses the flags of the kPlaying row of the first test, so any other result
        // comes from the phase or the swarm.
        const tevano::EngineStatus status{c.phase, false, false, false, true};
        EXPECT_EQ(tevano::PlayStateOf(status, c.swarm), c.state)
            << static_cast<int>(c.phase) << " " << c.swarm.state;
    }
}

}  // namespace
