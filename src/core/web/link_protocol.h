#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tevano {

// The program's own link schemes in the service's pages.
inline constexpr std::string_view kShowScheme = "eeshow://";
inline constexpr std::string_view kLiveScheme = "eetvs://";
inline constexpr std::string_view kEpisodeScheme = "eebovod://";
inline constexpr std::string_view kPlayScheme = "eeqvod://";
inline constexpr std::string_view kHomeScheme = "fanhome://";
inline constexpr std::string_view kOpenScheme = "open://";
inline constexpr std::string_view kDeleteScheme = "delk://";
inline constexpr std::string_view kAppSchemes[] = {kPlayScheme, kEpisodeScheme, kShowScheme,
                                                   kLiveScheme, kHomeScheme,    kOpenScheme,
                                                   kDeleteScheme};

// Whether an address starts with one of the program's schemes (name and ":", any case): such
// an address is handled by the program and never loaded by a pane.
bool IsAppScheme(std::string_view address);
// The schemes' names joined by "|", for a pattern in the pages' script.
std::string AppSchemeNames();

// Field separators of the payloads.
inline constexpr std::string_view kDescriptorSeparator = "&&&";
inline constexpr std::string_view kEpisodeKeySeparator = "-";

// Whether the scheme text occurs anywhere in url (case-sensitive), as the panes test it.
bool HasScheme(std::string_view url, std::string_view scheme);

// url with every occurrence of the scheme text removed, and then one trailing "/" when asked.
std::string SchemePayload(std::string_view url, std::string_view scheme, bool dropTrailingSlash);

// Plain split, no quoting: a separator inside a field splits it. "" gives one empty field.
std::vector<std::string> SplitFields(std::string_view text, std::string_view separator);

// Field i, or "" when there are fewer fields.
std::string FieldAt(const std::vector<std::string>& fields, size_t i);

// A decimal 32-bit integer, spaces around it allowed; false for anything else (empty text,
// letters, a value out of range).
bool ParseInt32(std::string_view text, int& value);
// The same with 0 for what is no number.
int Int32Or0(std::string_view text);

// The payload of an "eeqvod://" link: kind, address, title and episode as the link carries them
// (the last three in escaped form), then id, source and index as text.
struct PlayDescriptor {
    std::string kind;
    std::string address;
    std::string title;
    std::string episode;
    std::string id;
    std::string source;
    std::string index;

    static PlayDescriptor Parse(std::string_view payload);
    // "eeqvod://" followed by the seven fields.
    std::string Link() const;
};

// The payload of an "eebovod://" link: id "-" source "-" index "-" title. Only the first four
// pieces count, so a title with "-" is cut at it.
struct EpisodeKey {
    int id = 0;  // 0 when the first piece is no number
    std::string source;
    std::string index;
    std::string title;

    static EpisodeKey Parse(std::string_view payload);
};

}  // namespace tevano
