/*
 * Tests ProgramSettings against a config file written into a temporary folder. A table of [S_q]
 * section bodies is checked against every getter. The same object is then read before and after
 * its file changes, so each getter must read the file anew rather than keep an earlier value. The
 * second test checks the static Usable rule on chosen key/value pairs, and requires every option's
 * firstRun value to pass that rule.
 */
#include "core/settings/program_settings.h"

#include <gtest/gtest.h>

#include "temp_folder.h"

namespace {

using tevano::ProgramSettings;

// Each read goes to the file: what a line says is what the next read returns.
TEST(ProgramSettings, ReadsEachOptionAfreshByItsRule) {
    // One file body with the value each getter should return. Switches take 2 as on and 1 as off,
    // the integers read a leading number, and an engine folder of 0 reads as empty.
    struct Case {
        std::string lines;  // of [S_q]
        bool resolve, play, balloons, kill, remember;
        int close, quit, width;
        std::string engine;
    };
    const Case cases[] = {
        {"", false, false, false, false, false, 0, 0, 0, ""},
        {"s_h=2\r\ns_bo=2\r\ns_pao=2\r\nqvodk=2\r\ns_size=2\r\nts=1\r\nquit=1\r\nh_w=9000\r\n"
         "qvodw=/d/Qvod/\r\n",
         true, true, true, true, true, 1, 1, 9000, "/d/Qvod/"},
        {"s_h=1\r\ns_bo=1\r\ns_pao=1\r\nqvodk=1\r\ns_size=1\r\nqvodw=0\r\n", false, false, false,
         false, false, 0, 0, 0, ""},
        // A leading number counts; the auto-play switch is compared as written.
        {"s_h=2x\r\ns_bo=02\r\nh_w=-15\r\nts=3\r\n", true, false, false, false, false, 3, 0, -15,
         ""},
        // Out of range or no number reads as 0.
        {"h_w=99999999999\r\nquit=abc\r\n", false, false, false, false, false, 0, 0, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lines);
        TempFolder folder;
        // The section header is prefixed here so each case body only lists its keys.
        folder.Write("config.dll", "[S_q]\r\n" + c.lines);
        const ProgramSettings s(folder.File("config.dll"));
        EXPECT_EQ(s.ResolveNextEpisode(), c.resolve);
        EXPECT_EQ(s.PlayNextEpisode(), c.play);
        EXPECT_EQ(s.Balloons(), c.balloons);
        EXPECT_EQ(s.KillEngineAtQuit(), c.kill);
        EXPECT_EQ(s.RememberWindowSize(), c.remember);
        EXPECT_EQ(s.CloseAction(), c.close);
        EXPECT_EQ(s.QuitOnClose(), c.quit);
        EXPECT_EQ(s.StoredWidthTwips(), c.width);
        EXPECT_EQ(s.EngineFolder(), c.engine);
    }
    // The object is made before its file exists, and the later write is still seen, because each
    // getter reads the file when called.
    TempFolder folder;
    const ProgramSettings s(folder.File("config.dll"));
    EXPECT_FALSE(s.Balloons());
    folder.Write("config.dll", "[S_q]\r\ns_pao=2\r\n");
    EXPECT_TRUE(s.Balloons());
}

// Usable accepts ts only as 1 or 2, and s_h only as 1, refusing 0, empty and non-numbers. It
// accepts any integer for h_w, negative included.
TEST(ProgramSettings, RepairRule) {
    struct Case {
        const char* key;
        const char* value;
        bool usable;
    } cases[] = {
        {"ts", "1", true},   {"ts", "2", true},    {"ts", "3", false},  {"ts", "0", false},
        {"s_h", "1", true},  {"s_h", "0", false},  {"s_h", "", false},  {"s_h", "x", false},
        {"h_w", "-5", true}, {"h_w", "14750", true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ProgramSettings::Usable(c.key, c.value), c.usable) << c.key << "=" << c.value;
    }
    // Every option's firstRun default must itself pass the rule it is judged by.
    for (const auto& option : ProgramSettings::Options()) {
        EXPECT_TRUE(ProgramSettings::Usable(option.key, option.firstRun)) << option.key;
    }
}

}  // namespace
