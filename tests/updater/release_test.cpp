// The release rules: the signed manifest, the archive, and the swap of the program's files.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "release_archive.h"
#include "release_crypto.h"
#include "release_install.h"
#include "release_manifest.h"
#include "temp_folder.h"

namespace {

namespace fs = std::filesystem;
using namespace tevano::updater;

// Sample release that passes every manifest check: a 10240-byte archive named inside the update
// folder and a checksum of 64 lower-case hex digits; each refused case below changes one field of
// it.
Release Sample() { return {"2.0", "tevano-2.0.tar", 10240, std::string(64, 'a')}; }

TEST(ReleaseManifest, OnlyASignedWellFormedManifestIsRead) {
    const KeyPair key = MakeKeyPair();
    const KeyPair other = MakeKeyPair();
    const std::string good = SignedManifest(Sample(), key.secretKey);
    const auto read = ReadSignedManifest(good, key.publicKey);
    ASSERT_TRUE(read.release);
    EXPECT_EQ(read.release->version, "2.0");
    EXPECT_EQ(read.release->archive, "tevano-2.0.tar");
    EXPECT_EQ(read.release->size, 10240u);

    auto signedWith = [&](Release r) { return SignedManifest(r, key.secretKey); };
    std::string altered = good;
    // Changes the signed version line to 2.1 without signing again; "2.0\n" matches the version
    // line and not the archive name, whose "2.0" is followed by ".".
    altered.replace(altered.find("2.0\n"), 3, "2.1");
    std::string resized = good;
    // Same kind of change to the size, so the text still parses but no longer matches its
    // signature.
    resized.replace(resized.find("10240"), 5, "10241");
    Release traversal = Sample();
    traversal.archive = "../tevano";
    Release huge = Sample();
    huge.size = kMaxArchiveBytes + 1;
    Release badSum = Sample();
    badSum.sha256 = std::string(64, 'A');
    Release empty = Sample();
    empty.size = 0;
    // Each case below breaks one rule. The first five break the signature, by the wrong key, a
    // changed body, or a cut or missing signature line. The next four are correctly signed but
    // carry a bad field. The last two break the length limits.
    const struct {
        const char* name;
        std::string text;
        const PublicKey* key;
    } refused[] = {
        {"another key", good, &other.publicKey},
        {"version altered", altered, &key.publicKey},
        {"size altered", resized, &key.publicKey},
        {"no signature", good.substr(0, good.find("signature")), &key.publicKey},
        {"signature cut", good.substr(0, good.size() - 3), &key.publicKey},
        {"archive outside update/", signedWith(traversal), &key.publicKey},
        {"archive too large", signedWith(huge), &key.publicKey},
        {"checksum not lower-case hex", signedWith(badSum), &key.publicKey},
        {"empty archive", signedWith(empty), &key.publicKey},
        {"empty", "", &key.publicKey},
        {"too long", std::string(kMaxManifestBytes + 1, 'x'), &key.publicKey},
    };
    // A refusal must both withhold the release and give a non-empty reason.
    for (const auto& c : refused) {
        SCOPED_TRACE(c.name);
        const auto r = ReadSignedManifest(c.text, *c.key);
        EXPECT_FALSE(r.release);
        EXPECT_FALSE(r.problem.empty());
    }
}

TEST(ReleaseManifest, FieldsAreCheckedEvenWhenSigned) {
    const KeyPair key = MakeKeyPair();
    // A signed text with a field twice or an unknown field is refused all the same.
    const std::string sum = std::string(64, '0');
    // Three bodies, one with a repeated field, one with an unknown field and one with format
    // number 2 instead of 1.
    for (const std::string& body : std::vector<std::string>{
             "tevano-release 1\nversion 2.0\nversion 2.1\narchive a.tar\nsize 1\nsha256 " + sum +
                 "\n",
             "tevano-release 1\nversion 2.0\narchive a.tar\nsize 1\nsha256 " + sum + "\nextra x\n",
             "tevano-release 2\nversion 2.0\narchive a.tar\nsize 1\nsha256 " + sum + "\n"}) {
        // The signature is built by hand over the body text, because SignedManifest would only
        // write well-formed bodies.
        const std::string text = body + "signature " + ToHex(Sign(body, key.secretKey)) + "\n";
        EXPECT_FALSE(ReadSignedManifest(text, key.publicKey).release) << body;
    }
}

// Covers an executable entry, an empty file, a nested path, and data that holds a full 512-byte
// block of zero bytes. The reader must go by each entry's size rather than take that block for the
// archive's end.
TEST(ReleaseArchive, RoundTripKeepsBytesNamesAndModes) {
    TempFolder dir;
    dir.Write("a", std::string(1000, 'x'));
    dir.Write("b", "");
    dir.Write("c", std::string(512, '\0') + "tail");
    const fs::path tar = dir.File("r.tar");
    ASSERT_TRUE(WriteArchive({{"tevano", dir.File("a"), true},
                              {"Qvod/empty", dir.File("b"), false},
                              {"share/deep/c.bin", dir.File("c"), false}},
                             tar));
    fs::create_directory(dir.File("out"));
    std::vector<std::string> names;
    // ExtractArchive answers "" on success and lists the names in archive order.
    EXPECT_EQ(ExtractArchive(tar, dir.File("out"), names), "");
    EXPECT_EQ(names, (std::vector<std::string>{"tevano", "Qvod/empty", "share/deep/c.bin"}));
    EXPECT_EQ(dir.Read("out/tevano"), dir.Read("a"));
    EXPECT_EQ(dir.Read("out/Qvod/empty"), "");
    EXPECT_EQ(dir.Read("out/share/deep/c.bin"), dir.Read("c"));
    // Only the entry written with the executable flag comes out with the owner's execute bit.
    EXPECT_NE(fs::status(dir.File("out/tevano")).permissions() & fs::perms::owner_exec,
              fs::perms::none);
    EXPECT_EQ(fs::status(dir.File("out/Qvod/empty")).permissions() & fs::perms::owner_exec,
              fs::perms::none);
}

// A header block of a hostile archive, written by hand.
std::string Header(const std::string& name, char type, size_t size) {
    // Every field not set below stays zero, including the NUL that ends each octal field.
    std::string h(512, '\0');
    h.replace(0, name.size(), name);
    auto octal = [&](size_t at, size_t width, unsigned long long v) {
        char buf[16];
        // Writes width-1 zero-padded octal digits and replaces only that many bytes, so the
        // field's last byte stays NUL. For example, size 1 becomes "00000000001" in the 12-byte
        // field at 124.
        std::snprintf(buf, sizeof buf, "%0*llo", static_cast<int>(width - 1), v);
        h.replace(at, width - 1, buf);
    };
    octal(100, 8, 0644);
    octal(124, 12, size);
    h[156] = type;
    h.replace(257, 5, "ustar");
    unsigned sum = 0;
    // The tar checksum counts the eight checksum bytes as spaces, since the real value is not
    // known until the sum is taken.
    for (size_t i = 0; i < 512; ++i)
        sum += (i >= 148 && i < 156) ? ' ' : static_cast<unsigned char>(h[i]);
    // Six digits at 148, the NUL left at 154, and a space at 155 fill the checksum field.
    octal(148, 7, sum);
    h[155] = ' ';
    return h;
}

TEST(ReleaseArchive, HostileArchivesAreRefusedWhole) {
    // Two zero blocks mark the end of a tar archive.
    const std::string end(1024, '\0');
    // One data block holding the single byte that the headers below announce as size 1.
    const std::string file = std::string("x") + std::string(511, '\0');
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"parent folder", Header("../evil", '0', 1) + file + end},
        {"inner parent", Header("a/../../evil", '0', 1) + file + end},
        {"absolute", Header("/tmp/evil", '0', 1) + file + end},
        {"symbolic link", Header("link", '2', 0) + end},
        {"hard link", Header("link", '1', 0) + end},
        {"device", Header("dev", '3', 0) + end},
        {"bad checksum",
         [] {
             // The name is changed after the checksum was computed, so the header no longer adds
             // up.
             std::string h = Header("a", '0', 1);
             h[0] = 'b';
             return h;
         }() +
             file + end},
        {"truncated data", Header("a", '0', 4096) + file},
        {"no end", Header("a", '0', 1) + file},
        {"name twice", Header("a", '0', 1) + file + Header("a", '0', 1) + file + end},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder dir;
        dir.Write("r.tar", c.bytes);
        fs::create_directory(dir.File("out"));
        std::vector<std::string> names;
        // Any non-empty answer counts as a refusal, whatever the reason given.
        EXPECT_NE(ExtractArchive(dir.File("r.tar"), dir.File("out"), names), "");
        // Nothing may be written next to the temporary folder or at the absolute path, even before
        // the fault is found.
        EXPECT_FALSE(fs::exists(dir.path() + "/../evil"));
        EXPECT_FALSE(fs::exists("/tmp/evil"));
    }
}

