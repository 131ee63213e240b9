#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "web_fixture.h"

using P = tevano::PaneEvents::Pane;

namespace {

const char* const kHistory =
    "120|%u6D4B%u8BD5|%u7B2C2%u96C6|qvod|http%3A//h/a.webm|2|5|42\r\n"
    "not a record\r\n"
    "33|Film|HD|mp4|http%3A//h/b.mp4|1|1|0\r\n";

}  // namespace

TEST(PaneLists, DeleteRemovesTheLineOfTheShownList) {
    struct Case {
        P pane;
        std::string url;
        bool localTab;
        std::string history;  // what stays of kHistory
        bool localChanged;
    } cases[] = {
        {P::Web3, "delk://1", false, "not a record\r\n33|", false},
        {P::Web3, "delk://3/", false, "120|", false},
        {P::Web4, "delk://2/", false, "120|", false},  // through the history pane's handler
        {P::Web3, "delk://0", false, "120|", false},
        {P::Web3, "delk://x", false, "120|", false},
        {P::Web3, "delk://9", false, "120|", false},
        {P::Web3, "delk://1", true, "120|", true},
    };
    for (const Case& c : cases) {
        WebFixture f;
        f.folder.Write("date.dat", kHistory);
        f.folder.Write("date_f.dat", "clip|/nowhere/clip.webm|0\r\n");
        if (c.localTab) f.form->SelectListTab(8);
        ASSERT_TRUE(f.Click(c.pane, c.url)) << c.url;
        // Only the start of the file is compared.
        EXPECT_EQ(f.History().find(c.history), 0u) << c.url << " -> " << f.History();
        EXPECT_EQ(f.folder.Read("date_f.dat") != "clip|/nowhere/clip.webm|0\r\n", c.localChanged);
    }
}

TEST(PaneLists, OpenHistoryEntryResumesIt) {
    WebFixture f;
    f.folder.Write("date.dat", kHistory);
    f.player.url = "http://h/old.webm";
    f.form->video.qvod.Visible = false;
    f.form->video.Pic2.Visible = true;
    // Opening resumes at the stored position 42 and shows the item's show page in Web5. EpisodeKey
    // keeps the title escaped while the caption is decoded.
    ASSERT_TRUE(f.Click(P::Web3, "open://1/"));
    EXPECT_EQ(f.player.stops, 1);
    EXPECT_EQ(f.player.url, "http://h/a.webm");
    const auto& pc = f.form->playback;
    EXPECT_EQ(pc.ResumePosition, 42);
    EXPECT_EQ(pc.ItemKey, "120");
    EXPECT_EQ(pc.ItemList, 1);
    EXPECT_EQ(pc.EpisodeKey, "120-2-5-%u6D4B%u8BD5");  // title as stored
    EXPECT_EQ(f.form->video.bo_name.Caption, "测试-第2集");
    EXPECT_EQ(f.pane(P::Web5).loaded, std::vector<std::string>{f.base() + "show.asp?id=120"});
    EXPECT_EQ(f.pane(P::Web2).loaded, std::vector<std::string>{"about:blank"});
    EXPECT_TRUE(f.form->video.qvod.Visible);
    EXPECT_FALSE(f.form->video.Pic2.Visible);

    // An mp4 record opens in the web player page, like an mp4 descriptor.
    ASSERT_TRUE(f.Click(P::Web3, "open://3"));
    EXPECT_EQ(f.form->playback.WebPlayerMode, 1);
    EXPECT_EQ(f.pane(P::Web2).loaded.back(), f.base() + "play.htm?mp4$$$http%3A//h/b.mp4");
    EXPECT_TRUE(f.form->video.Pic2.Visible);
    EXPECT_FALSE(f.form->video.qvod.Visible);

    // A line that is no record, or that is not there, plays nothing new.
    const int plays = f.player.plays;
    for (const char* url : {"open://2", "open://7", "open://x"}) {
        ASSERT_TRUE(f.Click(P::Web3, url));
        EXPECT_EQ(f.player.plays, plays) << url;
    }
}

// Local lines are title|path|position. An existing file plays with ItemList 2 and its path as
// ItemKey. A missing file raises a message and loses its line without playing.
TEST(PaneLists, OpenLocalEntryPlaysTheFileOrDropsAMissingOne) {
    WebFixture f;
    f.folder.Write("clip.webm", "x");
    f.folder.Write("date_f.dat", "gone|" + f.folder.File("gone.webm") + "|0\r\n%u7247|" +
                                     f.folder.File("clip.webm") + "|17\r\n");
    f.form->SelectListTab(8);
    ASSERT_TRUE(f.Click(P::Web4, "open://2"));
    EXPECT_EQ(f.player.url, f.folder.File("clip.webm"));
    EXPECT_EQ(f.form->playback.ItemKey, f.folder.File("clip.webm"));
    EXPECT_EQ(f.form->playback.ItemList, 2);
    EXPECT_EQ(f.form->playback.ResumePosition, 17);
    EXPECT_EQ(f.form->video.bo_name.Caption, "片");

    ASSERT_TRUE(f.Click(P::Web4, "open://1"));
    ASSERT_EQ(f.messages.shown.size(), 1u);
    EXPECT_EQ(f.messages.shown[0].title, "Tevano");
    EXPECT_EQ(f.messages.shown[0].text, f.folder.File("gone.webm") + "不存在");
    EXPECT_EQ(f.folder.Read("date_f.dat").find("gone|"), std::string::npos);
    EXPECT_EQ(f.player.plays, 1);
}

TEST(PaneLists, MissingLocalEntryIsRemovedByItsTextAfterAHandOverDuringTheBox) {
    WebFixture f;
    f.folder.Write("clip.webm", "x");
    f.folder.Write("new.webm", "x");
    const std::string gone = "gone|" + f.folder.File("gone.webm") + "|0";
    f.folder.Write("date_f.dat", gone + "\r\n%u7247|" + f.folder.File("clip.webm") + "|17\r\n");
    f.form->SelectListTab(8);
    // A second start hands a file over while the box is open: it becomes line 1.
    f.messages.whileShown = [&] {
        ASSERT_TRUE(f.form->Lists().AddLocalEntry("new", f.folder.File("new.webm"), 0));
    };
    ASSERT_TRUE(f.Click(P::Web4, "open://1"));
    const std::string list = f.folder.Read("date_f.dat");
    EXPECT_EQ(list.find("gone|"), std::string::npos) << list;
    EXPECT_EQ(list.find("new|"), 0u) << list;
    EXPECT_NE(list.find(f.folder.File("clip.webm")), std::string::npos) << list;
}
