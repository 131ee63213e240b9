#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace tevano::site {

// The site as the origin of its media's swarms: each video in the media folder gets its
// metadata "<name>.torrent" beside it (made when missing or older than the file), which the
// download engine fetches from there, while the file itself serves as the web seed.
class SwarmMetadata {
public:
    struct Entry {
        uint64_t size = 0;
        std::string infoHash;  // 40 lower-case hexadecimal digits
    };

    // Makes what is missing and reads every video's metadata. trackers: announce addresses.
    static SwarmMetadata Make(const std::filesystem::path& mediaDir,
                              const std::vector<std::string>& trackers);

    // The entry of a media file by its name in the media folder.
    std::optional<Entry> Find(const std::string& file) const;

private:
    std::map<std::string, Entry> m_entries;
};

}  // namespace tevano::site