// A program folder with the user's files around the program's.
struct ProgramFolder {
    // Holds the installed program, the user's files beside it, and under staged/ the new release's
    // files, including one name (README) that the program folder does not have.
    TempFolder dir;
    ProgramFolder() {
        fs::create_directories(dir.File("Qvod"));
        fs::create_directories(dir.File("web/cache"));
        fs::create_directories(dir.File("staged/Qvod"));
        dir.Write("tevano", "old program");
        dir.Write("Qvod/QvodTerminal.exe", "old engine");
        dir.Write("config.dll", "[S_q]\r\ns_bo=2\r\n");
        dir.Write("date.dat", "1|a|b\r\n");
        dir.Write("Qvod/QvodCfg.ini", "[QvodPlayer]\r\nDefaultSavePath=/x\r\n");
        dir.Write("web/cache/x", "cookie");
        dir.Write("staged/tevano", "new program");
        dir.Write("staged/Qvod/QvodTerminal.exe", "new engine");
        dir.Write("staged/README", "new file");
    }
};

TEST(ReleaseInstall, ReplacesTheProgramAndKeepsTheUsersFiles) {
    ProgramFolder p;
    // Only the listed names are moved from staged/ into the program folder; the user's files are
    // not in the list and must stay as they were.
    EXPECT_EQ(InstallRelease(p.dir.File("staged"), {"tevano", "Qvod/QvodTerminal.exe", "README"},
                             p.dir.path()),
              "");
    EXPECT_EQ(p.dir.Read("tevano"), "new program");
    EXPECT_EQ(p.dir.Read("Qvod/QvodTerminal.exe"), "new engine");
    EXPECT_EQ(p.dir.Read("README"), "new file");
    EXPECT_EQ(p.dir.Read("config.dll"), "[S_q]\r\ns_bo=2\r\n");
    EXPECT_EQ(p.dir.Read("Qvod/QvodCfg.ini"), "[QvodPlayer]\r\nDefaultSavePath=/x\r\n");
    EXPECT_EQ(p.dir.Read("web/cache/x"), "cookie");
    // After a successful swap the folder holding the replaced files is gone.
    EXPECT_FALSE(p.dir.Exists(kOldFolder));
}

