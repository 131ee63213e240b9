// The playing item's progress kept in its list while it plays: every 30 s and on pause, while
// the setting asks for it.
#include "core/playback/progress_keeper.h"

#include <gtest/gtest.h>

#include <string>

#include "core/playback/transport.h"
#include "monitor_rig.h"

namespace {

using tevano::ControlEventKind;
using tevano::QvodControl;

// The local entry, the player's url and the item key all use this path, so all three name the same
// item.
constexpr const char* kPath = "/films/clip.webm";

// A local file and a history item, each listed as the app lists it when it starts; the local
// file plays.
struct ProgressRig : MonitorRig {
    explicit ProgressRig(const std::string& settings) : MonitorRig(settings) {
        // The trailing 0 is the stored position; the expected records show it replaced by the
        // player's position while the other fields are kept.
        form->Lists().AddLocalEntry("clip.webm", kPath, 0);
        form->Lists().AddHistoryEntry(7, "Film", "Ep 1", "qvod", "http://x/1.webm", 1, 0, 0);
        player.url = kPath;
        // List 2 with the path as key points the control at the local entry; one case switches to
        // list 1 and key 7 for the history entry.
        pc().ItemList = 2;
        pc().ItemKey = kPath;
        pc().ResumeDone = 1;
        transport = std::make_unique<tevano::Transport>(*form, &player, nullptr);
    }
    // Each list is read back whole from its file in the rig's folder, so a test compares the full
    // stored text before and after.
    std::string Local() const { return folder.Read("date_f.dat"); }
    std::string History() const { return folder.Read("date.dat"); }
    void Ticks(int n) {
        for (int i = 0; i < n; ++i) Tick();
    }
    std::unique_ptr<tevano::Transport> transport;
};

TEST(ProgressKeeper, StoredEveryThirtySecondsOfPlayingWhileTheSettingAsks) {
    struct Case {
        const char* name;
        std::string settings;
        int list;  // 1 history, 2 local
        bool stored;
    };
    const Case cases[] = {
        {"local file", "s_jd=2\r\n", 2, true},
        {"history item", "s_jd=2\r\n", 1, true},
        {"setting off", "s_jd=1\r\n", 2, false},
        {"setting missing", "", 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh rig is built for each case, so files and tick counts never carry over from one
        // case to the next.
        ProgressRig rig(c.settings);
        if (c.list == 1) {
            rig.pc().ItemList = 1;
            rig.pc().ItemKey = "7";
        }
        const std::string local = rig.Local();
        const std::string history = rig.History();
        rig.player.position = 95;
        // This is one tick short of an interval, so both files must be unchanged; a store on an
        // early tick would fail here.
        rig.Ticks(tevano::ProgressKeeper::kTicksBetweenStores - 1);
        EXPECT_EQ(rig.Local(), local);
        EXPECT_EQ(rig.History(), history);
        // The full interval writes 95 into the item's own list only; the other list stays as it
        // was.
        rig.Tick();
        if (!c.stored) {
            EXPECT_EQ(rig.Local(), local);
            EXPECT_EQ(rig.History(), history);
            continue;
        }
        // The record keeps its fields; only its position changes, written as a stop writes it.
        if (c.list == 2) {
            EXPECT_EQ(rig.Local(), "clip.webm|/films/clip.webm|95\r\n");
            EXPECT_EQ(rig.History(), history);
        } else {
            EXPECT_EQ(rig.History(), "7|Film|Ep 1|qvod|http://x/1.webm|1|0|95\r\n");
            EXPECT_EQ(rig.Local(), local);
        }
        // The next store comes as many ticks later.
        rig.player.position = 124;
        // Another full interval of ticks writes the new position 124.
        rig.Ticks(tevano::ProgressKeeper::kTicksBetweenStores - 1);
        rig.Tick();
        EXPECT_NE((c.list == 2 ? rig.Local() : rig.History()).find("|124\r\n"), std::string::npos);
    }
}

TEST(ProgressKeeper, OnlyPlayingTicksCount) {
    ProgressRig rig("s_jd=2\r\n");
    const std::string local = rig.Local();
    rig.player.position = 95;
    // A full interval each of paused, buffering and stopped ticks must leave the file alone.
    for (int state : {QvodControl::kPaused, QvodControl::kBuffering, QvodControl::kStopped}) {
        rig.player.state = state;
        rig.Ticks(tevano::ProgressKeeper::kTicksBetweenStores);
    }
    EXPECT_EQ(rig.Local(), local);
}

TEST(ProgressKeeper, PauseStoresThePositionWhileTheSettingAsks) {
    for (const std::string setting : {"2", "1"}) {
        SCOPED_TRACE(setting);
        ProgressRig rig("s_jd=" + setting + "\r\n");
        // The button is set to its playing face first; the click on bo_but0 then leaves the player
        // kPaused.
        rig.form->transport.SetPlayButton(true);
        rig.player.position = 61;
        const std::string local = rig.Local();
        rig.form->Raise("bo_but0", {ControlEventKind::Click});
        EXPECT_EQ(rig.player.state, QvodControl::kPaused);
        if (setting == "2") {
            // With s_jd=2 the pause writes 61 at once, without waiting for any tick.
            EXPECT_EQ(rig.Local(), "clip.webm|/films/clip.webm|61\r\n");
        } else {
            EXPECT_EQ(rig.Local(), local);
        }
    }
}

TEST(ProgressKeeper, NothingStoredWithoutAnItemOrAPosition) {
    ProgressRig rig("s_jd=2\r\n");
    const std::string local = rig.Local();
    // Key "0" stores nothing even with a position. After that, the real key with position 0 stores
    // nothing either.
    rig.pc().ItemKey = "0";
    rig.player.position = 95;
    rig.Ticks(tevano::ProgressKeeper::kTicksBetweenStores);
    rig.pc().ItemKey = kPath;
    rig.player.position = 0;
    rig.Ticks(tevano::ProgressKeeper::kTicksBetweenStores);
    EXPECT_EQ(rig.Local(), local);
}

}  // namespace
