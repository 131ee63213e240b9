/*
 * Keeps the catalogue of films, series and channels in one SQLite file and answers the site's
 * queries from it. Create builds and fills a new file once. The constructor opens an existing
 * file, adds the gram table if it is absent, and seeds a pool of connections. Every query method
 * borrows a Connection through a Lease, which prepares each SQL text once per connection and gives
 * the connection back to the idle list when it goes out of scope. Search uses the trigram
 * full-text index or the gram table, depending on word length.
 */
#include "catalogue.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <set>
#include <utility>

#include "sqlite_db.h"

namespace tevano::site {

namespace {

// Schema of a new catalogue. Series rows in titles own their sources and episodes by series_id.
// titles_fts is an external-content index over titles keyed by id, so it holds no text of its own;
// Create rebuilds it once all rows are in.
constexpr const char* kSchema = R"sql(
PRAGMA journal_mode=WAL;
CREATE TABLE titles(
    id INTEGER PRIMARY KEY,
    type TEXT NOT NULL CHECK(type IN ('film', 'series', 'channel')),
    title TEXT NOT NULL, actors TEXT NOT NULL, tags TEXT NOT NULL, description TEXT NOT NULL,
    kind TEXT NOT NULL, media TEXT NOT NULL, query TEXT NOT NULL);
CREATE INDEX titles_by_type ON titles(type, id);
CREATE INDEX channels_by_query ON titles(query) WHERE type = 'channel';
CREATE TABLE sources(
    series_id INTEGER NOT NULL REFERENCES titles(id), number INTEGER NOT NULL,
    name TEXT NOT NULL, kind TEXT NOT NULL, PRIMARY KEY(series_id, number)) WITHOUT ROWID;
CREATE TABLE episodes(
    series_id INTEGER NOT NULL, source INTEGER NOT NULL, idx INTEGER NOT NULL,
    name TEXT NOT NULL, media TEXT NOT NULL, available INTEGER NOT NULL,
    PRIMARY KEY(series_id, source, idx)) WITHOUT ROWID;
CREATE TABLE pings(machine TEXT NOT NULL, at TEXT NOT NULL);
CREATE VIRTUAL TABLE titles_fts USING fts5(
    title, actors, tags, content='titles', content_rowid='id', tokenize='trigram');
)sql";

// Trigrams cannot find one- and two-character terms; this table can, without a scan.
constexpr const char* kGramSchema = R"sql(
CREATE TABLE IF NOT EXISTS grams(
    gram TEXT NOT NULL, id INTEGER NOT NULL, PRIMARY KEY(gram, id)) WITHOUT ROWID;
CREATE INDEX IF NOT EXISTS episodes_available ON episodes(series_id, available, source, idx);
)sql";

// ReadTitle reads columns by these positions, so the list and ReadTitle must change together.
constexpr const char* kTitleColumns =
    "t.id, t.type, t.title, t.actors, t.tags, t.description, t.kind, t.media, t.query";

// The text must match the CHECK list of the schema and the names ReadTitle maps back.
const char* TypeName(TitleType type) {
    switch (type) {
        case TitleType::Film:
            return "film";
        case TitleType::Series:
            return "series";
        case TitleType::Channel:
            return "channel";
    }
    // Reached only for a value outside the enumeration; it falls back to film, as ReadTitle does
    // for unknown text.
    return "film";
}

Title ReadTitle(const SqliteStatement& row) {
    Title t;
    t.id = row.Int(0);
    std::string type = row.Text(1);
    t.type = type == "series"    ? TitleType::Series
             : type == "channel" ? TitleType::Channel
                                 : TitleType::Film;
    t.title = row.Text(2);
    t.actors = row.Text(3);
    t.tags = row.Text(4);
    t.description = row.Text(5);
    t.kind = row.Text(6);
    t.media = row.Text(7);
    t.query = row.Text(8);
    return t;
}

// Steps the statement to its end, one Title per row; the statement must already be bound and must
// select kTitleColumns.
std::vector<Title> ReadTitles(SqliteStatement& stmt) {
    std::vector<Title> titles;
    while (stmt.Step()) titles.push_back(ReadTitle(stmt));
    return titles;
}

