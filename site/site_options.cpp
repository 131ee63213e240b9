/*
 * Turns the command-line words into SiteOptions, walking them left to right and taking the next
 * word as the value of any flag that needs one. A flag with no value, an unknown word or a bad
 * port stops parsing with nullopt and a message in error. After the loop, a non-empty --data is
 * required.
 */
#include "site_options.h"

#include <charconv>

namespace tevano::site {

std::optional<SiteOptions> ParseSiteOptions(const std::vector<std::string>& args,
                                            std::string& error) {
    SiteOptions options;
    bool have_data = false;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Advances the shared index past the value so the loop's ++i lands on the next flag; at
        // the end of the list it sets error and yields null instead.
        auto value = [&]() -> const std::string* {
            if (i + 1 >= args.size()) {
                error = arg + " needs a value";
                return nullptr;
            }
            return &args[++i];
        };
        if (arg == "--port") {
            const std::string* v = value();
            if (!v) return std::nullopt;
            int port = -1;
            auto [end, ec] = std::from_chars(v->data(), v->data() + v->size(), port);
            // from_chars accepts a prefix, so end is checked too: "80x" stops at 'x' and is
            // refused, and "70000" fails the range test.
            if (ec != std::errc() || end != v->data() + v->size() || port < 0 || port > 65535) {
                error = "--port wants a number from 0 to 65535";
                return std::nullopt;
            }
            options.port = port;
        } else if (arg == "--data") {
            const std::string* v = value();
            if (!v) return std::nullopt;
            options.data_dir = *v;
            // Only the last --data counts, so a later "--data ''" clears it and the call fails;
            // port and listen also keep their last value, while each --tracker adds one entry.
            have_data = !v->empty();
        } else if (arg == "--listen") {
            const std::string* v = value();
            if (!v) return std::nullopt;
            options.listen = *v;
        } else if (arg == "--swarm") {
            options.swarm = true;
        } else if (arg == "--tracker") {
            const std::string* v = value();
            if (!v) return std::nullopt;
            options.trackers.push_back(*v);
        } else if (arg == "--test-control") {
            options.test_control = true;
        } else {
            error = "unknown argument " + arg;
            return std::nullopt;
        }
    }
    if (!have_data) {
        error = "--data DIR is required";
        return std::nullopt;
    }
    return options;
}

}  // namespace tevano::site
