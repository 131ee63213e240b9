#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tevano::site {

class SqliteDb;

enum class TitleType { Film, Series, Channel };

// A film, a series or a live channel. Films carry their player kind and media file; channels
// their media file and the query of their live page; series their episodes through sources.
struct Title {
    int64_t id = 0;
    TitleType type = TitleType::Film;
    std::string title;
    std::string actors;
    std::string tags;
    std::string description;
    std::string kind;
    std::string media;
    std::string query;
};

struct Source {
    int64_t series_id = 0;
    int64_t number = 0;
    std::string name;
    std::string kind;
};

// Episodes are numbered from 0 within their source. A listed episode that is not yet
// available has no media.
struct Episode {
    int64_t series_id = 0;
    int64_t source = 0;
    int64_t index = 0;
    std::string name;
    std::string media;
    bool available = false;
};

struct CatalogueData {
    std::vector<Title> titles;
    std::vector<Source> sources;
    std::vector<Episode> episodes;
};

struct EpisodeLookup {
    enum class State { Missing, NotYet, Ready };
    State state = State::Missing;
    Episode episode;
    std::string kind;
};

// The catalogue in SQLite. Safe to use from many threads: each call borrows a connection of
// its own from a small pool.
class Catalogue {
public:
    // Creates the database file with its schema and fills it. Fails if the file exists.
    static void Create(const std::string& path, const CatalogueData& data);

    explicit Catalogue(std::string path);
    ~Catalogue();

    std::vector<Title> Titles(TitleType type, int limit) const;
    std::optional<Title> FindTitle(int64_t id) const;
    std::optional<Title> FindChannel(std::string_view query) const;
    std::vector<Source> Sources(int64_t series_id) const;
    std::vector<Episode> Episodes(int64_t series_id, int64_t source) const;
    // The first available episode of the lowest source, if any.
    std::optional<Episode> FirstEpisode(int64_t series_id) const;
    // FirstEpisode for each series in turn, on one connection.
    std::vector<std::optional<Episode>> FirstEpisodes(const std::vector<int64_t>& series_ids) const;
    EpisodeLookup LookupEpisode(int64_t series_id, int64_t source, int64_t index) const;
    // Titles whose title, actors or tags contain every word of the term (case-insensitive for
    // Latin letters). Words of three characters or more use the trigram index.
    std::vector<Title> Search(std::string_view term, int limit) const;
    void RecordPing(std::string_view machine, std::string_view time) const;

private:
    struct Connection;
    class Lease;
    Lease Borrow() const;

    std::string m_path;
    mutable std::mutex m_mutex;
    mutable std::vector<std::unique_ptr<Connection>> m_idle;
};

}  // namespace tevano::site
