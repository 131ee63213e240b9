#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "catalogue.h"
#include "swarm_metadata.h"

namespace tevano::site {

// One request as the router sees it: the raw target (path and query as sent) and the Host
// header (used for media addresses only when the site listens on every address).
struct SiteRequest {
    std::string method = "GET";
    std::string target;
    std::string host;
};

// A reply: either body, or a file to stream (with range support) when file is set.
struct SiteReply {
    int status = 200;
    std::string content_type = "text/html; charset=utf-8";
    std::string body;
    std::filesystem::path file;
};

// Every public path of the site, as plain data in and plain data out.
class SiteRouter {
public:
    // Longest accepted search term and machine identifier, in bytes.
    static constexpr size_t kMaxTermBytes = 256;
    static constexpr size_t kMaxMachineBytes = 128;

    // swarm: the media's metadata; a series episode whose file has some is given as a
    // peer-to-peer address. May be null.
    SiteRouter(const Catalogue& catalogue, std::filesystem::path data_dir, std::string origin,
               const SwarmMetadata* swarm = nullptr);

    SiteReply Handle(const SiteRequest& request) const;

    static SiteReply Error(int status, std::string_view message);

private:
    std::string Origin(const SiteRequest& request) const;
    SiteReply Route(const std::string& path, std::string_view raw_query, const std::string& origin,
                    bool run) const;
    SiteReply Home(const std::string& origin) const;
    SiteReply Show(std::string_view query, const std::string& origin) const;
    SiteReply Right(const std::string& origin) const;
    SiteReply Search(std::string_view query, const std::string& origin) const;
    SiteReply EpisodeReply(std::string_view query, const std::string& origin) const;
    SiteReply Manifest() const;
    SiteReply Ping(std::string_view query) const;
    SiteReply Promo(std::string_view path, const std::string& origin) const;
    SiteReply WebPlayer(std::string_view query) const;
    SiteReply Live(std::string_view query, const std::string& origin) const;
    SiteReply StaticFile(const std::filesystem::path& folder, std::string_view name) const;

    const Catalogue& m_catalogue;
    std::filesystem::path m_data_dir;
    std::string m_origin;
    const SwarmMetadata* m_swarm;
};

}  // namespace tevano::site
