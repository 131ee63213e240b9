#pragma once

#include <string_view>

#include "catalogue.h"

namespace tevano::site {

// The catalogue a fresh site starts with (site/sample_catalogue.tsv, compiled in). The same
// file tells scripts/make-sample-media which clips and covers to make.
std::string_view SampleCatalogueTsv();

// Reads the tab-separated catalogue format: one record per line, the first field naming it
// (film, series, source, episode, channel); "#" starts a comment line. Throws
// std::invalid_argument naming the line of a malformed record.
CatalogueData ParseCatalogueTsv(std::string_view text);

}  // namespace tevano::site
