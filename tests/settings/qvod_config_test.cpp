/*
 * Tests reading and writing of the download folder through QvodCfg.ini and QvodPlayer.xml placed
 * in a temporary folder, whose path with a trailing slash is passed as the player folder. Reading
 * takes a non-empty INI value, else the double-quoted Defaultsavepath attribute of the XML, else
 * HOME plus Media/. The fixture fixes HOME so that last answer is known. Writing replaces each
 * double-quoted occurrence of the old folder in the XML and sets the INI key. It refuses an
 * unknown player folder and values with a quote or newline, leaving both files untouched.
 * TextBetween is tested on its own at the end.
 */
#include "core/settings/qvod_config.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "core/settings/ini_file.h"
#include "temp_folder.h"

namespace tevano {
namespace {

// Two elements carry the same folder and one carries another. The mixed CRLF and LF endings check
// that writing keeps every byte outside the replaced values.
const std::string kXml =
    "<?xml version=\"1.0\"?>\r\n<Config>\r\n"
    "<Down Defaultsavepath=\"/srv/q/\" Max=\"3\"/>\r\n"
    "<Copy Defaultsavepath=\"/srv/q/\"/>\n"
    "<Other Defaultsavepath=\"/elsewhere/\"/>\r\n</Config>";

class QvodConfigTest : public ::testing::Test {
protected:
    // HOME is fixed so that the fallback folder is always /home/tester/Media/.
    QvodConfigTest() : player(folder.path() + "/") { ::setenv("HOME", "/home/tester", 1); }