TEST(ReleaseInstall, ARefusedOrFailedStepLeavesTheProgramAsItWas) {
    // Each name here stands for the user's files or for the updater's own folder. Some do not
    // exist in the program folder, so the refusal depends on the name alone. Listing one beside
    // tevano must stop the whole install before tevano is touched.
    for (const std::string& user : std::vector<std::string>{
             "config.dll", "date_f.dat", "Qvod/QvodPlayer.xml", "web/x", ".update-old/tevano"}) {
        SCOPED_TRACE(user);
        ProgramFolder p;
        fs::create_directories(fs::path(p.dir.File("staged/" + user)).parent_path());
        p.dir.Write("staged/" + user, "overwritten");
        EXPECT_NE(InstallRelease(p.dir.File("staged"), {"tevano", user}, p.dir.path()), "");
        EXPECT_EQ(p.dir.Read("tevano"), "old program");
        EXPECT_EQ(p.dir.Read("config.dll"), "[S_q]\r\ns_bo=2\r\n");
    }
    // The second file cannot be put in place (a folder stands there): the first goes back.
    ProgramFolder p;
    // A folder where README should go makes the third move fail after the first two files were
    // already swapped.
    fs::create_directories(p.dir.File("README"));
    EXPECT_NE(InstallRelease(p.dir.File("staged"), {"tevano", "Qvod/QvodTerminal.exe", "README"},
                             p.dir.path()),
              "");
    // Both earlier swaps are undone, and the folder of old files is removed afterwards.
    EXPECT_EQ(p.dir.Read("tevano"), "old program");
    EXPECT_EQ(p.dir.Read("Qvod/QvodTerminal.exe"), "old engine");
    EXPECT_TRUE(fs::is_directory(p.dir.File("README")));
    EXPECT_FALSE(p.dir.Exists(kOldFolder));
}

}  // namespace