// Words of a text, split on ASCII blanks; at most max of them.
std::vector<std::string> Words(std::string_view term, size_t max) {
    std::vector<std::string> words;
    size_t at = 0;
    // Each pass skips blanks from at, then takes bytes up to the next blank. For "  ab\tcd " with
    // max 8 this gives "ab" and "cd"; with max 1 it gives only "ab". Bytes above ASCII are never
    // blanks, so other scripts stay inside words.
    while (at < term.size() && words.size() < max) {
        size_t start = term.find_first_not_of(" \t\r\n", at);
        if (start == std::string_view::npos) break;
        size_t end = term.find_first_of(" \t\r\n", start);
        if (end == std::string_view::npos) end = term.size();
        words.emplace_back(term.substr(start, end - start));
        at = end;
    }
    return words;
}

size_t CodePoints(std::string_view text) {
    size_t count = 0;
    // Counts bytes that are not UTF-8 continuation bytes (10xxxxxx). "ab" counts 2, and a
    // two-character Chinese word of six bytes also counts 2.
    for (unsigned char c : text) count += (c & 0xC0) != 0x80;
    return count;
}

// Only A to Z change; every byte of a multibyte character passes through untouched.
std::string LowerAscii(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return out;
}

// Byte offsets of the code points of text, and its size at the end.
std::vector<size_t> CodePointStarts(std::string_view text) {
    std::vector<size_t> starts;
    for (size_t i = 0; i < text.size(); ++i) {
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) starts.push_back(i);
    }
    starts.push_back(text.size());
    return starts;
}

// The one- and two-character pieces of every word of a title's searched fields.
std::set<std::string> Grams(const Title& t) {
    std::set<std::string> grams;
    for (const std::string* field : {&t.title, &t.actors, &t.tags}) {
        for (const std::string& word : Words(LowerAscii(*field), SIZE_MAX)) {
            std::vector<size_t> at = CodePointStarts(word);
            // For each code point the code takes the one-character piece and, unless it is the
            // last, the two-character piece. The word "ab" gives "a", "ab" and "b"; the set keeps
            // each piece once per title.
            for (size_t k = 0; k + 1 < at.size(); ++k) {
                grams.insert(word.substr(at[k], at[k + 1] - at[k]));
                if (k + 2 < at.size()) grams.insert(word.substr(at[k], at[k + 2] - at[k]));
            }
        }
    }
    return grams;
}

// FTS5 phrase quoting with any inner quote doubled: a"b becomes "a""b". Operators and quotes in
// user text therefore match literally.
std::string QuotedPhrase(std::string_view word) {
    std::string out = "\"";
    for (char c : word) {
        if (c == '"') out += '"';
        out += c;
    }
    return out + "\"";
}

// A contains-pattern for LIKE with ESCAPE '\'. %, _ and backslash get a backslash first, so 50%
// becomes %50\%% and matches a literal percent sign.
std::string LikePattern(std::string_view word) {
    std::string out = "%";
    for (char c : word) {
        if (c == '%' || c == '_' || c == '\\') out += '\\';
        out += c;
    }
    return out + "%";
}

}  // namespace

// One SQLite connection with its own statement cache, owned either by one Lease or by the idle
// list.
struct Catalogue::Connection {
    explicit Connection(const std::string& path) : db(path, false) {
        // A statement with a bound LIKE pattern is otherwise compiled anew whenever the pattern
        // changes, that is on almost every short-term search.
        sqlite3_db_config(db.Handle(), SQLITE_DBCONFIG_ENABLE_QPSG, 1, nullptr);
        // Pages read through one shared mapping rather than copied into each connection's cache.
        db.Exec("PRAGMA mmap_size=268435456");
    }
    SqliteDb db;
    // Prepared once per connection: preparing costs more than running these small queries.
    std::map<std::string, SqliteStatement, std::less<>> statements;
    // Statements handed out by Query during the current lease, reset when the lease ends.
    std::vector<SqliteStatement*> used;
};

// Scoped, exclusive hold on a Connection. Copying is deleted so the connection goes back to the
// pool exactly once. It keeps a reference to its Catalogue and must not outlive it.
class Catalogue::Lease {
public:
    Lease(const Catalogue& owner, std::unique_ptr<Connection> connection)
        : m_owner(owner), m_connection(std::move(connection)) {}
    ~Lease() {
        // A statement left on a row would hold its read snapshot open.
        for (SqliteStatement* stmt : m_connection->used) stmt->Reset();
        m_connection->used.clear();
        // The lock guards only the idle list; the resets above run before it, while this lease
        // alone owns the connection.
        std::lock_guard lock(m_owner.m_mutex);
        m_owner.m_idle.push_back(std::move(m_connection));
    }
    Lease(const Lease&) = delete;
    Lease& operator=(const Lease&) = delete;

