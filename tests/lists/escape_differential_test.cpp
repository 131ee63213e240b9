// EscapeText/UnescapeText against a real ECMAScript engine's escape/unescape.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "core/files/text_file.h"
#include "core/lists/escape_text.h"
#include "core/lists/utf16_text.h"
#include "temp_folder.h"

namespace tevano {
namespace {

// The node script reads in.txt as Latin-1, with one input per line as space-separated hex UTF-16
// units; lines.pop() drops the empty piece after the last newline, and an empty line becomes an
// empty string. Each output line is escape(s), a tab, then unescape(s) as hex units, so the
// unescape side is compared unit by unit.
constexpr const char* kScript = R"(
const fs = require('fs');
const lines = fs.readFileSync(process.argv[2], 'latin1').split('\n');
lines.pop();
const hex = (s) => Array.from({length: s.length}, (_, i) => s.charCodeAt(i).toString(16)).join(' ');
const out = lines.map((line) => {
  const units = line === '' ? [] : line.split(' ').map((h) => parseInt(h, 16));
  const s = String.fromCharCode(...units);
  return escape(s) + '\t' + hex(unescape(s));
});
fs.writeFileSync(process.argv[3], out.join('\n') + '\n', 'latin1');
)";

// Pieces that exercise every branch of the two functions.
std::u16string RandomString(std::mt19937& random) {
    static const char* const kEscapes[] = {
        "%",   "%u",   "%4",   "%41",    "%7e",    "%uD800",       "%u4e2d", "%U4E2D", "%uZZZZ",
        "%G1", "%%41", "%u12", "%u00e9", "%uDC00", "%ud83d%ude00", "%FF",    "%0A",    "%2"};
    // pick(n) draws uniformly from 0 to n-1, so pick(12) gives 0 to 11 pieces and an empty string
    // can occur.
    auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); };
    std::u16string s;
    const int pieces = pick(12);
    for (int i = 0; i < pieces; ++i) {
        switch (pick(8)) {
            case 0:
                // 0x20 + pick(0x5F) spans 0x20..0x7E, so 0x7F is never drawn here.
                s += static_cast<char16_t>(0x20 + pick(0x5F));
                break;  // printable ASCII
            case 1:
                s += static_cast<char16_t>(pick(0x20));
                break;  // controls
            case 2:
                s += static_cast<char16_t>(0x80 + pick(0x80));
                break;  // Latin-1
            case 3:
                s += static_cast<char16_t>(0x4E00 + pick(0x5200));
                break;                          // CJK
            case 4: {                           // non-BMP as a surrogate pair
                const int cp = pick(0x100000);  // offset above U+FFFF
                // Example: cp 0xF600, which is U+1F600 less 0x10000, gives high 0xD800 + 0x3D =
                // 0xD83D and low 0xDC00 + 0x200 = 0xDE00, the pair kEscapes also spells as
                // %ud83d%ude00.
                s += static_cast<char16_t>(0xD800 + (cp >> 10));
                s += static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
                break;
            }
            case 5:
                // Covers 0xD800..0xDFFF, high or low; the unit stays unpaired unless a
                // neighbouring piece happens to complete a pair.
                s += static_cast<char16_t>(0xD800 + pick(0x800));
                break;  // lone surrogate
            // Cases 6 and 7 share one branch, so about a quarter of the pieces are escape-like
            // ASCII text, widened byte by byte into units.
            case 6:
            case 7: {
                const std::string e = kEscapes[pick(std::size(kEscapes))];
                s.append(e.begin(), e.end());
                break;
            }
        }
    }
    return s;
}

// Writes each unit in lowercase hex without padding, separated by single spaces, the same form as
// the script's hex(), so both sides compare as plain strings; an empty input gives an empty
// string.
std::string Hex(const std::u16string& units) {
    std::ostringstream out;
    for (size_t i = 0; i < units.size(); ++i)
        out << (i ? " " : "") << std::hex << static_cast<unsigned>(units[i]);
    return out.str();
}

TEST(EscapeDifferential, AgreesWithAScriptEngineOnGeneratedStrings) {
    if (std::system("command -v node >/dev/null 2>&1") != 0) {
        GTEST_SKIP() << "node is not installed: the differential test needs a script engine";
    }
    // A fixed seed gives the same 4000 inputs on every run, so any mismatch can be reproduced.
    std::mt19937 random(20261212);
    std::vector<std::u16string> inputs;
    for (int i = 0; i < 4000; ++i) inputs.push_back(RandomString(random));

    TempFolder folder;
    std::string listed;
    // Every input ends with a newline, which the script's lines.pop() relies on.
    for (const auto& s : inputs) listed += Hex(s) + "\n";
    folder.Write("in.txt", listed);
    folder.Write("run.js", kScript);
    const std::string command = "node " + folder.File("run.js") + " " + folder.File("in.txt") +
                                " " + folder.File("out.txt");
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    const auto lines = SplitLines(folder.Read("out.txt"));
    ASSERT_EQ(lines.size(), inputs.size());

    int mismatches = 0;
    // Stops after 10 mismatches so a run with many stays readable.
    for (size_t i = 0; i < inputs.size() && mismatches < 10; ++i) {
        const auto tab = lines[i].find('\t');
        ASSERT_NE(tab, std::string::npos);
        // EscapeText and UnescapeText work on UTF-8, so the input is converted first and the
        // unescaped result is turned back into UTF-16 units for the hex comparison.
        const std::string text = Utf16ToUtf8(inputs[i]);
        const std::string escaped = EscapeText(text);
        const std::string unescaped = Hex(Utf8ToUtf16(UnescapeText(text)));
        if (escaped != lines[i].substr(0, tab) || unescaped != lines[i].substr(tab + 1)) {
            ++mismatches;
            ADD_FAILURE() << "input units [" << Hex(inputs[i]) << "]\n  escape: ours " << escaped
                          << " engine " << lines[i].substr(0, tab) << "\n  unescape: ours ["
                          << unescaped << "] engine [" << lines[i].substr(tab + 1) << "]";
        }
    }
}

}  // namespace
}  // namespace tevano
