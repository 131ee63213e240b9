/*
 * Reads and writes the player's download folder in two files. QvodCfg.ini goes through the INI
 * store, and QvodPlayer.xml is handled as raw text searched for the attribute. Reading prefers the
 * INI value, then the first XML line holding the attribute, then the default folder. Writing edits
 * the XML first, then sets the INI key, whose result is returned. File names are appended straight
 * to the player folder, so the caller supplies its trailing "/".
 */
#include "core/settings/qvod_config.h"

#include <cstdlib>

#include "core/files/atomic_file.h"
#include "core/files/text_file.h"
#include "core/settings/ini_file.h"

namespace tevano {

namespace {

constexpr const char* kIniName = "QvodCfg.ini";
constexpr const char* kXmlName = "QvodPlayer.xml";
constexpr const char* kSection = "NBQVODTERMINAL";
constexpr const char* kKey = "defaultsavepath";
constexpr std::string_view kAttribute = "Defaultsavepath=";
constexpr std::string_view kStartMark = "Defaultsavepath=\"";
constexpr std::string_view kQuote = "\"";

// An empty player folder or "0" counts as unknown.
bool Unknown(const std::string& folder) { return folder.empty() || folder == "0"; }

std::string ReplaceAll(std::string text, const std::string& from, const std::string& to) {
    size_t at = 0;
    // The search resumes after the inserted text, so a replacement that itself contains from is
    // not replaced again.
    while ((at = text.find(from, at)) != std::string::npos) {
        text.replace(at, from.size(), to);
        at += to.size();
    }
    return text;
}

}  // namespace

std::string DefaultDownloadFolder() {
    const char* home = std::getenv("HOME");
    std::string folder = home != nullptr ? home : "";
    while (!folder.empty() && folder.back() == '/') folder.pop_back();
    return folder + "/Media/";
}

std::string TextBetween(std::string_view text, std::string_view start_mark,
                        std::string_view end_mark) {
    const auto at = text.find(start_mark);
    if (at == std::string_view::npos) return "";
    const auto from = at + start_mark.size();
    const auto end = text.find(end_mark, from);
    if (end == std::string_view::npos) return "";
    return std::string(text.substr(from, end - from));
}

std::string ReadDownloadFolder(const std::string& folder) {
    if (Unknown(folder)) return DefaultDownloadFolder();
    const std::string ini = folder + kIniName;
    if (FileExists(ini)) {
        // An INI value of "0" or "" counts as unset, so the XML is consulted next.
        std::string value = ReadIni(ini, kSection, kKey, "0");
        if (value != "0" && !value.empty()) return value;
    }
    const auto xml = ReadFileBytes(folder + kXmlName);
    if (!xml) return DefaultDownloadFolder();
    for (const auto& line : SplitLines(*xml)) {
        // Only the first line with the attribute counts. If its value is not double-quoted on that
        // line, the result is "" rather than the default.
        if (line.find(kAttribute) != std::string::npos) {
            return TextBetween(line, kStartMark, kQuote);
        }
    }
    return DefaultDownloadFolder();
}

bool WriteDownloadFolder(const std::string& folder, const std::string& path) {
    if (Unknown(folder) || path.empty()) return false;
    // The explicit length 4 puts NUL in the searched set.
    if (path.find_first_of(std::string_view("\"\r\n\0", 4)) != std::string::npos) return false;

    const std::string xml_path = folder + kXmlName;
    if (const auto xml = ReadFileBytes(xml_path);
        xml && xml->find(kAttribute) != std::string::npos) {
        const std::string old = TextBetween(*xml, kStartMark, kQuote);
        // An XML with an empty or unterminated attribute is left alone; only the INI gets the
        // path.
        if (!old.empty()) {
            const std::string mark(kStartMark);
            const std::string quote(kQuote);
            // Every occurrence of the quoted old value is swapped for the new one. The result of
            // this write is not checked; only the INI result is returned.
            WriteFileAtomic(xml_path, ReplaceAll(*xml, mark + old + quote, mark + path + quote));
        }
    }
    return WriteIni(folder + kIniName, kSection, kKey, path);
}

}  // namespace tevano