    // The cache key is the exact SQL text, prepared on first use. SQL that differs by any
    // character, such as a Search with another word count, gets its own entry.
    SqliteStatement& Query(const std::string& sql) {
        auto it = m_connection->statements.find(sql);
        if (it == m_connection->statements.end()) {
            it = m_connection->statements.emplace(sql, m_connection->db.Prepare(sql)).first;
        }
        m_connection->used.push_back(&it->second);
        return it->second;
    }

private:
    const Catalogue& m_owner;
    std::unique_ptr<Connection> m_connection;
};

// Throws SqliteError if path exists. The file is built at path plus ".building", after any
// leftover from an earlier run is removed. It is renamed into place only after the commit.
void Catalogue::Create(const std::string& path, const CatalogueData& data) {
    if (std::filesystem::exists(path)) throw SqliteError(path + " exists already");
    // Build beside the target and rename, so that a failed first start leaves no half catalogue.
    std::string building = path + ".building";
    std::filesystem::remove(building);
    {
        SqliteDb db(building, true);
        // The schema text switches to WAL, so rollback journaling is forced before and after it;
        // all inserts then run in one transaction.
        db.Exec("PRAGMA journal_mode=DELETE");
        db.Exec(kSchema);
        db.Exec(kGramSchema);
        db.Exec("PRAGMA journal_mode=DELETE; BEGIN");
        auto title = db.Prepare(
            "INSERT INTO titles(id, type, title, actors, tags, description, kind, media, query) "
            "VALUES(?, ?, ?, ?, ?, ?, ?, ?, ?)");
        // Ids are stored as given and are the rowids that titles_fts and grams refer to.
        for (const Title& t : data.titles) {
            title.Bind(1, t.id).Bind(2, TypeName(t.type)).Bind(3, t.title).Bind(4, t.actors);
            title.Bind(5, t.tags).Bind(6, t.description).Bind(7, t.kind).Bind(8, t.media);
            title.Bind(9, t.query).Run();
        }
        auto source =
            db.Prepare("INSERT INTO sources(series_id, number, name, kind) VALUES(?, ?, ?, ?)");
        for (const Source& s : data.sources) {
            source.Bind(1, s.series_id).Bind(2, s.number).Bind(3, s.name).Bind(4, s.kind).Run();
        }
        auto episode = db.Prepare(
            "INSERT INTO episodes(series_id, source, idx, name, media, available) "
            "VALUES(?, ?, ?, ?, ?, ?)");
        for (const Episode& e : data.episodes) {
            episode.Bind(1, e.series_id).Bind(2, e.source).Bind(3, e.index).Bind(4, e.name);
            episode.Bind(5, e.media).Bind(6, int64_t{e.available}).Run();
        }
        auto gram = db.Prepare("INSERT OR IGNORE INTO grams(gram, id) VALUES(?, ?)");
        for (const Title& t : data.titles) {
            for (const std::string& g : Grams(t)) gram.Bind(1, g).Bind(2, t.id).Run();
        }
        // The FTS index is filled from titles in one rebuild before the commit. A failure anywhere
        // before it leaves the file unrenamed.
        db.Exec("INSERT INTO titles_fts(titles_fts) VALUES('rebuild'); COMMIT");
        // Back to WAL after the commit so the finished file opens in WAL mode. The block then
        // closes the database before the rename.
        db.Exec("PRAGMA journal_mode=WAL");
    }
    std::filesystem::rename(building, path);
}

Catalogue::Catalogue(std::string path) : m_path(std::move(path)) {
    // Open once now so that a missing or unreadable file fails at start, not on a request.
    auto first = std::make_unique<Connection>(m_path);
    first->db.Prepare("SELECT count(*) FROM titles").Step();
    // Catalogues made before the gram table existed get it now.
    if (!first->db.Prepare("SELECT 1 FROM sqlite_master WHERE name = 'grams'").Step()) {
        SqliteDb& db = first->db;
        // One transaction creates the gram table and the episodes index, then fills grams from
        // every stored title as Create does. Only the three searched fields are read, since Grams
        // uses nothing else.
        db.Exec("BEGIN; " + std::string(kGramSchema));
        auto titles = db.Prepare("SELECT title, actors, tags, id FROM titles");
        auto gram = db.Prepare("INSERT OR IGNORE INTO grams(gram, id) VALUES(?, ?)");
        while (titles.Step()) {
            Title t;
            t.title = titles.Text(0);
            t.actors = titles.Text(1);
            t.tags = titles.Text(2);
            for (const std::string& g : Grams(t)) gram.Bind(1, g).Bind(2, titles.Int(3)).Run();
        }
        db.Exec("COMMIT");
    }
    m_idle.push_back(std::move(first));
}

