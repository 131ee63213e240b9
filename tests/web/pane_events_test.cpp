/*
 * Drives PaneEvents handlers and pane navigations on a fresh WebFixture for each case, then checks
 * the form's layout visibility, error counters, Timer1 and the fake player. An error raised by
 * NavigateError must outlive a later DownloadComplete. It is cleared by the retry clicks w2_Click
 * and w6_Click, or for the side page by a new show link, and the next completion then restores the
 * layout.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "web_fixture.h"

using tevano::PaneEvents;
using P = PaneEvents::Pane;

// Each index below kCount is cast to Pane, so every pane is checked once.
TEST(PaneEvents, EveryPaneTurnsSilentWhenALoadBegins) {
    WebFixture f;
    for (int i = 0; i < tevano::pane::kCount; ++i) {
        f.events->DownloadBegin(static_cast<P>(i));
        EXPECT_TRUE(f.pane(i).silent) << i;
    }
}

// Only the service root in Web1, the search page in Webso and the double-slash side page in Web5
// change state. Other hosts, about:blank and the other panes leave every flag as it was set up.
TEST(PaneEvents, ErrorPanelsOnlyForServicePages) {
    struct Case {
        P pane;
        std::string url;
        bool w1, Pic1, pso, w5;
        int catalogueError, sidePageError;
    } cases[] = {
        {P::Web1, "http://127.0.0.1:8731/", true, false, true, false, 1, 0},
        {P::Web1, "http://elsewhere.example/", false, true, true, false, 0, 0},
        {P::Webso, "http://127.0.0.1:8731/search.asp?searchword=a", true, true, false, false, 0, 0},
        {P::Web5, "http://127.0.0.1:8731//right.asp", false, true, true, true, 0, 1},
        {P::Web5, "about:blank", false, true, true, false, 0, 0},
        {P::Web2, "http://127.0.0.1:8731/play.htm?x", false, true, true, false, 0, 0},
        {P::Web3, "http://127.0.0.1:8731/", false, true, true, false, 0, 0},
    };
    for (const Case& c : cases) {
        WebFixture f;
        // pso starts visible so that the Webso case can show its handler hiding it.
        f.form->layout.pso.Visible = true;
        f.events->NavigateError(c.pane, c.url);
        const auto& m = *f.form;
        EXPECT_EQ(m.layout.w1.Visible, c.w1) << c.pane << c.url;
        EXPECT_EQ(m.layout.Pic1.Visible, c.Pic1) << c.pane << c.url;
        EXPECT_EQ(m.layout.pso.Visible, c.pso) << c.pane << c.url;
        EXPECT_EQ(m.tabs.w5.Visible, c.w5) << c.pane << c.url;
        EXPECT_EQ(m.CatalogueError, c.catalogueError) << c.pane << c.url;
        EXPECT_EQ(m.SidePageError, c.sidePageError) << c.pane << c.url;
        EXPECT_EQ(m.layout.w2.Picture.source, c.w1 ? "w3" : "") << c.pane << c.url;
        EXPECT_EQ(m.tabs.w6.Picture.source, c.w5 ? "w3" : "") << c.pane << c.url;
    }
}

TEST(PaneEvents, CatalogueErrorStandsUntilTheRetryClick) {
    WebFixture f;
    f.events->NavigateError(P::Web1, f.base());
    f.events->DownloadComplete(P::Web1);  // another page loaded fine meanwhile
    EXPECT_TRUE(f.form->layout.w1.Visible);
    EXPECT_FALSE(f.form->layout.Pic1.Visible);

    f.form->layout.pso.Visible = true;
    // The retry clears CatalogueError and requests the root once, but the error state on screen
    // holds until that load completes.
    f.events->w2_Click();
    EXPECT_EQ(f.form->CatalogueError, 0);
    EXPECT_EQ(f.pane(P::Web1).loaded, std::vector<std::string>{f.base()});
    EXPECT_FALSE(f.form->layout.pso.Visible);
    EXPECT_TRUE(f.form->layout.w1.Visible);  // until the catalogue has loaded
    f.events->DownloadComplete(P::Web1);
    EXPECT_FALSE(f.form->layout.w1.Visible);
    EXPECT_TRUE(f.form->layout.Pic1.Visible);
}

TEST(PaneEvents, SidePageErrorStandsUntilRetryOrShowLink) {
    WebFixture f;
    // base() ends in a slash, which gives the double-slash side-page address from the table.
    f.events->NavigateError(P::Web5, f.base() + "/right.asp");
    f.events->DownloadComplete(P::Web5);
    EXPECT_TRUE(f.form->tabs.w5.Visible);
    f.events->w6_Click();
    EXPECT_EQ(f.form->SidePageError, 0);
    EXPECT_EQ(f.pane(P::Web5).loaded, std::vector<std::string>{f.base() + "/right.asp"});
    f.events->DownloadComplete(P::Web5);
    EXPECT_FALSE(f.form->tabs.w5.Visible);

    // The show link reloads Web5, and that load clears this error without a retry click.
    f.events->NavigateError(P::Web5, f.base() + "show.asp?id=1");
    ASSERT_TRUE(f.Click(P::Web1, "eeshow://show.asp?id=2"));
    f.events->DownloadComplete(P::Web5);
    EXPECT_FALSE(f.form->tabs.w5.Visible);
}

// The end-of-item marker in the web player pane.
TEST(PaneEvents, MarkerNavigation) {
    const std::string next = "eeqvod://qvod&&&http%3A//h/e2.webm&&&T&&&E2&&&4&&&1&&&2";
    // With s_bo 2, only a descriptor link plays next; 3, 1 and 0 play nothing and leave the timer
    // off. With s_bo 1 or unset, the timer turns on instead.
    struct Case {
        std::string url;   // "" = the marker itself
        std::string s_bo;  // "" = not set
        std::string nextLink;
        bool cancelled;
        bool timerOn;
        bool playsNext;
    } cases[] = {
        {"", "2", next, true, false, true},
        {"", "2", "3", true, false, false},
        {"", "2", "1", true, false, false},
        {"", "2", "0", true, false, false},
        {"", "1", next, true, true, false},
        {"", "", next, true, true, false},
        {"http://tevano-marker.invalid/other", "2", next, true, false, true},
        {"http://127.0.0.1:8731/play.htm?mp4$$$x", "2", next, false, false, false},
        {"about:blank", "1", next, false, false, false},
    };
    for (const Case& c : cases) {
        WebFixture f;
        if (!c.s_bo.empty()) f.folder.Write("config.dll", "[S_q]\r\ns_bo=" + c.s_bo + "\r\n");
        f.form->Timer1.Enabled = false;
        f.form->playback.NextEpisodeLink = c.nextLink;
        const std::string url = c.url.empty() ? f.form->Addresses().MarkerUrl : c.url;
        f.pane(P::Web2).Navigate(url);
        // Cancelled means the pane loaded nothing, or loaded some other address first.
        EXPECT_EQ(f.pane(P::Web2).loaded.empty() || f.pane(P::Web2).loaded[0] != url, c.cancelled)
            << url;
        EXPECT_EQ(f.form->Timer1.Enabled, c.timerOn || c.playsNext) << url << c.s_bo;
        EXPECT_EQ(f.player.url, c.playsNext ? "http://h/e2.webm" : "") << url << c.nextLink;
    }
}
