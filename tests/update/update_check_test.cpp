/*
 * Tests the update check, the manifest parser and the manual check through CheckRig, a loaded fake
 * main window with an update check, promotions and a fake transfer. A Timer5 tick makes the
 * check's only request, and the transfer's answer is a manifest that ParseManifest splits on
 * "====". Its elements set the exit popup flag, Timer8, the two ad states and the latest version.
 * A newer version asks a Yes/No question; Yes starts update.exe from the program folder or opens
 * its address, then unloads. shengji then repeats the question from the stored manifest without
 * any request.
 */
#include "core/update/update_check.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/promo/promotions.h"
#include "core/update/manifest.h"
#include "main_window_rig.h"

namespace {

using tevano::MessageBox;

// The text shown when no newer version is known.
const std::string kLatest = "你现在使用的是最新版本，无需升级！";

std::string Question(const std::string& version) {
    return "检测到最新版本 " + version + " ,你需要现在升级吗？";
}

// A loaded main window with its update check, its promotions and the service's transfer.
struct CheckRig : fake::Rig {
    FakeTransfer inet;
    FakePopupWindows popups;
    // Held by pointer so that promotions and the check are built only after Load has set up the
    // form.
    std::unique_ptr<tevano::Promotions> promotions;
    std::unique_ptr<tevano::UpdateCheck> check;

