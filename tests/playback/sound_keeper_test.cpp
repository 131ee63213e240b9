// The volume and the mute state kept in the settings file across starts.
#include "core/playback/sound_keeper.h"

#include <gtest/gtest.h>

#include <string>

#include "core/settings/ini_file.h"
#include "form_over_fakes.h"
#include "main_window_rig.h"

namespace {

// Builds a settings file with an [S_q] section ahead of the given [Sound] text, so the tests can
// check that the keeper leaves other sections alone. The player starts at volume 100 and mute 7, a
// value no mute call sets, so a case can tell whether Restore called mute at all.
struct SoundRig : FormOverFakes {
    explicit SoundRig(const std::string& sound)
        : FormOverFakes("[S_q]\r\ns_jd=2\r\n[Sound]\r\n" + sound),
          keeper(*form, &player, folder.File("config.dll")) {
        player.volume = 100;
        player.mute = 7;  // no call yet
    }
    std::string Stored(const char* key) const {
        return tevano::ReadIni(folder.File("config.dll"), "Sound", key, "<none>");
    }
    tevano::SoundKeeper keeper;
};

TEST(SoundKeeper, RestoresWhatWasStoredAndLeavesTheRest) {
    struct Case {
        const char* name;
        std::string sound;
        int volume;
        int muteCall;  // 7: none
        bool muted;
    };
    // A mute call of -1 means muted and 0 means sound on. Values outside the range, or that are
    // not numbers, leave the player as it was and the button unmuted.
    const Case cases[] = {
        {"muted at 40", "Volume=40\r\nMuted=1\r\n", 40, -1, true},
        {"sound on at 0", "Volume=0\r\nMuted=0\r\n", 0, 0, false},
        {"nothing stored", "", 100, 7, false},
        {"beyond the range", "Volume=250\r\nMuted=2\r\n", 100, 7, false},
        {"no numbers", "Volume=loud\r\nMuted=yes\r\n", 100, 7, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SoundRig rig(c.sound);
        rig.keeper.Restore();
        EXPECT_EQ(rig.player.volume, c.volume);
        EXPECT_EQ(rig.player.mute, c.muteCall);
        EXPECT_EQ(rig.form->transport.Muted(), c.muted);
        EXPECT_EQ(rig.form->transport.bo_but[2].ToolTipText, c.muted ? "取消静音" : "静音");
    }
}

TEST(SoundKeeper, TheMuteButtonShowsTheRestoredStateAfterTheLoad) {
    // Restored before the load handler, whose skin load sets the buttons' pictures.
    fake::Rig rig("s_jd=2\r\n[Sound]\r\nVolume=40\r\nMuted=1\r\n");
    tevano::SoundKeeper keeper(*rig.form, &rig.player, (rig.dir / "config.dll").string());
    keeper.Restore();
    // With an 80-pixel track and a 10-pixel thumb, the volume thumb lands at (80 - 10) * 40 / 100
    // = 28 once the load has run.
    rig.form->transport.yin.Width = 80;
    rig.form->transport.bo_v.Width = 10;
    tevano::BA1& f = rig.Load();
    EXPECT_EQ(f.transport.bo_but[2].Picture.source, "but8");
    EXPECT_EQ(f.transport.bo_but[2].ToolTipText, "取消静音");
    EXPECT_EQ(f.transport.bo_v.Left, (f.transport.yin.Width - f.transport.bo_v.Width) * 40 / 100);
}

TEST(SoundKeeper, StoresChangesInItsOwnSectionOnly) {
    SoundRig rig("Volume=40\r\nMuted=1\r\n");
    rig.keeper.Restore();
    rig.player.volume = 70;
    rig.form->transport.SetMuteButton(false);
    rig.keeper.Store();
    EXPECT_EQ(rig.Stored("Volume"), "70");
    EXPECT_EQ(rig.Stored("Muted"), "0");
    // The [S_q] value written by the rig survives Store, so Store rewrites only its own keys.
    EXPECT_EQ(tevano::ReadIni(rig.folder.File("config.dll"), "S_q", "s_jd", ""), "2");

    // What the next start restores.
    SoundRig next("");
    // Copying the stored file into a fresh rig stands for the next start.
    next.folder.Write("config.dll", rig.folder.Read("config.dll"));
    next.keeper.Restore();
    EXPECT_EQ(next.player.volume, 70);
    EXPECT_FALSE(next.form->transport.Muted());
}

}  // namespace
