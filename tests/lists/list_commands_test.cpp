// The task label, clearing the lists, the history page's right-click and the commands around
// the player's download folder, over the main window's fakes and real files.
#include "core/lists/list_commands.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/lists/escape_text.h"
#include "core/lists/list_files.h"
#include "core/lists/strip_extension.h"
#include "core/settings/ini_file.h"
#include "form_over_fakes.h"

namespace tevano {
namespace {

namespace fs = std::filesystem;

// A history line whose player address names `file` in its third "|" field, as the engine's
// addresses do.
std::string QvodLine(int id, const std::string& file) {
    // Builds an eight-field record whose address goes through EscapeText, so the "|" characters
    // inside the address do not split the record into more fields.
    return std::to_string(id) + "|T" + std::to_string(id) + "|E|qvod|" +
           EscapeText("qvod://123|ABCDEF|" + file + "|") + "|1|2|0";
}

struct ListCommandsTest : ::testing::Test {
    // The engine's settings name the downloads folder, trailing "/" included, as the save path;
    // tab 7 is the tab whose clear command empties date.dat in the later tests.
    ListCommandsTest() : rig("[S_q]\r\n") {
        fs::create_directory(rig.folder.File("engine"));
        fs::create_directory(rig.folder.File("downloads"));
        rig.folder.Write("engine/QvodCfg.ini",
                         "[NBQVODTERMINAL]\r\ndefaultsavepath=" + Downloads() + "\r\n");
        rig.form->QvodFolder = rig.folder.File("engine") + "/";
        rig.form->SelectListTab(7);
        // Built last, once the form, its engine folder and the fakes are ready.
        commands = std::make_unique<ListCommands>(
            *rig.form, ListCommandServices{&messages, &launcher, &webc, &c_fie, "/proc"});
    }
    std::string Downloads() const { return rig.folder.File("downloads") + "/"; }
    void Download(const std::string& name) { rig.folder.Write("downloads/" + name, "x"); }
    bool Downloaded(const std::string& name) const {
        return rig.folder.Exists("downloads/" + name);
    }
    void History(const std::vector<std::string>& lines) {
        std::string text;
        for (const std::string& l : lines) text += l + "\r\n";
        rig.folder.Write("date.dat", text);
    }
    // Addresses the Web3 pane was asked to load, in order; the row commands send their links
    // there.
    const std::vector<std::string>& Web3() { return rig.panes[pane::Web3].requested; }

