/*
 * Parses the tab-separated catalogue text into CatalogueData, one record per line that is not
 * empty or a comment. Each line is split on every tab; the first field names the kind of record,
 * which fixes the field count and which fields must be numbers. Any mismatch throws with the
 * 1-based line number.
 */
#include "sample_catalogue.h"

#include <charconv>
#include <stdexcept>
#include <string>
#include <vector>

namespace tevano::site {

namespace {

// Splits on every tab without trimming, so empty fields are kept: "a\t\tb" gives three fields with
// an empty middle one, and a line with no tab gives one field.
std::vector<std::string> Fields(std::string_view line) {
    std::vector<std::string> fields;
    size_t start = 0;
    while (true) {
        size_t tab = line.find('\t', start);
        // For the last field tab is npos, which substr takes to mean the rest of the line.
        fields.emplace_back(line.substr(start, tab == std::string_view::npos ? tab : tab - start));
        if (tab == std::string_view::npos) break;
        start = tab + 1;
    }
    return fields;
}

int64_t Number(const std::string& text, size_t line) {
    int64_t value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Partial parses are rejected as well: "12x" stops at x and throws, and so does an empty
    // field.
    if (ec != std::errc() || end != text.data() + text.size()) {
        throw std::invalid_argument("catalogue line " + std::to_string(line) +
                                    ": not a number: " + text);
    }
    return value;
}

// "-" marks a listed episode that has no media yet.
std::string Media(const std::string& field) { return field == "-" ? std::string() : field; }

}  // namespace

CatalogueData ParseCatalogueTsv(std::string_view text) {
    CatalogueData data;
    size_t line_number = 0;
    size_t at = 0;
    while (at < text.size()) {
        size_t end = text.find('\n', at);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(at, end - at);
        // On the last line at can step one past the end of the text, which ends the loop.
        at = end + 1;
        ++line_number;
        // Dropping a trailing carriage return lets files with CRLF line ends parse the same way.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.empty() || line.front() == '#') continue;

        std::vector<std::string> f = Fields(line);
        auto need = [&](size_t count) {
            if (f.size() != count) {
                throw std::invalid_argument("catalogue line " + std::to_string(line_number) +
                                            ": expected " + std::to_string(count) + " fields");
            }
        };
        // The Title is brace-initialised, so the arguments follow its member order, not the
        // line's: f[8] is placed before f[5] and f[6].
        if (f[0] == "film") {  // id title actors tags kind media seconds description
            need(9);
            data.titles.push_back({Number(f[1], line_number), TitleType::Film, f[2], f[3], f[4],
                                   f[8], f[5], f[6], ""});
        } else if (f[0] == "series") {  // id title actors tags description
            need(6);
            data.titles.push_back(
                {Number(f[1], line_number), TitleType::Series, f[2], f[3], f[4], f[5], "", "", ""});
        } else if (f[0] == "source") {  // series number name kind
            need(5);
            data.sources.push_back(
                {Number(f[1], line_number), Number(f[2], line_number), f[3], f[4]});
        } else if (f[0] == "episode") {  // series source index name media available seconds
            need(8);
            // Only the exact text "1" in f[6] sets the flag; "0", "yes" and an empty field all
            // give false.
            data.episodes.push_back({Number(f[1], line_number), Number(f[2], line_number),
                                     Number(f[3], line_number), f[4], Media(f[5]), f[6] == "1"});
        } else if (f[0] == "channel") {  // id title query media seconds description
            need(7);
            data.titles.push_back({Number(f[1], line_number), TitleType::Channel, f[2], "", "",
                                   f[6], "", f[4], f[3]});
        } else {
            throw std::invalid_argument("catalogue line " + std::to_string(line_number) +
                                        ": unknown record " + f[0]);
        }
    }
    return data;
}

}  // namespace tevano::site
