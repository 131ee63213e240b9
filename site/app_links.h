#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tevano::site {

// The links of the application's own schemes that the pages carry, in the exact forms the
// application parses.

// "eeqvod://" + kind, address, title, episode (the three escaped), id, source, index, "&&&"-joined.
std::string PlayLink(std::string_view kind, std::string_view address, std::string_view title,
                     std::string_view episode, int64_t id, int64_t source, int64_t index);
// "eebovod://" + id "-" source "-" index "-" escaped title (with "-" escaped too).
std::string EpisodeLink(int64_t id, int64_t source, int64_t index, std::string_view title);
// "eeshow://show.asp?id=" + id: the series page, opened in the side pane.
std::string ShowLink(int64_t id);
// "eetvs://" + title "&&&" query: a live channel.
std::string LiveLink(std::string_view title, std::string_view query);
// The site's web player page for a kind and a raw media address.
std::string WebPlayerPath(std::string_view kind, std::string_view address);

}  // namespace tevano::site
