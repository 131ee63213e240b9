/*
 * Tests the promotion code against a fake main window (fake::Rig) and fake popup windows and
 * panes. ApplyPromotionFlags takes four optional manifest elements: element 0 is stored as the
 * exit-popup flag, element 2 drives the player ad slot, and element 3 drives the banner.
 * StartCornerPopupDelay reads element 1, and the adsb and ba4 popup forms share the PopupForm
 * layout. Most cases build a fresh rig and call Load before touching BA1, so no state carries from
 * one case to the next.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/promo/adsb.h"
#include "core/promo/ba4.h"
#include "core/promo/banner_slot.h"
#include "core/promo/manifest_number.h"
#include "core/promo/player_ad_slot.h"
#include "core/promo/promotion_flags.h"
#include "core/promo/promotions.h"
#include "main_window_rig.h"

namespace {

using tevano::PromotionFlags;

// EqualsOne accepts any numeric spelling of one with leading blanks, trailing spaces, a plus sign,
// a decimal point or an exponent. It rejects a trailing CR LF, hex, "inf", -1 and a missing
// element, so "1 " counts but "1\r\n" does not.
TEST(ManifestNumber, EqualsOne) {
    struct Case {
        std::optional<std::string> element;
        bool one;
    };
    const Case cases[] = {
        {"1", true},    {" 1", true},   {"01", true},   {"1 ", true},  {"\t1", true},
        {"1.0", true},  {"+1", true},   {"1e0", true},  {"0", false},  {"2", false},
        {"", false},    {" ", false},   {"one", false}, {"1x", false}, {"1\r\n", false},
        {"0x1", false}, {"inf", false}, {"1 1", false}, {"-1", false}, {std::nullopt, false},
    };
    for (const Case& c : cases) {
        // Missing elements are labelled "<missing>" so a failure names its case.
        SCOPED_TRACE(c.element.value_or("<missing>"));
        EXPECT_EQ(tevano::EqualsOne(c.element), c.one);
    }
}

// Element 2 against the slot's state before it, then a pause: the ad page shows only when the
// slot ended up enabled.
TEST(PromotionFlags, PlayerAdSlotTable) {
    struct Case {
        std::optional<std::string> element2;
        int before;
        int after;
    };
    // A "1" only raises state 0 to 1, and it leaves 2 at 2. A "0", an empty or a missing element
    // never lowers a state, so 1 stays 1 under "0".
    const Case cases[] = {
        {"1", 0, 1}, {"1", 1, 1}, {"1", 2, 2},          {"0", 0, 0},
        {"0", 1, 1}, {"", 0, 0},  {std::nullopt, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.element2.value_or("<missing>") + " from " + std::to_string(c.before));
        fake::Rig rig;
        tevano::BA1& f = rig.Load();
        f.PlayerAdState = c.before;
        tevano::ApplyPromotionFlags(f, {"0", "0", c.element2, "0"});
        EXPECT_EQ(f.PlayerAdState, c.after);
        // Visible is cleared first so the check below sees only what UpdatePlayerAdSlot decides
        // while paused.
        f.video.ad_huan.Visible = false;
        tevano::UpdatePlayerAdSlot(f, &rig.player, tevano::QvodControl::kPaused);
        // Only state 1 shows the page; state 2 stays hidden even after a "1".
        EXPECT_EQ(f.video.ad_huan.Visible, c.after == 1);
    }
}

// Element 3 against the banner's state, then its pane's events.
TEST(PromotionFlags, BannerTable) {
    struct Case {
        std::optional<std::string> element3;
        int before;
        bool visibleBefore;
        int after;
        bool shown;
    };
    // A "1" takes state 0 to 2 and shows the banner, and keeps 2 shown. State 1 stays 1 and hidden
    // even under "1". A "0" or a missing element hides a visible banner but keeps its state. " 01"
    // counts as one, as in the EqualsOne table.
    const Case cases[] = {
        {"1", 0, false, 2, true},   {"1", 2, true, 2, true},   {"1", 1, true, 1, false},
        {"0", 2, true, 2, false},   {"0", 0, false, 0, false}, {std::nullopt, 2, true, 2, false},
        {" 01", 0, false, 2, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.element3.value_or("<missing>") + " from " + std::to_string(c.before));
        fake::Rig rig;
        tevano::BA1& f = rig.Load();
        f.SetFormSize(20000, 9000);  // room for the banner beside the title
        f.BannerAdState = c.before;
        f.video.BAD.Visible = c.visibleBefore;
        tevano::ApplyPromotionFlags(f, {"0", "0", "0", c.element3});
        EXPECT_EQ(f.BannerAdState, c.after);
        EXPECT_EQ(f.video.BAD.Visible, c.shown);
    }
}

TEST(PromotionFlags, BannerPaneEvents) {
    struct Case {
        int state;
        bool fails;
        int after;
        bool shown;
    };
    // A finished load hides the banner only once it failed; a failure hides it at once.
    const Case cases[] = {{2, false, 2, true},
                          {0, false, 0, true},
                          {1, false, 1, false},
                          {2, true, 1, false},
                          {0, true, 1, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.state) + (c.fails ? " fails" : " loads"));
        fake::Rig rig;
        tevano::BA1& f = rig.Load();
        f.BannerAdState = c.state;
        // Every case starts visible, so a false result means the handler hid the banner.
        f.video.BAD.Visible = true;
        if (c.fails) {
            // A navigation error moves state 2 or 0 to 1, the same state the load-complete case
            // leaves hidden.
            tevano::Web8_NavigateError(f);
        } else {
            tevano::Web8_DownloadComplete(f);
        }
        EXPECT_EQ(f.BannerAdState, c.after);
        EXPECT_EQ(f.video.BAD.Visible, c.shown);
    }
}

TEST(PromotionFlags, ExitFlagIsTakenAsWrittenAndKeptWhenMissing) {
    fake::Rig rig;
    tevano::BA1& f = rig.Load();
    // The exit flag is kept untrimmed, unlike the other elements, which go through EqualsOne.
    tevano::ApplyPromotionFlags(f, {" 1", "0", "0", "0"});
    EXPECT_EQ(f.ExitPopupFlag, " 1");
    // Braces give std::nullopt for the other three elements. The nullopt call on the next line
    // must leave the "1" in place.
    tevano::ApplyPromotionFlags(f, {"1", {}, {}, {}});
    tevano::ApplyPromotionFlags(f, {std::nullopt, {}, {}, {}});
    EXPECT_EQ(f.ExitPopupFlag, "1");
}

TEST(Promotions, CornerPopupDelayShowsItOnce) {
    fake::Rig rig;
    tevano::BA1& f = rig.Load();
    FakePopupWindows windows;
    // Constructing Promotions is what gives Timer8 its 20000 interval, disabled until a flag
    // starts it.
    tevano::Promotions promotions(f, &windows);
    EXPECT_FALSE(f.Timer8.Enabled);
    EXPECT_EQ(f.Timer8.Interval, 20000);
    // Element 1 must be one: "2" leaves the timer off.
    tevano::StartCornerPopupDelay(f, {"0", "2", "0", "0"});
    EXPECT_FALSE(f.Timer8.Enabled);
    tevano::StartCornerPopupDelay(f, {"0", "1", "0", "0"});
    EXPECT_TRUE(f.Timer8.Enabled);
    // The second tick adds nothing to the log, so the first tick shows adsb and switches the timer
    // off.
    f.Timer8.Tick();
    f.Timer8.Tick();
    EXPECT_FALSE(f.Timer8.Enabled);
    EXPECT_EQ(windows.log, std::vector<std::string>{"show adsb"});
}

TEST(Promotions, QuitShowsTheRecommendationWindowLastAndOnlyForFlagOne) {
    struct Case {
        std::string flag;
        std::string last;
    };
    // ttt_v compares the stored flag as exact text: " 1" and "1\r\n" fail here even though
    // EqualsOne would accept " 1".
    const Case cases[] = {{"1", "show ba4"},    {"0", "unload ba4"},     {"", "unload ba4"},
                          {" 1", "unload ba4"}, {"1\r\n", "unload ba4"}, {"2", "unload ba4"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flag);
        fake::Rig rig;
        tevano::BA1& f = rig.Load();
        FakePopupWindows windows;
        tevano::Promotions promotions(f, &windows);
        // Logging BA1's unload shows the order: the main forms unload first, then ba4 is shown or
        // unloaded.
        f.UnloadForms = [&] { windows.log.push_back("unload BA1"); };
        f.ExitPopupFlag = c.flag;
        f.ttt_v();
        EXPECT_EQ(windows.log, (std::vector<std::string>{"unload BA1", c.last}));
    }
}

TEST(CornerPopup, SitsAtTheScreensCornerAboveAllAndShowsItsCloserAfterTwoSeconds) {
    FakeWindow window;
    window.screen = {1600, 1000};
    FakePane pane;
    // The popup appends "js/ads/fudong.html" to the base it is given.
    tevano::adsb popup("http://site/", {&window, &pane});
    int unloads = 0;
    popup.Unload = [&] { ++unloads; };
    EXPECT_EQ(popup.Timer1.Interval, 2000);
    popup.Form_Load();
    // Worked case: the screen is 1600 by 1000, and the form uses 15 units per screen pixel. Left
    // is 24000 − Width − 80 = 19420, so Width is 4500. Top is 15000 − Height − 450 = 11850, so
    // Height is 2700. The window gets the truncated quotients 1294 and 790.
    EXPECT_EQ(popup.Left, 1600 * 15 - popup.Width - 80);
    EXPECT_EQ(popup.Top, 1000 * 15 - popup.Height - 450);
    // Integer quotients: 19420 / 15 and 11850 / 15.
    EXPECT_EQ(window.left, 1294);
    EXPECT_EQ(window.top, 790);
    EXPECT_TRUE(window.topmost);
    EXPECT_EQ(pane.requested, std::vector<std::string>{"http://site/js/ads/fudong.html"});
    EXPECT_FALSE(popup.Picture1.Visible);
    // One tick of the 2000 interval shows the closer and stops Timer1.
    popup.Timer1.Tick();
    EXPECT_TRUE(popup.Picture1.Visible);
    EXPECT_FALSE(popup.Timer1.Enabled);
    // Starting a download puts the pane in silent mode; it must not close the form.
    popup.Web1_DownloadBegin();
    EXPECT_TRUE(pane.silent);
    EXPECT_EQ(unloads, 0);
    // Between the closer's click and a new-window request, Unload runs exactly once.
    EXPECT_TRUE(popup.Raise("Picture1", {tevano::ControlEventKind::Click}));
    popup.Web1_NewWindow2();
    EXPECT_EQ(unloads, 1) << "the form goes once";
}

TEST(CornerPopup, AnAdWindowClosesIt) {
    FakeWindow window;
    FakePane pane;
    tevano::adsb popup("http://site/", {&window, &pane});
    int unloads = 0;
    popup.Unload = [&] { ++unloads; };
    popup.Form_Load();
    // A new-window request alone, with the closer never clicked, is enough to close the form.
    popup.Web1_NewWindow2();
    EXPECT_EQ(unloads, 1);
}

TEST(PopupForms, ResizeFramesThePaneAndPlacesTheCloser) {
    FakeWindow window;
    FakePane pane;
    tevano::adsb corner("http://site/", {&window, &pane});
    tevano::ba4 recommend("http://site/", {&window, &pane});
    struct Case {
        tevano::PopupForm* form;
        int width;
        int closerRight;
        int closerTop;
    };
    // Each case lists the start width of Pc1 and the closer's offsets from the right and top
    // edges. Corner popup: 300 wide, closer 18 from the right and 8 down. Recommendation: 480
    // wide, 55 and 5.
    for (const Case& c : {Case{&corner, 300, 18, 8}, Case{&recommend, 480, 55, 5}}) {
        SCOPED_TRACE(c.width);
        tevano::PopupForm& f = *c.form;
        EXPECT_EQ(f.Pc1.Width, c.width);
        EXPECT_EQ(f.Pc1.Height, f.ScaleHeight());
        // Web1 hangs 2 over every edge of Pc1, which is why its size is Pc1's plus 4.
        EXPECT_EQ(f.Web1.Left, -2);
        EXPECT_EQ(f.Web1.Top, -2);
        EXPECT_EQ(f.Web1.Width, f.Pc1.Width + 4);
        EXPECT_EQ(f.Web1.Height, f.Pc1.Height + 4);
        EXPECT_EQ(f.Picture1.Left, c.width - c.closerRight);
        EXPECT_EQ(f.Picture1.Top, c.closerTop);
        f.Width = 6000;
        f.Form_Resize(true);
        EXPECT_EQ(f.Pc1.Width, c.width) << "nothing moves while minimised";
        // A Width of 6000 gives a pane 400 wide. The closer follows the right edge, at 382 on the
        // corner popup and 345 on the recommendation window.
        f.Form_Resize(false);
        EXPECT_EQ(f.Pc1.Width, 400);
        EXPECT_EQ(f.Picture1.Left, 400 - c.closerRight);
    }
}

TEST(RecommendationWindow, ShowsItsCloserAfterOneSecondAndClosesAfterTwenty) {
    FakeWindow window;
    FakePane pane;
    tevano::ba4 popup("http://site/", {&window, &pane});
    int unloads = 0;
    popup.Unload = [&] { ++unloads; };
    EXPECT_EQ(popup.Caption, "推荐");
    EXPECT_EQ(popup.Timer2.Interval, 1000);
    EXPECT_EQ(popup.Timer1.Interval, 20000);
    // ba4 requests "js/ads/tui.html" under the same base.
    popup.Form_Load();
    EXPECT_EQ(pane.requested, std::vector<std::string>{"http://site/js/ads/tui.html"});
    EXPECT_FALSE(popup.Picture1.Visible);
    // The one-second Timer2 reveals the closer. The twenty-second Timer1 then closes the form once
    // and switches itself off.
    popup.Timer2.Tick();
    EXPECT_TRUE(popup.Picture1.Visible);
    EXPECT_EQ(unloads, 0);
    popup.Timer1.Tick();
    EXPECT_EQ(unloads, 1);
    EXPECT_FALSE(popup.Timer1.Enabled);
}

}  // namespace