Catalogue::~Catalogue() = default;

// Takes the most recently returned idle connection, or opens a new one outside the lock. The pool
// therefore grows to the peak number of concurrent leases, and idle connections are freed only
// with the Catalogue.
Catalogue::Lease Catalogue::Borrow() const {
    std::unique_ptr<Connection> connection;
    {
        std::lock_guard lock(m_mutex);
        if (!m_idle.empty()) {
            connection = std::move(m_idle.back());
            m_idle.pop_back();
        }
    }
    if (!connection) connection = std::make_unique<Connection>(m_path);
    return Lease(*this, std::move(connection));
}

// The limit is bound as the SQL LIMIT; in SQLite a negative limit means no limit.
std::vector<Title> Catalogue::Titles(TitleType type, int limit) const {
    auto db = Borrow();
    auto& stmt = db.Query(std::string("SELECT ") + kTitleColumns +
                          " FROM titles t WHERE t.type = ? ORDER BY t.id LIMIT ?");
    stmt.Bind(1, TypeName(type)).Bind(2, int64_t{limit});
    return ReadTitles(stmt);
}

std::optional<Title> Catalogue::FindTitle(int64_t id) const {
    auto db = Borrow();
    auto& stmt = db.Query(std::string("SELECT ") + kTitleColumns + " FROM titles t WHERE t.id = ?");
    stmt.Bind(1, id);
    if (!stmt.Step()) return std::nullopt;
    return ReadTitle(stmt);
}

std::optional<Title> Catalogue::FindChannel(std::string_view query) const {
    auto db = Borrow();
    auto& stmt = db.Query(std::string("SELECT ") + kTitleColumns +
                          " FROM titles t WHERE t.type = 'channel' AND t.query = ?");
    stmt.Bind(1, query);
    if (!stmt.Step()) return std::nullopt;
    return ReadTitle(stmt);
}

std::vector<Source> Catalogue::Sources(int64_t series_id) const {
    auto db = Borrow();
    auto& stmt = db.Query(
        "SELECT series_id, number, name, kind FROM sources WHERE series_id = ? ORDER BY number");
    stmt.Bind(1, series_id);
    std::vector<Source> sources;
    while (stmt.Step()) sources.push_back({stmt.Int(0), stmt.Int(1), stmt.Text(2), stmt.Text(3)});
    return sources;
}

// Lists every episode of one source, including unavailable ones. An unknown series or source gives
// an empty list.
std::vector<Episode> Catalogue::Episodes(int64_t series_id, int64_t source) const {
    auto db = Borrow();
    auto& stmt = db.Query(
        "SELECT series_id, source, idx, name, media, available FROM episodes "
        "WHERE series_id = ? AND source = ? ORDER BY idx");
    stmt.Bind(1, series_id).Bind(2, source);
    std::vector<Episode> episodes;
    while (stmt.Step()) {
        episodes.push_back(
            {stmt.Int(0), stmt.Int(1), stmt.Int(2), stmt.Text(3), stmt.Text(4), stmt.Int(5) != 0});
    }
    return episodes;
}

std::optional<Episode> Catalogue::FirstEpisode(int64_t series_id) const {
    // The one-element input makes front() always present.
    return FirstEpisodes({series_id}).front();
}

std::vector<std::optional<Episode>> Catalogue::FirstEpisodes(
    const std::vector<int64_t>& series_ids) const {
    if (series_ids.empty()) return {};
    auto db = Borrow();
    // episodes_available holds series_id, available, source and idx in that order, matching this
    // filter and ordering.
    auto& stmt = db.Query(
        "SELECT series_id, source, idx, name, media, available FROM episodes "
        "WHERE series_id = ? AND available = 1 ORDER BY source, idx LIMIT 1");
    std::vector<std::optional<Episode>> first;
    first.reserve(series_ids.size());
    for (int64_t id : series_ids) {
        stmt.Bind(1, id);
        if (stmt.Step()) {
            first.push_back(
                Episode{stmt.Int(0), stmt.Int(1), stmt.Int(2), stmt.Text(3), stmt.Text(4), true});
        } else {
            first.push_back(std::nullopt);
        }
        // Step stops on the only row, so the statement must be reset before the next bind. The
        // result follows the order of series_ids, duplicates included, with nullopt for a series
        // that has no available episode.
        stmt.Reset();
    }
    return first;
}

