/*
 * Builds the service address for one episode, and reads the service's reply into a failure flag
 * plus, when the reply holds "$", its title, address and kind fields.
 */
#include "core/web/episode_request.h"

#include "core/web/link_protocol.h"

namespace tevano {

std::string EpisodeRequestUrl(const std::string& baseUrl, int id, const std::string& source,
                              const std::string& index) {
    return baseUrl + "h.asp?id=" + std::to_string(id) + "&v=" + source + "&v1=" + index;
}

bool IsZeroNumber(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    // One sign is allowed, then only zeros and at most one point: "-0.0" passes; "0.1" and "--0"
    // fail; "." fails for lack of a digit.
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) text.remove_prefix(1);
    bool digit = false;
    bool point = false;
    for (char c : text) {
        if (c == '0') {
            digit = true;
        } else if (c == '.' && !point) {
            point = true;
        } else {
            return false;
        }
    }
    return digit;
}

EpisodeReply EpisodeReply::Parse(std::string_view reply) {
    EpisodeReply r;
    // The two flags are set independently: "0$x$y" is neither zero nor "1", so it has fields and
    // is not failed. Missing fields come out as "".
    r.failed = reply.empty() || reply == "1" || IsZeroNumber(reply);
    r.hasFields = reply.find('$') != std::string_view::npos;
    if (r.hasFields) {
        const auto f = SplitFields(reply, "$");
        r.title = FieldAt(f, 0);
        r.address = FieldAt(f, 1);
        r.kind = FieldAt(f, 2);
    }
    return r;
}

}  // namespace tevano
