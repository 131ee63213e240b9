// WriteIni on generated files: the written key reads back, every other key reads as before.
#include <gtest/gtest.h>
#include <strings.h>

#include <random>
#include <string>
#include <vector>

#include "core/settings/ini_file.h"
#include "temp_folder.h"

namespace tevano {
namespace {

// Pairs that differ only in case, plus names with a space, test case-blind matching and inner
// blanks.
const std::vector<std::string> kSections = {"S_q", "s_Q", "User", "user", "Ver", "x y"};
const std::vector<std::string> kKeys = {"quit", "QUIT", "Name", "ts", "h_w", "k 2"};

// Builds 0 to 13 lines, each ending in CR LF or LF. About a third are section headers, half are
// key lines and the rest are blank or comment lines, all padded with random blanks. Values include
// paired and unpaired quotes, an equals sign and UTF-8.
std::string RandomFile(std::mt19937& random) {
    // Uniform over 0 to n − 1, so n must be at least 1.
    auto pick = [&](size_t n) { return std::uniform_int_distribution<size_t>(0, n - 1)(random); };
    const char* const blanks[] = {"", " ", "\t", "  "};
    const char* const values[] = {"2", "", "\"q\"", "'s'", " a b ", "x=y", "\xE4\xB8\xAD", "\"u"};
    const char* const ends[] = {"\r\n", "\n"};
    std::string text;
    const size_t lines = pick(14);
    for (size_t i = 0; i < lines; ++i) {
        switch (pick(6)) {
            case 0:
            case 1:
                text += std::string(blanks[pick(4)]) + "[" + kSections[pick(kSections.size())] +
                        "]" + blanks[pick(4)];
                break;
            case 2:
            case 3:
            case 4:
                text += std::string(blanks[pick(4)]) + kKeys[pick(kKeys.size())] + blanks[pick(4)] +
                        "=" + values[pick(8)];
                break;
            default:
                text += pick(2) ? "" : "; junk line";
        }
        text += ends[pick(2)];
    }
    return text;
}

TEST(WriteIniProperty, ChangesOnlyTheKeyItWrites) {
    // The fixed seed makes every run draw the same 400 files, so a failure can be reproduced.
    std::mt19937 random(42);
    auto pick = [&](size_t n) { return std::uniform_int_distribution<size_t>(0, n - 1)(random); };
    const char* const written[] = {"1", "", "14750", "/home/u/Q/", "a \"b\" c", "\xE4\xB8\xAD"};
    TempFolder folder;
    const std::string file = folder.File("config.dll");
    for (int round = 0; round < 400; ++round) {
        const std::string original = RandomFile(random);
        folder.Write("config.dll", original);
        std::vector<std::string> before;
        // Snapshots all 36 section and key reads before the write.
        for (const auto& s : kSections)
            for (const auto& k : kKeys) before.push_back(ReadIni(file, s, k, "<none>"));

        const std::string& section = kSections[pick(kSections.size())];
        const std::string& key = kKeys[pick(kKeys.size())];
        const std::string value = written[pick(std::size(written))];
        ASSERT_TRUE(WriteIni(file, section, key, value));

        size_t i = 0;
        for (const auto& s : kSections) {
            for (const auto& k : kKeys) {
                // Lookup ignores case, so writing S_q/quit must also change what s_Q/QUIT reads.
                const bool same = strcasecmp(s.c_str(), section.c_str()) == 0 &&
                                  strcasecmp(k.c_str(), key.c_str()) == 0;
                const std::string now = ReadIni(file, s, k, "<none>");
                if (same) {
                    EXPECT_EQ(now, value) << "file:\n"
                                          << original << "\nwrote " << section << "/" << key;
                } else {
                    EXPECT_EQ(now, before[i]) << "file:\n"
                                              << original << "\nwrote " << section << "/" << key
                                              << ", read " << s << "/" << k;
                }
                ++i;
            }
        }
        // Stops after the first failing round so one fault does not print hundreds of files.
        if (HasFailure()) return;
    }
}

}  // namespace
}  // namespace tevano
