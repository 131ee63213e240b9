#pragma once

#include <string>
#include <string_view>

namespace tevano {

// The service request for one episode of a series: BaseUrl + "h.asp?id=" + id + "&v=" + source
// + "&v1=" + index. Source and index go as the link gave them.
std::string EpisodeRequestUrl(const std::string& baseUrl, int id, const std::string& source,
                              const std::string& index);

// What the service answered. "" (a failed request), "1" and any number equal to zero mean the
// episode is not to be had; a reply with "$" carries episode title, media address and kind.
struct EpisodeReply {
    bool failed = false;     // "", "1", or zero
    bool hasFields = false;  // holds "$"
    std::string title;
    std::string address;
    std::string kind;

    static EpisodeReply Parse(std::string_view reply);
};

// Whether text is a decimal number equal to zero ("0", "00", " -0.0 ").
bool IsZeroNumber(std::string_view text);

}  // namespace tevano
