#include "app_links.h"

#include "core/lists/escape_text.h"

namespace tevano::site {

std::string PlayLink(std::string_view kind, std::string_view address, std::string_view title,
                     std::string_view episode, int64_t id, int64_t source, int64_t index) {
    return "eeqvod://" + std::string(kind) + "&&&" + EscapeText(address) + "&&&" +
           EscapeText(title) + "&&&" + EscapeText(episode) + "&&&" + std::to_string(id) + "&&&" +
           std::to_string(source) + "&&&" + std::to_string(index);
}

std::string EpisodeLink(int64_t id, int64_t source, int64_t index, std::string_view title) {
    // The program splits this payload on "-", which escape() leaves alone; "%2D" keeps a title
    // such as "Half-Life" whole and still unescapes to the same text.
    std::string escaped;
    for (char c : EscapeText(title)) {
        if (c == '-') {
            escaped += "%2D";
        } else {
            escaped += c;
        }
    }
    return "eebovod://" + std::to_string(id) + "-" + std::to_string(source) + "-" +
           std::to_string(index) + "-" + escaped;
}

std::string ShowLink(int64_t id) { return "eeshow://show.asp?id=" + std::to_string(id); }

std::string LiveLink(std::string_view title, std::string_view query) {
    return "eetvs://" + std::string(title) + "&&&" + std::string(query);
}

std::string WebPlayerPath(std::string_view kind, std::string_view address) {
    return "/play.htm?" + std::string(kind) + "$$$" + EscapeText(address);
}

}  // namespace tevano::site
