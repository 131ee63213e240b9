#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue.h"

namespace tevano::site {

// A series with the episode its play button starts (the first of its first source).
struct SeriesCard {
    Title series;
    std::optional<Episode> first;
};

struct SourceEpisodes {
    Source source;
    std::vector<Episode> episodes;
};

// The pages of the catalogue, the side pane and the search pane. origin is the site's own
// "http://host:port", from which media addresses are built.
std::string CataloguePage(const std::vector<Title>& films, const std::vector<SeriesCard>& series,
                          const std::vector<Title>& channels, std::string_view origin);
std::string ShowPage(const Title& series, const std::vector<SourceEpisodes>& sources);
// A film's or a live channel's page at the series pages' address: cover, description, play link.
std::string TitlePage(const Title& title, std::string_view origin);
std::string RightPage(const std::vector<Title>& films, const std::vector<SeriesCard>& series,
                      std::string_view origin);
std::string SearchPage(std::string_view term, const std::vector<SeriesCard>& results,
                       std::string_view origin);

// The address under which the site serves a media file, and a title's cover picture.
std::string MediaAddress(std::string_view origin, std::string_view file);
std::string CoverPath(int64_t id);

}  // namespace tevano::site