// The join with sources supplies the player kind. An episode whose source row is absent therefore
// reads as Missing, like an unknown episode; a found one is NotYet or Ready by its available flag.
EpisodeLookup Catalogue::LookupEpisode(int64_t series_id, int64_t source, int64_t index) const {
    auto db = Borrow();
    auto& stmt = db.Query(
        "SELECT e.name, e.media, e.available, s.kind FROM episodes e "
        "JOIN sources s ON s.series_id = e.series_id AND s.number = e.source "
        "WHERE e.series_id = ? AND e.source = ? AND e.idx = ?");
    stmt.Bind(1, series_id).Bind(2, source).Bind(3, index);
    EpisodeLookup lookup;
    if (!stmt.Step()) return lookup;
    lookup.episode = {series_id, source, index, stmt.Text(0), stmt.Text(1), stmt.Int(2) != 0};
    lookup.kind = stmt.Text(3);
    lookup.state =
        lookup.episode.available ? EpisodeLookup::State::Ready : EpisodeLookup::State::NotYet;
    return lookup;
}

std::vector<Title> Catalogue::Search(std::string_view term, int limit) const {
    // At most eight words of a term count.
    std::vector<std::string> words = Words(term, 8);
    if (words.empty()) return {};
    bool indexed = true;
    // Every word needs three code points for the full-text path; one shorter word sends the whole
    // search to the gram path. "matrix neo" uses FTS, "a matrix" does not.
    for (const std::string& w : words) indexed = indexed && CodePoints(w) >= 3;

    auto db = Borrow();
    std::string sql = std::string("SELECT ") + kTitleColumns;
    if (indexed) {
        // Each word quoted as a phrase, so that FTS syntax in a term is plain text.
        std::string match;
        // FTS5 ANDs blank-separated phrases, so every word must match.
        for (const std::string& w : words) match += (match.empty() ? "" : " ") + QuotedPhrase(w);
        sql +=
            " FROM titles_fts f JOIN titles t ON t.id = f.rowid WHERE titles_fts MATCH ? "
            "ORDER BY f.rowid LIMIT ?";
        auto& stmt = db.Query(sql);
        stmt.Bind(1, match).Bind(2, int64_t{limit});
        return ReadTitles(stmt);
    }
    // A word too short for trigrams picks the candidates from the gram table; every word then
    // has to appear in the title, the actors or the tags. Patterns are bound, never spliced.
    std::string gram;
    for (const std::string& w : words) {
        if (CodePoints(w) < 3) {
            // Only the first short word is looked up in grams, lowercased as Grams stored it. The
            // LIKE checks below still apply to every word.
            gram = LowerAscii(w);
            break;
        }
    }
    // Numbered parameters let one pattern serve three columns. For "a matrix", ?1 is "a", ?2 is
    // "%a%", ?3 is "%matrix%" and ?4 is the limit. SQLite's LIKE ignores case for ASCII letters
    // only.
    sql += " FROM grams g JOIN titles t ON t.id = g.id WHERE g.gram = ?1";
    for (size_t i = 0; i < words.size(); ++i) {
        std::string n = "?" + std::to_string(i + 2);
        sql += " AND (t.title LIKE " + n + " ESCAPE '\\' OR t.actors LIKE " + n +
               " ESCAPE '\\' OR t.tags LIKE " + n + " ESCAPE '\\')";
    }
    sql += " ORDER BY g.id LIMIT ?" + std::to_string(words.size() + 2);
    auto& stmt = db.Query(sql);
    stmt.Bind(1, gram);
    for (size_t i = 0; i < words.size(); ++i) {
        stmt.Bind(static_cast<int>(i + 2), LikePattern(words[i]));
    }
    stmt.Bind(static_cast<int>(words.size() + 2), int64_t{limit});
    return ReadTitles(stmt);
}

// Appends one row per call, storing machine and time as given.
void Catalogue::RecordPing(std::string_view machine, std::string_view time) const {
    auto db = Borrow();
    db.Query("INSERT INTO pings(machine, at) VALUES(?, ?)").Bind(1, machine).Bind(2, time).Run();
}

}  // namespace tevano::site