    CheckRig() {
        // No by default, so an asked question does not quit unless a test says Yes.
        messages.answer = MessageBox::Answer::No;
        Load();
        promotions = std::make_unique<tevano::Promotions>(*form, &popups);
        check = std::make_unique<tevano::UpdateCheck>(*form, &inet);
    }
    // The timer's tick, and the service's answer to the request it made.
    void Check(const std::string& body) {
        form->Timer5.Tick();
        // Answer is false when no request is waiting, as after a quit that cancelled the transfer.
        ASSERT_TRUE(inet.Answer(body));
    }
    std::vector<std::string> Texts() const {
        std::vector<std::string> texts;
        for (const auto& s : messages.shown) texts.push_back(s.text);
        return texts;
    }
};

TEST(Manifest, SplitsOnTheSeparatorOnly) {
    // Empty text, no separator and "===" all fail. In the valid case, "=====" splits after its
    // first four signs (leaving "=c"), and the trailing "========" gives two empty elements.
    // Element is nullopt past the end.
    EXPECT_FALSE(tevano::ParseManifest(""));
    EXPECT_FALSE(tevano::ParseManifest("1.0"));
    EXPECT_FALSE(tevano::ParseManifest("1===1"));
    const auto m = tevano::ParseManifest("a\r\n====b=====c========");
    ASSERT_TRUE(m);
    EXPECT_EQ(m->elements, (std::vector<std::string>{"a\r\n", "b", "=c", "", ""}));
    EXPECT_EQ(m->Element(4), "");
    EXPECT_EQ(m->Element(5), std::nullopt);
}

TEST(UpdateCheck, RunsOnceAndAsksTheManifest) {
    CheckRig rig;
    // Timer5 is on after Load and turns itself off on its first tick, so the check runs once.
    EXPECT_TRUE(rig.form->Timer5.Enabled);
    rig.form->Timer5.Tick();
    EXPECT_FALSE(rig.form->Timer5.Enabled);
    EXPECT_EQ(rig.inet.requests,
              std::vector<std::string>{rig.form->Addresses().BaseUrl + "lib/wen.txt"});
}

// What one manifest does, answered No unless the case says Yes.
TEST(UpdateCheck, ManifestTable) {
    struct Case {
        const char* name;
        std::string body;
        bool yes;
        // nullopt when no question should be shown.
        std::optional<std::string> asked;  // the version in the question, if one is asked
        bool popupTimer;
        std::string exitFlag;
        std::string latest;
        int playerAd;
        int banner;
    };
    // By position: the first element is the exit flag, kept as text ("1\r\n"). The second turns
    // Timer8 on for "1" or " 1", but not "2" or "1\r\n". The third gives PlayerAdState 1 ("01",
    // "1.0"). The fourth gives BannerAdState 2 ("1 "), while "x" gives 0. The fifth is the version
    // with CR and LF removed: "", "0" and "0.0" ask nothing, and other text differing from "1.0",
    // such as "1.00" or "beta", asks.
    const Case cases[] = {
        {"all off, same version", "0====0====0====0====1.0", false, {}, false, "0", "1.0", 0, 0},
        {"newer, declined", "1====1====0====0====2.0", false, "2.0", true, "1", "2.0", 0, 0},
        {"version 0", "0====1====0====0====0", false, {}, true, "0", "0", 0, 0},
        {"version 0.0", "0====1====0====0====0.0", false, {}, true, "0", "0.0", 0, 0},
        {"empty version", "0====1====1====1====", false, {}, true, "0", "", 1, 2},
        {"no version", "1====1", false, {}, true, "1", "", 0, 0},
        {"only a separator", "====", false, {}, false, "", "", 0, 0},
        {"blank and leading zero", "0==== 1====01====1 ====1.0", false, {}, true, "0", "1.0", 1, 2},
        {"two and one point zero", "0====2====1.0====x====1.0", false, {}, false, "0", "1.0", 1, 0},
        {"a text is newer", "0====0====0====0====beta", false, "beta", false, "0", "beta", 0, 0},
        {"compared as text", "0====0====0====0====1.00", false, "1.00", false, "0", "1.00", 0, 0},
        {"CR LF after the version",
         "0====0====0====0====1.0\r\n",
         false,
         {},
         false,
         "0",
         "1.0",
         0,
         0},
        {"LF after the version", "0====0====0====0====1.0\n", false, {}, false, "0", "1.0", 0, 0},
        {"line breaks inside the version", "0====0====0====0====2.\r\n0\r\n", false, "2.0", false,
         "0", "2.0", 0, 0},
        {"line breaks in the switches",
         "1\r\n====1\r\n====\r\n1====1\n====1.0",
         false,
         {},
         false,
         "1\r\n",
         "1.0",
         0,
         0},
        {"no separator", "1.0", false, {}, false, "0", "", 0, 0},
        {"failed request", "", false, {}, false, "0", "", 0, 0},
        {"newer, accepted", "1====1====0====0====2.0", true, "2.0", false, "0", "2.0", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CheckRig rig;
        rig.messages.answer = c.yes ? MessageBox::Answer::Yes : MessageBox::Answer::No;
        rig.Check(c.body);
        if (c.asked) {
            ASSERT_EQ(rig.Texts(), std::vector<std::string>{Question(*c.asked)});
            EXPECT_EQ(rig.messages.shown[0].title, "Tevano提示：");
            EXPECT_EQ(rig.messages.shown[0].buttons, MessageBox::Buttons::YesNo);
        } else {
            EXPECT_TRUE(rig.messages.shown.empty());
        }
        EXPECT_EQ(rig.form->Timer8.Enabled, c.popupTimer);
        EXPECT_EQ(rig.form->ExitPopupFlag, c.exitFlag);
        EXPECT_EQ(rig.form->LatestVersion, c.latest);
        EXPECT_EQ(rig.form->PlayerAdState, c.playerAd);
        EXPECT_EQ(rig.form->BannerAdState, c.banner);
        // Only an accepted update unloads the form.
        EXPECT_EQ(rig.unloads, c.yes ? 1 : 0);
    }
}

TEST(UpdateCheck, AcceptedUpdateQuitsWithoutTheRecommendationWindow) {
    CheckRig rig;
    rig.messages.answer = MessageBox::Answer::Yes;
    // The rig's folder has no update.exe, so the updater's address is opened instead. Neither the
    // tray balloon nor the recommendation window is shown, and ba4 is unloaded.
    rig.Check("1====1====0====0====2.0");
    // No updater in the program's folder: its address goes to the desktop's handler.
    EXPECT_TRUE(rig.launcher.started.empty());
    EXPECT_EQ(rig.launcher.opened,
              std::vector<std::string>{rig.form->Addresses().BaseUrl + "update/update.exe"});
    EXPECT_EQ(rig.unloads, 1);
    EXPECT_FALSE(rig.tray.shown);
    EXPECT_EQ(rig.popups.log, std::vector<std::string>{"unload ba4"});
}

TEST(UpdateCheck, DeclinedUpdateLeavesTheRecommendationWindowForTheQuit) {
    CheckRig rig;
    rig.Check("1====1====0====0====2.0");
    // After a decline, Timer8's tick shows adsb and the quit through ttt_v shows ba4.
    rig.form->Timer8.Tick();
    rig.form->ttt_v();
    EXPECT_EQ(rig.popups.log, (std::vector<std::string>{"show adsb", "show ba4"}));
}

TEST(UpdateCheck, StartsTheUpdaterInTheProgramFolder) {
    CheckRig rig;
    // Only a file named update.exe has to exist; it is started minimized and no address is opened.
    std::ofstream(rig.dir / "update.exe") << "#!/bin/sh\n";
    rig.messages.answer = MessageBox::Answer::Yes;
    rig.Check("0====0====0====0====2.0");
    EXPECT_EQ(rig.launcher.started, std::vector<std::string>{(rig.dir / "update.exe").string()});
    EXPECT_TRUE(rig.launcher.minimized);
    EXPECT_TRUE(rig.launcher.opened.empty());
    EXPECT_EQ(rig.unloads, 1);
}

TEST(UpdateCheck, QuitsEvenWhenTheUpdaterCannotStart) {
    CheckRig rig;
    std::ofstream(rig.dir / "update.exe") << "";
    // The fake launcher reports a failed start; the form unloads all the same.
    rig.launcher.starts = false;
    rig.messages.answer = MessageBox::Answer::Yes;
    rig.Check("0====0====0====0====2.0");
    EXPECT_EQ(rig.launcher.started.size(), 1u);
    EXPECT_EQ(rig.unloads, 1);
}

TEST(UpdateCheck, AQuitBeforeTheReplyDropsIt) {
    CheckRig rig;
    // Connects the form's cancel hook to the fake so that the quit drops the waiting request.
    // Answer then returns false and no box shows.
    rig.form->CancelTransfer = [&] { rig.inet.CancelAll(); };
    rig.form->Timer5.Tick();
    rig.form->ttt_v();
    EXPECT_FALSE(rig.inet.Answer("1====1====1====1====2.0"));
    EXPECT_TRUE(rig.messages.shown.empty());
}

TEST(Shengji, BeforeAnyManifestReportsTheLatestVersion) {
    CheckRig rig;
    // With no manifest yet, the plain "latest" box with an OK button shows and no request is made.
    rig.form->shengji();
    ASSERT_EQ(rig.Texts(), std::vector<std::string>{kLatest});
    EXPECT_EQ(rig.messages.shown[0].title, "提示：");
    EXPECT_EQ(rig.messages.shown[0].buttons, MessageBox::Buttons::Ok);
    EXPECT_TRUE(rig.inet.requests.empty()) << "the manual check asks the service nothing";
}

TEST(Shengji, AfterACheckAsksAgain) {
    struct Case {
        const char* name;
        std::string body;
        std::string shown;
    };
    const Case cases[] = {
        {"same version", "0====0====0====0====1.0", kLatest},
        {"version 0", "0====0====0====0====0", kLatest},
        {"newer", "0====0====0====0====3.1\r\n", Question("3.1")},
        {"no manifest", "1.0", kLatest},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CheckRig rig;
        rig.Check(c.body);
        // Clears the check's own box so that only the manual check's box is compared. "3.1\r\n" is
        // asked as "3.1", and a body that is not a manifest leaves the "latest" answer.
        rig.messages.shown.clear();
        rig.form->shengji();
        EXPECT_EQ(rig.Texts(), std::vector<std::string>{c.shown});
        EXPECT_EQ(rig.unloads, 0);
    }
}

TEST(Shengji, AcceptedKeepsTheExitFlag) {
    CheckRig rig;
    // The manifest sets the exit flag to "1". Accepting through shengji keeps it and shows ba4,
    // where the timer path sets "0" and unloads ba4.
    rig.Check("1====0====0====0====2.0");
    rig.messages.answer = MessageBox::Answer::Yes;
    rig.form->shengji();
    EXPECT_EQ(rig.launcher.opened.size(), 1u);
    EXPECT_EQ(rig.unloads, 1);
    EXPECT_EQ(rig.form->ExitPopupFlag, "1");
    EXPECT_EQ(rig.popups.log, std::vector<std::string>{"show ba4"});
}

}  // namespace
