/*
 * Wraps SQLite's C API in two owning classes. SqliteDb opens one connection and closes it on
 * destruction, and SqliteStatement owns one prepared statement made from that connection's raw
 * handle. Every failed call becomes a SqliteError carrying SQLite's own message. A statement is
 * bound, stepped until Step returns false, then reset before it is reused; Run does all three for
 * statements that return no rows.
 */
#include "sqlite_db.h"

#include <mutex>
#include <utility>

namespace tevano::site {

namespace {

// A null connection only arises when opening could not allocate one, which is why that case gets
// the fixed "out of memory" text instead of sqlite3_errmsg.
[[noreturn]] void Fail(sqlite3* db, const std::string& what) {
    throw SqliteError(what + ": " + (db ? sqlite3_errmsg(db) : "out of memory"));
}

}  // namespace

SqliteDb::SqliteDb(const std::string& path, bool create) {
    // Memory statistics put every allocation of every connection behind one global mutex; many
    // workers searching at once queued on it. Only possible before SQLite is first used.
    static std::once_flag configured;
    // call_once runs the configuration at most once per process, even when several threads open
    // connections at the same moment; the result of sqlite3_config is not checked.
    std::call_once(configured, [] { sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0); });
    // NOMUTEX drops SQLite's own per-connection locking, which holds only while each connection
    // stays on one thread. Without create, opening a file that does not exist fails.
    int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX | (create ? SQLITE_OPEN_CREATE : 0);
    if (sqlite3_open_v2(path.c_str(), &m_db, flags, nullptr) != SQLITE_OK) {
        std::string message = std::string("cannot open ") + path;
        // The message is built before sqlite3_close because sqlite3_errmsg reads from the handle
        // that closing frees. A failed open can still leave a handle, and closing it releases it.
        SqliteError error(message + ": " + (m_db ? sqlite3_errmsg(m_db) : "out of memory"));
        sqlite3_close(m_db);
        throw error;
    }
    // Pings write while pages read; let writers wait instead of failing.
    sqlite3_busy_timeout(m_db, 5000);
}

SqliteDb::~SqliteDb() { sqlite3_close(m_db); }

// sqlite3_exec may run several statements separated by semicolons. SQLite allocates the error
// text, so it is copied and freed before the throw.
void SqliteDb::Exec(const std::string& sql) {
    char* message = nullptr;
    if (sqlite3_exec(m_db, sql.c_str(), nullptr, nullptr, &message) != SQLITE_OK) {
        std::string text = message ? message : "unknown error";
        sqlite3_free(message);
        throw SqliteError(text);
    }
}

SqliteStatement SqliteDb::Prepare(std::string_view sql) { return SqliteStatement(m_db, sql); }

int64_t SqliteDb::LastInsertId() const { return sqlite3_last_insert_rowid(m_db); }

// Passing the explicit length means the SQL need not be NUL-terminated, so a slice of a larger
// string_view works; PERSISTENT tells SQLite the statement will be reused many times.
SqliteStatement::SqliteStatement(sqlite3* db, std::string_view sql) : m_db(db) {
    if (sqlite3_prepare_v3(db, sql.data(), static_cast<int>(sql.size()), SQLITE_PREPARE_PERSISTENT,
                           &m_stmt, nullptr) != SQLITE_OK) {
        Fail(db, "prepare");
    }
}

SqliteStatement::~SqliteStatement() { sqlite3_finalize(m_stmt); }

// The source's handle is nulled so only one destructor finalizes it; finalizing a null statement
// does nothing.
SqliteStatement::SqliteStatement(SqliteStatement&& other) noexcept
    : m_db(other.m_db), m_stmt(std::exchange(other.m_stmt, nullptr)) {}

SqliteStatement& SqliteStatement::Bind(int index, int64_t value) {
    if (sqlite3_bind_int64(m_stmt, index, value) != SQLITE_OK) Fail(m_db, "bind");
    return *this;
}

// SQLITE_TRANSIENT makes SQLite copy the text at once, so the viewed characters may be gone before
// Step runs. Parameter indices start at 1.
SqliteStatement& SqliteStatement::Bind(int index, std::string_view value) {
    if (sqlite3_bind_text(m_stmt, index, value.data(), static_cast<int>(value.size()),
                          SQLITE_TRANSIENT) != SQLITE_OK) {
        Fail(m_db, "bind");
    }
    return *this;
}

// Any other result, such as SQLITE_BUSY after the five-second wait, throws, and the statement is
// left unreset.
bool SqliteStatement::Step() {
    int rc = sqlite3_step(m_stmt);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    Fail(m_db, "step");
}

void SqliteStatement::Run() {
    while (Step()) {
    }
    Reset();
}

void SqliteStatement::Reset() {
    sqlite3_reset(m_stmt);
    // Clearing the bindings sets every parameter back to NULL, so a value from the previous run
    // cannot carry into the next one.
    sqlite3_clear_bindings(m_stmt);
}

int64_t SqliteStatement::Int(int column) const { return sqlite3_column_int64(m_stmt, column); }

// The text is fetched before the byte count so that the count measures the converted text; a NULL
// column gives a null pointer and so an empty string, the same as ''.
std::string SqliteStatement::Text(int column) const {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(m_stmt, column));
    return text ? std::string(text, static_cast<size_t>(sqlite3_column_bytes(m_stmt, column)))
                : std::string();
}

}  // namespace tevano::site
