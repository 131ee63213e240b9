/*
 * Produces the site's help and version texts through the shared command-line formatters.
 */
#include "site_help.h"

#include "core/startup/command_line.h"

namespace tevano::site {

std::string SiteHelp() {
    // The site's own options come first and the standard ones are appended after them, so the help
    // lists them in that order.
    std::vector<OptionHelp> options = {
        {"--data DIR", "the data folder (required)"},
        {"--port N", "the port to listen on, 8731 by default; 0 takes a free one"},
        {"--listen ADDR", "the address to listen on, 127.0.0.1 by default"},
        {"--swarm", "make metadata for the media and give series episodes as peer-to-peer items"},
        {"--tracker URL", "with --swarm: an announce address in the metadata (may be repeated)"},
        {"--test-control", "add the fault and log endpoints under /test/ that tests use"},
    };
    for (OptionHelp& option : StandardOptions()) options.push_back(std::move(option));
    // FormatHelp takes, in order, the usage line, the description, the option list and the closing
    // notes.
    return FormatHelp({
        "tevano-site --data DIR [--port N] [--listen ADDR] [--swarm [--tracker URL]...] [--test-control]",
        "The reference service site of Tevano: the catalogue, series pages, search, episode\n"
        "replies, the update manifest and the media that the program asks for.",
        options,
        "On its first start the site makes site.db (the sample catalogue) and wen.txt (the update\n"
        "manifest) in DIR; media are served from DIR/media and the signed release from DIR/update\n"
        "(release.txt and its archive, made by tevano-release or scripts/make-release). The\n"
        "first line printed names the address it listens on; then it logs one line per request\n"
        "and stops on SIGINT or SIGTERM.",
    });
}

// The caller supplies the version string; main passes the compile-time TEVANO_VERSION.
std::string SiteVersion(const std::string& version) {
    return FormatVersion("tevano-site", version, "The reference service site of Tevano.");
}

}  // namespace tevano::site