    FormOverFakes rig;
    FakeMessageBox messages;
    FakeLauncher launcher;
    FakeMenu webc, c_fie;
    std::unique_ptr<ListCommands> commands;
};

TEST(DownloadPrefix, HalfTheNameRoundedToEvenOrTheWholeShortName) {
    const struct {
        const char* file;
        const char* stripped;
        size_t prefix;
    } cases[] = {{"Titanic.rmvb", "Titanic", 4},
                 {"Ghost.rmvb", "Ghost", 5},
                 {"Heroes.rmvb", "Heroes", 3},
                 {"Gladiator.avi", "Gladiator", 4},
                 {"A.rmvb", "A", 1},
                 {"AB.rmvb", "AB", 2},
                 {".rmvb", "", 0},
                 {"noextension", "", 0},
                 {"a.b.c", "a.b", 3}};
    for (const auto& c : cases) {
        EXPECT_EQ(StripExtension(c.file), c.stripped) << c.file;
        // Worked numbers: Titanic has 7 letters and gets 4, Heroes 6 gets 3, Gladiator 9 gets 4,
        // while Ghost, AB and A keep all 5, 2 and 1. StripExtension cuts at the last dot and
        // yields an empty name when there is no dot.
        EXPECT_EQ(DownloadPrefixLength(StripExtension(c.file).size()), c.prefix) << c.file;
    }
}

TEST(ListFilesTest, PlainVisibleFilesMatchingThePatternSorted) {
    TempFolder folder;
    for (const char* name : {"b.rmvb", "a.avi", "noext", ".hidden", "c.RMVB"})
        folder.Write(name, "");
    fs::create_directory(folder.File("sub.rmvb"));
    // Only plain, visible files count: .hidden and the folder sub.rmvb are left out, "*.*" still
    // matches noext, the match is case-sensitive so c.RMVB misses "*.rmvb", and names come sorted.
    EXPECT_EQ(ListFiles(folder.path(), "*.*"),
              (std::vector<std::string>{"a.avi", "b.rmvb", "c.RMVB", "noext"}));
    EXPECT_EQ(ListFiles(folder.path(), "*.rmvb"), std::vector<std::string>{"b.rmvb"});
    EXPECT_EQ(ListFiles(folder.path(), "?.avi"), std::vector<std::string>{"a.avi"});
    // A missing folder gives an empty list rather than a failure.
    EXPECT_TRUE(ListFiles(folder.File("missing"), "*.*").empty());
}

// The row menu's commands on the remembered link, with and without the trailing "/" a page
// may add.
TEST_F(ListCommandsTest, RowCommandsActOnTheRememberedLink) {
    const struct {
        const char* link;
        std::vector<std::string> play, remove, removeWithFiles;
    } cases[] = {
        {"open://2", {"open://2"}, {"delk://2"}, {"delk://2"}},
        {"open://2/", {"open://2/"}, {"delk://2/"}, {"delk://2"}},
        {"", {}, {}, {}},
        {"open:2", {}, {}, {}},
    };
    const std::vector<std::string> lines = {
        QvodLine(1, "One.rmvb"), "7|x|E|mp4|http%3A//h/v.mp4|1|1|0", QvodLine(3, "Three.rmvb")};
    const std::string withoutLine2 = lines[0] + "\r\n" + lines[2] + "\r\n";
    // The addresses the pane was asked for first (a removal then reloads the page).
    const auto leading = [this](size_t n) {
        // Keeps the first n requests only, since a removal also asks the pane to reload the page
        // afterwards.
        return std::vector<std::string>(Web3().begin(),
                                        Web3().begin() + std::min(n, Web3().size()));
    };
    for (const auto& c : cases) {
        History(lines);
        commands->ContextLink = c.link;
        rig.panes[pane::Web3].requested.clear();
        commands->CCC();
        EXPECT_EQ(Web3(), c.play) << c.link;
        // Runs ddd and then eee through member pointers, each on a fresh copy of the history.
        for (const auto& [command, expected] : {std::pair{&ListCommands::ddd, c.remove},
                                                std::pair{&ListCommands::eee, c.removeWithFiles}}) {
            History(lines);
            rig.panes[pane::Web3].requested.clear();
            ((*commands).*command)();
            EXPECT_EQ(leading(expected.size()), expected) << c.link;
            EXPECT_EQ(rig.folder.Read("date.dat") == withoutLine2, !expected.empty()) << c.link;
        }
    }
    EXPECT_TRUE(messages.shown.empty());
    // Playing went through the history page's own link handler: line 2 is a web-player item.
    const auto& web2 = rig.panes[pane::Web2].requested;
    EXPECT_EQ(std::count_if(web2.begin(), web2.end(),
                            [](const std::string& u) {
                                return u.find("play.htm?mp4$$$http%3A//h/v.mp4") !=
                                       std::string::npos;
                            }),
              2);
}

TEST_F(ListCommandsTest, DeletingDownloadsOffersTheFilesOfThePrefixAndRemovesThem) {
    const struct {
        const char* file;
        std::vector<std::string> offered;
    } cases[] = {
        {"Titanic.rmvb", {"Tita.part", "Titanic.rmvb", "Titanic2.avi"}},
        {"Ghost.rmvb", {"Ghost.rmvb", "Ghostly.mkv"}},
        {"Heroes.rmvb", {"Her.dat", "Heroes.rmvb"}},
        {"A.rmvb", {"A.rmvb", "AB.rmvb", "Abc.mp4"}},
        {"AB.rmvb", {"AB.rmvb"}},
    };
    for (const auto& c : cases) {
        // All files are made again each round, since an earlier round deleted some of them.
        for (const char* f : {"Tita.part", "Titanic.rmvb", "Titanic2.avi", "Tit.rmvb", "Ghost.rmvb",
                              "Ghostly.mkv", "Ghos.txt", "Her.dat", "Heroes.rmvb", "He.rmvb",
                              "A.rmvb", "AB.rmvb", "Abc.mp4", "xTitanic.rmvb"}) {
            Download(f);
        }
        History({QvodLine(5, c.file)});
        messages.shown.clear();
        messages.answer = MessageBox::Answer::Yes;
        commands->ContextLink = "open://1/";
        commands->eee();
        ASSERT_EQ(messages.shown.size(), 1u) << c.file;
        std::string listing;
        for (const std::string& f : c.offered) listing += f + "\r\n";
        // Offered files start with the prefix and are listed sorted, each ending in CR LF. Titanic
        // gives the prefix Tita, so Tit.rmvb is too short and xTitanic.rmvb does not start with
        // it; Heroes gives Her, leaving He.rmvb out; Ghost keeps all 5 letters, so Ghos.txt is
        // out.
        EXPECT_EQ(messages.shown[0].text,
                  "确定要删除 [" + Downloads() + "] 下面的这些文件吗？\r\n\r\n" + listing);
        EXPECT_EQ(messages.shown[0].title, "提示：");
        // A yes removes every offered file and the entry, with no tray balloon.
        for (const std::string& f : c.offered) EXPECT_FALSE(Downloaded(f)) << f;
        EXPECT_TRUE(Downloaded("xTitanic.rmvb"));
        EXPECT_EQ(rig.folder.Read("date.dat"), "\r\n");
        EXPECT_TRUE(rig.tray.balloons.empty());
    }
}

TEST_F(ListCommandsTest, FilesInUseOrReadOnlyAreKeptAndReportedOnce) {
    for (const char* f : {"Titanic.rmvb", "Titanic.rmvb.cfg", "Titanic.idx"}) Download(f);
    // The index is made read-only and the video is held open; the test expects both to be kept.
    fs::permissions(rig.folder.File("downloads/Titanic.idx"), fs::perms::owner_read,
                    fs::perm_options::replace);
    std::ifstream held(rig.folder.File("downloads/Titanic.rmvb"));  // as the engine would
    History({QvodLine(5, "Titanic.rmvb")});
    messages.answer = MessageBox::Answer::Yes;
    commands->ContextLink = "open://1";
    commands->eee();
    EXPECT_TRUE(Downloaded("Titanic.rmvb"));
    EXPECT_TRUE(Downloaded("Titanic.idx"));
    EXPECT_FALSE(Downloaded("Titanic.rmvb.cfg"));
    // Two files stay, yet a single balloon carries the failure text.
    EXPECT_EQ(rig.tray.balloons,
              std::vector<std::string>{std::string("Tevano提示:") + ListCommands::kDeleteFailed});
    EXPECT_EQ(rig.folder.Read("date.dat"), "\r\n");  // the entry goes anyway
}

TEST_F(ListCommandsTest, AnsweringNoKeepsTheFilesOpensTheFolderAndRemovesTheEntry) {
    Download("Heroes.rmvb");
    History({QvodLine(5, "Heroes.rmvb"), QvodLine(6, "Other.rmvb")});
    messages.answer = MessageBox::Answer::No;
    commands->ContextLink = "open://1";
    commands->eee();
    EXPECT_TRUE(Downloaded("Heroes.rmvb"));
    EXPECT_EQ(launcher.opened, std::vector<std::string>{Downloads()});
    EXPECT_EQ(rig.folder.Read("date.dat"), QvodLine(6, "Other.rmvb") + "\r\n");
}

// What names no files only removes the entry, touching nothing and asking nothing.
TEST_F(ListCommandsTest, BadEntriesRemoveTheEntryOnly) {
    Download("Ghost.rmvb");
    const struct {
        const char* what;
        std::vector<std::string> history;
        const char* link;
        bool removed;
    } cases[] = {
        {"line missing", {QvodLine(5, "Ghost.rmvb")}, "open://4", false},
        {"line 0", {QvodLine(5, "Ghost.rmvb")}, "open://0", false},
        {"address without |",
         {"5|T|E|qvod|" + EscapeText("http://h/Ghost.rmvb") + "|1|2|0"},
         "open://1",
         true},
        {"no extension", {QvodLine(5, "Ghost")}, "open://1", true},
        {"not a record", {"Ghost.rmvb"}, "open://1", true},
    };
    for (const auto& c : cases) {
        History(c.history);
        commands->ContextLink = c.link;
        commands->eee();
        EXPECT_TRUE(messages.shown.empty()) << c.what;
        EXPECT_TRUE(Downloaded("Ghost.rmvb")) << c.what;
        EXPECT_EQ(rig.folder.Read("date.dat") == "\r\n", c.removed) << c.what;
    }
    // A download folder that does not exist offers nothing either.
    rig.folder.Write("engine/QvodCfg.ini",
                     "[NBQVODTERMINAL]\r\ndefaultsavepath=/nonexistent/dl/\r\n");
    History({QvodLine(5, "Ghost.rmvb")});
    commands->ContextLink = "open://1";
    commands->eee();
    // The save path points nowhere, so nothing is offered, yet the entry still goes.
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(rig.folder.Read("date.dat"), "\r\n");
}

TEST_F(ListCommandsTest, OpeningTheDownloadFolderUnpinsTheWindowOrSaysItIsEmpty) {
    // Pins the window first, so the button's tooltip turns to the unpin text.
    rig.form->npc_Click(4);
    ASSERT_EQ(rig.form->npc(4).ToolTipText, "取消置顶");
    commands->qk_xw();
    EXPECT_TRUE(launcher.opened.empty());
    ASSERT_EQ(messages.shown.size(), 1u);
    // An empty download folder gets a message instead of being opened, and the window stays
    // pinned.
    EXPECT_EQ(messages.shown[0].text, "路径" + Downloads() + "还没有任何影片。");
    EXPECT_EQ(rig.form->npc(4).ToolTipText, "取消置顶");

    Download("a.rmvb");
    commands->qk_xw();
    // With a file present the folder opens and the window is unpinned.
    EXPECT_EQ(launcher.opened, std::vector<std::string>{Downloads()});
    EXPECT_EQ(rig.form->npc(4).ToolTipText, "置顶");
    EXPECT_FALSE(rig.window.topmost);

    // The engine's folder not learned yet: it is read from the settings.
    rig.form->QvodFolder = "";
    // QvodFolder is empty, so qk_xw reads qvodw from S_q in the settings file and keeps the value.
    WriteIni(rig.form->SettingsFile, "S_q", "qvodw", rig.folder.File("engine") + "/");
    commands->qk_xw();
    EXPECT_EQ(rig.form->QvodFolder, rig.folder.File("engine") + "/");
    EXPECT_EQ(launcher.opened.size(), 2u);
}

TEST_F(ListCommandsTest, TheTaskLabelClearsTheLocalListOrShowsTheTaskMenu) {
    rig.folder.Write("date.dat", QvodLine(1, "a.rmvb") + "\r\n");
    rig.folder.Write("date_f.dat", "a|/m/a.webm|0\r\n");
    // On tab 7 a click on qk pops up the task menu and asks nothing.
    EXPECT_TRUE(rig.form->Raise("qk", {ControlEventKind::Click}));
    EXPECT_EQ(c_fie.popups.size(), 1u);
    EXPECT_TRUE(messages.shown.empty());

    rig.form->SelectListTab(8);
    messages.answer = MessageBox::Answer::No;
    // On tab 8 the label clears the local list only after a yes; a no leaves the file as it was.
    commands->qk_Click();
    EXPECT_EQ(rig.folder.Read("date_f.dat"), "a|/m/a.webm|0\r\n");
    messages.answer = MessageBox::Answer::Yes;
    commands->qk_Click();
    EXPECT_EQ(messages.shown.back().text, "确定要删除全部[本地播放]列表吗？");
    // Clearing writes one empty line and rebuilds f.htm with the placeholder row.
    EXPECT_EQ(rig.folder.Read("date_f.dat"), "\r\n");
    EXPECT_NE(rig.folder.Read("f.htm").find("暂无记录"), std::string::npos);
    // The history clear belongs to the history tab only.
    commands->qk_xl();
    EXPECT_EQ(rig.folder.Read("date.dat"), QvodLine(1, "a.rmvb") + "\r\n");
    EXPECT_EQ(c_fie.popups.size(), 1u);

    rig.form->SelectListTab(7);
    commands->qk_xl();
    EXPECT_EQ(messages.shown.back().text, "确定要删除全部[历史观看]列表吗？");
    // On tab 7 qk_xl asks, empties date.dat and rebuilds c.htm the same way.
    EXPECT_EQ(rig.folder.Read("date.dat"), "\r\n");
    EXPECT_NE(rig.folder.Read("c.htm").find("暂无记录"), std::string::npos);

    // A clear with the list file missing does nothing.
    fs::remove(rig.folder.File("date.dat"));
    commands->qk_xl();
    // The clear does not create the missing file.
    EXPECT_FALSE(rig.folder.Exists("date.dat"));
}

TEST_F(ListCommandsTest, ARightClickOnARowRemembersItsLinkAndShowsTheRowMenu) {
    // An empty link and an http link are ignored: no menu pops up and ContextLink stays empty.
    commands->M_M3_oncontextmenu("");
    commands->M_M3_oncontextmenu("http://elsewhere/");
    EXPECT_TRUE(webc.popups.empty());
    EXPECT_EQ(commands->ContextLink, "");
    commands->M_M3_oncontextmenu("open://3/");
    EXPECT_EQ(webc.popups.size(), 1u);
    EXPECT_EQ(commands->ContextLink, "open://3/");
}

}  // namespace
}  // namespace tevano
