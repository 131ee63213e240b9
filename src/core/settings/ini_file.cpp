/*
 * Reads and rewrites INI files as whole texts. Parse sets aside a leading UTF-8 byte-order mark
 * and splits the rest into lines. ReadIni and WriteIni both walk those lines, tracking whether the
 * last section line matched the wanted name. ReadIni returns the first matching key it finds.
 * WriteIni edits the line list and hands the whole rebuilt text to WriteFileAtomic.
 */
#include "core/settings/ini_file.h"

#include <sys/stat.h>

#include <cerrno>
#include <optional>
#include <string_view>
#include <vector>

#include "core/files/atomic_file.h"
#include "core/files/text_file.h"

namespace tevano {

namespace {

// Values are cut to this many bytes only when read; WriteIni stores them at full length.
constexpr size_t kMaxValueBytes = 254;
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view Trim(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    return text;
}

// Only A to Z are folded, so names with non-ASCII letters must match byte for byte.
char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool SameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (Lower(a[i]) != Lower(b[i])) return false;
    }
    return true;
}

// "[name]" with blanks allowed around; the name is what stands before "]". A line without the
// closing bracket is no section line, so a half-typed one does not take the keys after it away.
std::optional<std::string_view> SectionName(std::string_view line) {
    line = Trim(line);
    if (line.empty() || line.front() != '[') return std::nullopt;
    line.remove_prefix(1);
    // The first "]" ends the name, so "[a]b]" names section "a", and any text after the bracket is
    // ignored.
    const auto close = line.find(']');
    if (close == std::string_view::npos) return std::nullopt;
    return Trim(line.substr(0, close));
}

struct KeyLine {
    std::string_view key;
    std::string_view value;
};

std::optional<KeyLine> ParseKeyLine(std::string_view line) {
    // The first "=" splits the key from the value, so a value may hold "=": "k = a=b" gives key
    // "k" and value "a=b". Lines without "=" are skipped.
    const auto equals = line.find('=');
    if (equals == std::string_view::npos) return std::nullopt;
    // Only a matched pair of quotes is removed: "\"x\"" gives x, while "\"x'" and a lone quote are
    // kept as they are.
    std::string_view value = Trim(line.substr(equals + 1));
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
        value.back() == value.front()) {
        value = value.substr(1, value.size() - 2);
    }
    return KeyLine{Trim(line.substr(0, equals)), value};
}

struct Document {
    std::string prefix;  // a byte-order mark, kept as found
    std::vector<std::string> lines;
};

Document Parse(std::string_view content) {
    Document doc;
    if (content.starts_with(kByteOrderMark)) {
        doc.prefix = kByteOrderMark;
        content.remove_prefix(kByteOrderMark.size());
    }
    doc.lines = SplitLines(content);
    return doc;
}

// Cuts text to at most max bytes, backing off a UTF-8 sequence that the cut would split.
std::string CutUtf8(std::string_view text, size_t max) {
    if (text.size() <= max) return std::string(text);
    size_t cut = max;
    size_t back = 0;
    // Steps back over at most three continuation bytes, starting from the first byte past the
    // limit. Example with max 4 on "ab" followed by a three-byte character and "c": text[4] and
    // text[3] are continuation bytes, so cut moves back to 2, where the lead byte stands. The
    // result is "ab".
    while (cut > 0 && back < 3 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) {
        --cut;
        ++back;
    }
    // Not a sequence we split (stray continuation bytes): cut where the limit is.
    if ((static_cast<unsigned char>(text[cut]) & 0xC0) != 0xC0) cut = max;
    return std::string(text.substr(0, cut));
}

}  // namespace

std::string ReadIni(const std::string& file, const std::string& section, const std::string& key,
                    const std::string& default_value) {
    const auto content = ReadFileBytes(file);
    // A missing file and an unreadable one both give the default.
    if (!content) return default_value;
    const Document doc = Parse(*content);
    bool inSection = false;
    for (const auto& line : doc.lines) {
        if (const auto name = SectionName(line)) {
            // Every later section line decides this again, so keys in a repeated section are still
            // searched; the first match in file order wins.
            inSection = SameName(*name, section);
            continue;
        }
        if (!inSection) continue;
        const auto entry = ParseKeyLine(line);
        if (!entry || !SameName(entry->key, key)) continue;
        std::string_view value = entry->value;
        // A NUL inside the value ends it before the length cut is applied.
        const auto nul = value.find('\0');
        if (nul != std::string_view::npos) value = value.substr(0, nul);
        return CutUtf8(value, kMaxValueBytes);
    }
    return default_value;
}

bool WriteIni(const std::string& file, const std::string& section, const std::string& key,
              const std::string& value) {
    // An empty section or key is refused before the file is touched.
    if (section.empty() || key.empty()) return false;
    std::string_view stored = value;
    // Only the text before the first CR, LF or NUL is stored; the explicit length 3 keeps the NUL
    // in the searched set.
    const auto end = stored.find_first_of(std::string_view("\r\n\0", 3));
    if (end != std::string_view::npos) stored = stored.substr(0, end);

    Document doc;
    if (const auto content = ReadFileBytes(file)) {
        doc = Parse(*content);
    } else {
        // Only a file that is not there may be created; anything else there is kept untouched.
        struct stat info {};
        // ReadFileBytes gave nothing: the file is created only when lstat reports it missing. A
        // path that exists, or any other error, returns false without writing.
        if (::lstat(file.c_str(), &info) == 0 || errno != ENOENT) return false;
    }

    const std::string newLine = key + "=" + std::string(stored);
    std::optional<size_t> sectionAt;
    size_t insertAt = 0;  // after the last non-blank line of the first matching section
    bool inSection = false;
    // inFirst holds only inside the first matching section, so an appended key goes there even
    // when the section name repeats later.
    bool inFirst = false;
    bool done = false;
    // Later repeats of the section are still searched for an existing key; the loop stops at the
    // first one replaced, and only that line changes.
    for (size_t i = 0; i < doc.lines.size() && !done; ++i) {
        const auto& line = doc.lines[i];
        if (const auto name = SectionName(line)) {
            inSection = SameName(*name, section);
            inFirst = inSection && !sectionAt;
            if (inFirst) {
                sectionAt = i;
                insertAt = i + 1;
            }
            continue;
        }
        if (!inSection) continue;
        if (const auto entry = ParseKeyLine(line); entry && SameName(entry->key, key)) {
            // The key keeps the spelling found in the file. Blanks around "=" and any enclosing
            // quotes are dropped.
            doc.lines[i] = std::string(entry->key) + "=" + std::string(stored);
            done = true;
        } else if (inFirst && !Trim(line).empty()) {
            insertAt = i + 1;
        }
    }
    if (!done) {
        if (sectionAt) {
            doc.lines.insert(doc.lines.begin() + static_cast<std::ptrdiff_t>(insertAt), newLine);
        } else {
            // No matching section exists, so one is appended at the end, using the section name as
            // given.
            doc.lines.push_back("[" + section + "]");
            doc.lines.push_back(newLine);
        }
    }

    // A byte-order mark found on reading is written back, and every line, the last included, ends
    // in CR LF.
    std::string out = doc.prefix;
    for (const auto& line : doc.lines) {
        out += line;
        out += "\r\n";
    }
    return WriteFileAtomic(file, out);
}

}  // namespace tevano