    TempFolder folder;
    std::string player;
};

TEST_F(QvodConfigTest, ReadsTheIniThenTheXmlThenTheDefault) {
    struct Case {
        const char* name;
        const char* ini;  // nullptr: no file
        const char* xml;
        std::string expected;
    };
    // The XML attribute counts only when double-quoted and spelled with a capital D. Single quotes
    // give an empty result rather than the fallback.
    const Case cases[] = {
        {"ini wins", "[NBQVODTERMINAL]\r\ndefaultsavepath=/e/cache/\r\n", kXml.c_str(),
         "/e/cache/"},
        {"ini without the key", "[NBQVODTERMINAL]\r\nother=1\r\n", kXml.c_str(), "/srv/q/"},
        {"ini value empty", "[NBQVODTERMINAL]\r\ndefaultsavepath=\r\n", kXml.c_str(), "/srv/q/"},
        {"xml alone", nullptr, "<a Defaultsavepath=\"/f/q/\" b=\"c\"/>", "/f/q/"},
        {"xml without the attribute", nullptr, "<a/>\n<b/>\n", "/home/tester/Media/"},
        {"single quotes are no value", nullptr, "<a Defaultsavepath='/f/q/' b=\"c\"/>", ""},
        {"lower-case name is another attribute", nullptr, "<a defaultsavepath=\"/f/q/\"/>",
         "/home/tester/Media/"},
        {"neither file", nullptr, nullptr, "/home/tester/Media/"},
    };
    for (const auto& c : cases) {
        // Both files are removed first so each case sees only the files it names; remove on an
        // absent file returns false without throwing.
        std::filesystem::remove(folder.File("QvodCfg.ini"));
        std::filesystem::remove(folder.File("QvodPlayer.xml"));
        if (c.ini) folder.Write("QvodCfg.ini", c.ini);
        if (c.xml) folder.Write("QvodPlayer.xml", c.xml);
        EXPECT_EQ(ReadDownloadFolder(player), c.expected) << c.name;
    }
    // An empty or 0 player folder reads as unknown and gives the HOME fallback.
    EXPECT_EQ(ReadDownloadFolder(""), "/home/tester/Media/");
    EXPECT_EQ(ReadDownloadFolder("0"), "/home/tester/Media/");
}

TEST_F(QvodConfigTest, WritingReplacesTheOldFolderEverywhereAndNothingElse) {
    folder.Write("QvodPlayer.xml", kXml);
    ASSERT_TRUE(WriteDownloadFolder(player, "/g/new/"));
    std::string expected = kXml;
    // Builds the expected XML by replacing each 9-character quoted "/srv/q/" with the new folder;
    // the /elsewhere/ element stays as it was.
    for (size_t at; (at = expected.find("\"/srv/q/\"")) != std::string::npos;) {
        expected.replace(at, 9, "\"/g/new/\"");
    }
    EXPECT_EQ(folder.Read("QvodPlayer.xml"), expected);
    // The INI file, absent before, is created with the new folder; the default 0 would show if the
    // key were not written.
    EXPECT_EQ(ReadIni(folder.File("QvodCfg.ini"), "NBQVODTERMINAL", "defaultsavepath", "0"),
              "/g/new/");
    EXPECT_EQ(ReadDownloadFolder(player), "/g/new/");
}

TEST_F(QvodConfigTest, WritingLeavesAnUnrecognisedXmlAlone) {
    const std::string xml = "<a Defaultsavepath='/f/q/' b=\"c\"/>\n";
    folder.Write("QvodPlayer.xml", xml);
    folder.Write("QvodCfg.ini", "[Other]\r\nx=1\r\n");
    // The XML has no double-quoted Defaultsavepath, so it stays byte for byte, while the INI gains
    // a new section appended after the existing one.
    ASSERT_TRUE(WriteDownloadFolder(player, "/g/"));
    EXPECT_EQ(folder.Read("QvodPlayer.xml"), xml);
    EXPECT_EQ(folder.Read("QvodCfg.ini"),
              "[Other]\r\nx=1\r\n[NBQVODTERMINAL]\r\ndefaultsavepath=/g/\r\n");
}

TEST_F(QvodConfigTest, WritingNeedsAKnownFolderAndASafePath) {
    folder.Write("QvodPlayer.xml", kXml);
    EXPECT_FALSE(WriteDownloadFolder("", "/g/"));
    EXPECT_FALSE(WriteDownloadFolder("0", "/g/"));
    EXPECT_FALSE(WriteDownloadFolder(player, ""));
    // A double quote could add an XML attribute and a newline could add an INI section, so both
    // are refused.
    EXPECT_FALSE(WriteDownloadFolder(player, "/g/\" evil=\"1/"));
    EXPECT_FALSE(WriteDownloadFolder(player, "/g/\n[x]/"));
    // Every refused call must leave both files as they were: the XML unchanged and no INI created.
    EXPECT_EQ(folder.Read("QvodPlayer.xml"), kXml);
    EXPECT_FALSE(folder.Exists("QvodCfg.ini"));

    // Without the XML file the INI file is still written.
    std::filesystem::remove(folder.File("QvodPlayer.xml"));
    // The XML file is not required: the write succeeds and the read then finds the INI value.
    EXPECT_TRUE(WriteDownloadFolder(player, "/g/"));
    EXPECT_EQ(ReadDownloadFolder(player), "/g/");
}

TEST(TextBetween, TakesTheTextBetweenTheFirstMarks) {
    struct Case {
        const char* text;
        const char* start;
        const char* end;
        const char* expected;
    };
    // Only the first start mark counts, and an end mark before it is ignored. A missing end mark
    // gives empty text, as does an empty span.
    const Case cases[] = {
        {"a=\"x\" b=\"y\"", "=\"", "\"", "x"},
        {"no marks", "=\"", "\"", ""},
        {"a=\"unterminated", "=\"", "\"", ""},
        {"a=\"\"", "=\"", "\"", ""},
        {"[start]mid[end] [start]two[end]", "[start]", "[end]", "mid"},
        {"end] before [start]after[end]", "[start]", "[end]", "after"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TextBetween(c.text, c.start, c.end), c.expected) << c.text;
}

}  // namespace
}  // namespace tevano
