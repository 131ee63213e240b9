/*
 * Checks ReadIni and WriteIni on real files in a temp folder. Reading matches sections and keys
 * without regard to case and trims blanks. It strips one pair of matching quotes, takes the first
 * of duplicate keys, stops at a NUL, skips a byte order mark, caps values at 254 bytes on a UTF-8
 * boundary, and falls back to the default when the file can't be read. Writing creates sections in
 * first-write order, replaces a key where it stands, appends to its section or to the end, and
 * rewrites all line ends as CR LF. A failed write returns false and leaves existing files, their
 * permissions and the folder as they were.
 */
#include "core/settings/ini_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "temp_folder.h"

namespace tevano {
namespace {

struct ReadCase {
    const char* name;
    std::string content;
    const char* section;
    const char* key;
    std::string expected;
};

TEST(ReadIni, FindsValuesByTheFormatRules) {
    const ReadCase cases[] = {
        {"plain", "[S_q]\r\nquit=2\r\n", "S_q", "quit", "2"},
        {"missing key gives default", "[S_q]\r\nts=2\r\n", "S_q", "quit", "0"},
        {"empty value is not the default", "[S_q]\r\nquit=\r\n", "S_q", "quit", ""},
        {"section case", "[User]\r\nName=abc\r\n", "user", "Name", "abc"},
        {"key case", "[Ver]\r\nNAME=1.0\r\n", "ver", "name", "1.0"},
        {"blanks trimmed", "[S_q]\r\n  quit \t=  7 \t\r\n", "S_q", "quit", "7"},
        {"double quotes removed", "[a]\r\nk=\" x y \"\r\n", "a", "k", " x y "},
        {"single quotes removed", "[a]\r\nk='x'\r\n", "a", "k", "x"},
        {"unpaired quote kept", "[a]\r\nk=\"x'\r\n", "a", "k", "\"x'"},
        {"first equals splits", "[a]\r\nk=x=y\r\n", "a", "k", "x=y"},
        {"LF line ends", "[a]\nk=1\n[b]\nk=2\n", "b", "k", "2"},
        {"no final line end", "[a]\r\nk=last", "a", "k", "last"},
        {"key of another section", "[a]\r\nk=1\r\n[b]\r\nj=2\r\n", "b", "k", "0"},
        {"blank lines and order mean nothing", "\r\n[b]\r\n\r\nj=2\r\n\r\n[a]\r\nk=1\r\n", "a", "k",
         "1"},
        {"line without equals ignored", "[a]\r\njunk\r\nk=1\r\n", "a", "k", "1"},
        {"cut at NUL", std::string("[a]\r\nk=ab\0cd\r\n", 13), "a", "k", "ab"},
        {"byte order mark", "\xEF\xBB\xBF[a]\r\nk=1\r\n", "a", "k", "1"},
        {"utf-8 value", "[a]\r\nk=\xE4\xB8\xAD\xE6\x96\x87\r\n", "a", "k",
         "\xE4\xB8\xAD\xE6\x96\x87"},
        {"invalid utf-8 kept", "[a]\r\nk=\xFF\xFE\r\n", "a", "k", "\xFF\xFE"},
        {"first of duplicate keys", "[a]\r\nk=1\r\nk=2\r\n", "a", "k", "1"},
        {"unclosed bracket is no section", "[a]\r\n[b\r\nk=1\r\n", "a", "k", "1"},
        {"unclosed bracket names nothing", "[a]\r\n[b\r\nk=1\r\n", "b", "k", "0"},
        {"text after the bracket", "[b] x\r\nk=1\r\n", "b", "k", "1"},
    };
    TempFolder folder;
    for (const auto& c : cases) {
        folder.Write("config.dll", c.content);
        EXPECT_EQ(ReadIni(folder.File("config.dll"), c.section, c.key, "0"), c.expected) << c.name;
    }
}

TEST(ReadIni, CutsLongValuesAt254BytesWithoutSplittingACharacter) {
    TempFolder folder;
    const std::string ascii(300, 'x');
    folder.Write("a.ini", "[a]\r\nk=" + ascii + "\r\n");
    // A plain ASCII value is cut at exactly 254 bytes.
    EXPECT_EQ(ReadIni(folder.File("a.ini"), "a", "k", "0"), std::string(254, 'x'));

    // 84 three-byte characters = 252 bytes, the 85th would end at byte 255.
    std::string cjk;
    for (int i = 0; i < 100; ++i) cjk += "\xE4\xB8\xAD";
    folder.Write("a.ini", "[a]\r\nk=" + cjk + "\r\n");
    const std::string got = ReadIni(folder.File("a.ini"), "a", "k", "0");
    EXPECT_EQ(got, cjk.substr(0, 252));

    folder.Write("a.ini", "[a]\r\nk=" + std::string(1 << 20, 'y') + "\r\nj=2\r\n");
    // A 1 MiB line is still cut to 254, and the key after it is still found.
    EXPECT_EQ(ReadIni(folder.File("a.ini"), "a", "k", "0"), std::string(254, 'y'));
    EXPECT_EQ(ReadIni(folder.File("a.ini"), "a", "j", "0"), "2");

    std::string mixed = "ab" + cjk;  // 2 + 84 * 3 = 254: fits exactly
    folder.Write("a.ini", "[a]\r\nk=" + mixed + "\r\n");
    EXPECT_EQ(ReadIni(folder.File("a.ini"), "a", "k", "0"), mixed.substr(0, 254));
}

TEST(ReadIni, GivesTheDefaultWhenTheFileCannotBeRead) {
    TempFolder folder;
    EXPECT_EQ(ReadIni(folder.File("missing.ini"), "a", "k", "0"), "0");
    EXPECT_EQ(ReadIni(folder.File("missing.ini"), "a", "k", ""), "");
    std::filesystem::create_directory(folder.File("dir.ini"));
    EXPECT_EQ(ReadIni(folder.File("dir.ini"), "a", "k", "0"), "0");
    // An empty path reads like a missing file.
    EXPECT_EQ(ReadIni("", "a", "k", "0"), "0");
}

TEST(WriteIni, CreatesTheFileInWriteOrderWithCrLf) {
    TempFolder folder;
    const std::string file = folder.File("config.dll");
    EXPECT_TRUE(WriteIni(file, "main", "Name", "Tevano"));
    EXPECT_TRUE(WriteIni(file, "User", "Name", "00-1a-2b-3c-4d-5e"));
    EXPECT_TRUE(WriteIni(file, "S_q", "ts", "2"));
    EXPECT_TRUE(WriteIni(file, "S_q", "quit", "2"));
    EXPECT_EQ(folder.Read("config.dll"),
              "[main]\r\nName=Tevano\r\n[User]\r\nName=00-1a-2b-3c-4d-5e\r\n"
              "[S_q]\r\nts=2\r\nquit=2\r\n");
    EXPECT_EQ(ReadIni(file, "user", "name", "0"), "00-1a-2b-3c-4d-5e");
}

TEST(WriteIni, ReplacesInPlaceAndKeepsEverythingElse) {
    TempFolder folder;
    const std::string file = folder.File("config.dll");
    folder.Write("config.dll",
                 "; kept comment\n[Other]\nx = 1\n\n[s_Q]\nts=3\nquit = abc\n\n[Tail]\ny=2\n");
    EXPECT_TRUE(WriteIni(file, "S_q", "quit", "2"));   // replaced where it stands
    EXPECT_TRUE(WriteIni(file, "S_q", "s_pao", "2"));  // appended to its section
    EXPECT_TRUE(WriteIni(file, "New", "k", "v"));      // appended section
    // Every LF becomes CR LF. The replaced line loses its blanks while the untouched "x = 1" keeps
    // them, the header keeps its s_Q case, and s_pao goes after quit, before the blank line.
    EXPECT_EQ(folder.Read("config.dll"),
              "; kept comment\r\n[Other]\r\nx = 1\r\n\r\n[s_Q]\r\nts=3\r\nquit=2\r\ns_pao=2\r\n"
              "\r\n[Tail]\r\ny=2\r\n[New]\r\nk=v\r\n");
    EXPECT_EQ(ReadIni(file, "S_q", "ts", "0"), "3");
    EXPECT_EQ(ReadIni(file, "Tail", "y", "0"), "2");
}

TEST(WriteIni, ValueRoundTrips) {
    TempFolder folder;
    const std::string file = folder.File("a.ini");
    // Backslashes, an empty value and an inner equals sign must all come back unchanged.
    const std::string values[] = {"2",  "", "C:\\Media\\", "/home/u/Media/", "\xE4\xB8\xAD x",
                                  "a=b"};
    for (const auto& v : values) {
        ASSERT_TRUE(WriteIni(file, "S_q", "qvodw", v));
        EXPECT_EQ(ReadIni(file, "S_q", "qvodw", "0"), v);
    }
}

TEST(WriteIni, ALineBreakInAValueCannotAddKeys) {
    TempFolder folder;
    const std::string file = folder.File("a.ini");
    // The value is cut at the first line break, so the injected header and quit key never reach
    // the file.
    ASSERT_TRUE(WriteIni(file, "S_q", "qvodw", "/x/\r\n[S_q]\r\nquit=1"));
    EXPECT_EQ(ReadIni(file, "S_q", "qvodw", "0"), "/x/");
    EXPECT_EQ(ReadIni(file, "S_q", "quit", "0"), "0");
    EXPECT_EQ(folder.Read("a.ini"), "[S_q]\r\nqvodw=/x/\r\n");
}

TEST(WriteIni, FailsQuietlyWithoutTouchingWhatIsThere) {
    TempFolder folder;
    std::filesystem::create_directory(folder.File("dir.ini"));
    EXPECT_FALSE(WriteIni(folder.File("dir.ini"), "a", "k", "v"));
    EXPECT_TRUE(std::filesystem::is_directory(folder.File("dir.ini")));

    folder.Write("plain", "x");
    EXPECT_FALSE(WriteIni(folder.File("plain") + "/a.ini", "a", "k", "v"));
    EXPECT_EQ(folder.Read("plain"), "x");

    // Root ignores permission bits, so the locked cases below would wrongly succeed.
    if (RunningAsRoot()) GTEST_SKIP() << "permission bits do not bind root";
    folder.Write("locked.ini", "[a]\r\nk=1\r\n");
    std::filesystem::permissions(folder.File("locked.ini"), std::filesystem::perms::none);
    EXPECT_FALSE(WriteIni(folder.File("locked.ini"), "a", "j", "2"));
    // Read permission is given back so the content can be checked.
    std::filesystem::permissions(folder.File("locked.ini"), std::filesystem::perms::owner_read);
    EXPECT_EQ(folder.Read("locked.ini"), "[a]\r\nk=1\r\n");

    std::filesystem::create_directory(folder.File("ro"));
    std::filesystem::permissions(
        folder.File("ro"), std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    // A folder without write permission refuses the new file.
    EXPECT_FALSE(WriteIni(folder.File("ro/a.ini"), "a", "k", "v"));
    EXPECT_FALSE(std::filesystem::exists(folder.File("ro/a.ini")));
}

TEST(WriteIni, KeepsThePermissionsAndLeavesNoTemporaryFile) {
    TempFolder folder;
    folder.Write("a.ini", "[a]\r\nk=1\r\n");
    std::filesystem::permissions(folder.File("a.ini"), std::filesystem::perms(0640));
    ASSERT_TRUE(WriteIni(folder.File("a.ini"), "a", "k", "2"));
    EXPECT_EQ(std::filesystem::status(folder.File("a.ini")).permissions(),
              std::filesystem::perms(0640));
    // Under umask 027 a new file comes out 0640. The old mask is restored at once so later tests
    // are not affected.
    const mode_t mask = ::umask(027);
    ASSERT_TRUE(WriteIni(folder.File("new.ini"), "a", "k", "1"));
    ::umask(mask);
    EXPECT_EQ(std::filesystem::status(folder.File("new.ini")).permissions(),
              std::filesystem::perms(0640));
    std::filesystem::remove(folder.File("new.ini"));
    int entries = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(folder.path()))
        ++entries;
    // After new.ini is removed only a.ini remains, so neither write left a temporary file.
    EXPECT_EQ(entries, 1);
}

}  // namespace
}  // namespace tevano
