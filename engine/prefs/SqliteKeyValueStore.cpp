/*
 * Stores typed key-value pairs in one SQLite table and falls back to an in-memory database when
 * the file cannot be used. Open tries the file, moves it aside and retries if it is unusable but
 * not locked, and hands the resulting connection to the store. Writes go through Upsert, which
 * records a type name beside the value. Typed reads go through WithValue, which needs both the key
 * and that type name to match, and otherwise leave the caller's default in place. Each operation
 * prepares its own statement and finalizes it on return, so only the connection is shared between
 * calls.
 */
#include "engine/prefs/SqliteKeyValueStore.h"

#include <sqlite3.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <ctime>
#include <filesystem>

#include "engine/core/Log.h"

namespace engine {
namespace {

// RAII for one prepared statement.
class Statement {
public:
    // A failed prepare leaves _s null, which the bool operator reports. Finalizing null does
    // nothing, so the destructor needs no check.
    Statement(sqlite3* db, const char* sql) { sqlite3_prepare_v2(db, sql, -1, &_s, nullptr); }
    ~Statement() { sqlite3_finalize(_s); }
    // Two copies would finalize the same statement twice.
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    sqlite3_stmt* get() const { return _s; }
    explicit operator bool() const { return _s != nullptr; }

private:
    sqlite3_stmt* _s = nullptr;
};

struct DbCloser {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
using DbHandle = std::unique_ptr<sqlite3, DbCloser>;

// The value column declares no type, so SQLite keeps each value in the storage class it was bound
// with, which the checks on reading depend on. The primary key gives the upsert its conflict
// target.
const char* kSchema =
    "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, type TEXT NOT NULL, value);";

bool Exec(sqlite3* db, const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

// Opens and checks a database file; null when it cannot be used, with why and the SQLite result
// code of the step that failed.
DbHandle TryOpen(const std::string& path, std::string& why, int& code) {
    code = SQLITE_OK;
    sqlite3* raw = nullptr;
    int rc = sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    // SQLite usually returns a handle even when opening fails, and it must still be closed, so it
    // gets an owner before rc is looked at. It is null when no memory could be had for it.
    DbHandle db(raw);
    if (rc != SQLITE_OK) {
        why = raw ? sqlite3_errmsg(raw) : "cannot open";
        code = rc;
        return nullptr;
    }
    // Set before the first statement, so that the check and the schema setup wait up to 2 seconds
    // for another program's lock before reporting busy.
    sqlite3_busy_timeout(db.get(), 2000);
    {
        Statement check(db.get(), "PRAGMA quick_check;");
        // quick_check gives a single row "ok" for a sound file and rows describing the problems
        // otherwise, so getting a row is not enough: its text has to be compared.
        if (!check || sqlite3_step(check.get()) != SQLITE_ROW ||
            std::string(reinterpret_cast<const char*>(sqlite3_column_text(check.get(), 0))) != "ok") {
            why = sqlite3_errmsg(db.get());
            code = sqlite3_errcode(db.get());
            return nullptr;
        }
    }
    // The chain stops at the first failure, so the error read below belongs to that statement. An
    // in-memory database keeps its own journal mode without an error, so it can take this path
    // too.
    if (!Exec(db.get(), "PRAGMA journal_mode=WAL;") || !Exec(db.get(), "PRAGMA synchronous=NORMAL;") ||
        !Exec(db.get(), kSchema)) {
        why = sqlite3_errmsg(db.get());
        code = sqlite3_errcode(db.get());
        return nullptr;
    }
    // A prefs table of another shape is as unusable as a corrupt file.
    Statement probe(db.get(), "SELECT key, type, value FROM prefs LIMIT 1;");
    // CREATE TABLE IF NOT EXISTS accepts an existing table with any columns. Preparing this query
    // is enough to find a missing column, so it is never stepped.
    if (!probe) {
        why = sqlite3_errmsg(db.get());
        code = sqlite3_errcode(db.get());
        return nullptr;
    }
    return db;
}

// Local time to the second, in 15 characters without separators that file names forbid.
std::string Timestamp() {
    std::time_t t = std::time(nullptr);
    std::tm tm{};
    localtime_r(&t, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &tm);
    return buf;
}

}  // namespace

struct SqliteKeyValueStore::Impl {
    DbHandle db;
};

std::unique_ptr<SqliteKeyValueStore> SqliteKeyValueStore::Open(const std::string& path) {
    namespace fs = std::filesystem;
    std::error_code ec;
    // An error here is not examined: if the directory is missing, TryOpen fails and reports it.
    if (fs::path(path).has_parent_path()) fs::create_directories(fs::path(path).parent_path(), ec);
    std::string why;
    int code = SQLITE_OK;
    DbHandle db = TryOpen(path, why, code);
    // The low byte of an extended SQLite code is its primary code: 261, a form of busy, masks to
    // 5, which is SQLITE_BUSY.
    const bool inUse = !db && ((code & 0xff) == SQLITE_BUSY || (code & 0xff) == SQLITE_LOCKED);
    if (inUse) {
        // Another program holds the file locked: it is not damaged, so it stays where it is (moving
        // it would hide the player's state from the next start); this run keeps values in memory.
        Log::Warning("Key-value store " + path + " is in use by another program (" + why +
                     "); keeping values in memory for this run");
    } else if (!db) {
        std::string aside = path + ".corrupt-" + Timestamp();
        // The write-ahead log and its shared-memory file belong to the database by name. Moving
        // them under the same new base name keeps the set together and keeps an old log away from
        // the fresh file.
        for (const char* suffix : {"", "-wal", "-shm"}) {
            fs::path f = path + suffix;
            if (fs::exists(f, ec)) fs::rename(f, aside + suffix, ec);
        }
        Log::Warning("Key-value store " + path + " could not be used (" + why + "); moved it to " + aside +
                     " and started a fresh store");
        db = TryOpen(path, why, code);
    }
    bool inMemory = false;
    if (!db) {
        if (!inUse) {
            Log::Warning("Key-value store " + path + " could not be created (" + why +
                         "); keeping values in memory");
        }
        // Reached by a locked file directly, or by an unusable one after the second attempt
        // failed. Values then last only as long as this connection.
        db = TryOpen(":memory:", why, code);
        inMemory = true;
    }
    auto impl = std::make_unique<Impl>();
    impl->db = std::move(db);
    return std::unique_ptr<SqliteKeyValueStore>(new SqliteKeyValueStore(std::move(impl), path, inMemory));
}

SqliteKeyValueStore::SqliteKeyValueStore(std::unique_ptr<Impl> impl, std::string path, bool inMemory)
    : _impl(std::move(impl)), _path(std::move(path)), _inMemory(inMemory) {}

// Defaulted here because destroying Impl needs its complete definition.
SqliteKeyValueStore::~SqliteKeyValueStore() = default;

namespace {

// Runs fn on the row of key when its type matches and its value is of a storage class that
// type allows; false when there is no such row. A row that names the type but holds something
// else (written by hand, or damaged) is refused with a warning, so the caller's default is used
// instead of a value made up by conversion.
template <typename Accepts, typename F>
bool WithValue(sqlite3* db, std::string_view key, const char* type, Accepts&& accepts, F&& fn) {
    // The type is part of the match, so a key saved as "int" counts as absent when read as
    // "float".
    Statement s(db, "SELECT value FROM prefs WHERE key = ?1 AND type = ?2;");
    if (!s) return false;
    // The length is passed because a string_view need not end in a null byte. SQLite copies the
    // key, while the type name is a literal that outlives the statement and needs no copy.
    sqlite3_bind_text(s.get(), 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    sqlite3_bind_text(s.get(), 2, type, -1, SQLITE_STATIC);
    if (sqlite3_step(s.get()) != SQLITE_ROW) return false;
    if (!accepts(s.get())) {
        Log::Warning("Key-value store: the " + std::string(type) + " value of key '" + std::string(key) +
                     "' is malformed; the default is used");
        return false;
    }
    // The row is valid only until the statement is finalized on return, so fn has to copy what it
    // wants to keep.
    fn(s.get());
    return true;
}

// SQLite integers have 64 bits and sqlite3_column_int would cut off the upper half, so 2147483648
// is refused here instead of being read as a negative number.
bool IsInt32(sqlite3_stmt* s) {
    if (sqlite3_column_type(s, 0) != SQLITE_INTEGER) return false;
    const sqlite3_int64 v = sqlite3_column_int64(s, 0);
    return v >= INT32_MIN && v <= INT32_MAX;
}

// Integers are allowed too, since a whole number written by hand, such as 3, is stored as one and
// converts to a float.
bool IsNumber(sqlite3_stmt* s) {
    const int t = sqlite3_column_type(s, 0);
    return t == SQLITE_FLOAT || t == SQLITE_INTEGER;
}

bool IsText(sqlite3_stmt* s) { return sqlite3_column_type(s, 0) == SQLITE_TEXT; }

// There is one row per key, and writing replaces type and value together: after SetInt and then
// SetString on one key, GetInt returns its default. bindValue must fill parameter 3, as an unbound
// parameter is stored as NULL.
template <typename Bind>
void Upsert(sqlite3* db, std::string_view key, const char* type, Bind&& bindValue) {
    Statement s(db,
                "INSERT INTO prefs(key, type, value) VALUES(?1, ?2, ?3) "
                "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value;");
    if (!s) {
        Log::Error(std::string("Key-value store write failed: ") + sqlite3_errmsg(db));
        return;
    }
    sqlite3_bind_text(s.get(), 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    sqlite3_bind_text(s.get(), 2, type, -1, SQLITE_STATIC);
    bindValue(s.get());
    if (sqlite3_step(s.get()) != SQLITE_DONE) {
        Log::Error(std::string("Key-value store write failed: ") + sqlite3_errmsg(db));
    }
}

}  // namespace

// The type is ignored, so this can be true for a key whose GetInt still returns the default.
bool SqliteKeyValueStore::HasKey(std::string_view key) const {
    Statement s(_impl->db.get(), "SELECT 1 FROM prefs WHERE key = ?1;");
    if (!s) return false;
    sqlite3_bind_text(s.get(), 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    return sqlite3_step(s.get()) == SQLITE_ROW;
}

int32_t SqliteKeyValueStore::GetInt(std::string_view key, int32_t defaultValue) const {
    // The lambda overwrites the default only when an acceptable row is found, so the result of
    // WithValue is not needed.
    int32_t v = defaultValue;
    WithValue(_impl->db.get(), key, "int", IsInt32, [&](sqlite3_stmt* s) { v = sqlite3_column_int(s, 0); });
    return v;
}

float SqliteKeyValueStore::GetFloat(std::string_view key, float defaultValue) const {
    float v = defaultValue;
    // Floats are stored as doubles, which hold every float exactly, so narrowing gives back the
    // value that was set.
    WithValue(_impl->db.get(), key, "float", IsNumber,
              [&](sqlite3_stmt* s) { v = static_cast<float>(sqlite3_column_double(s, 0)); });
    return v;
}

std::string SqliteKeyValueStore::GetString(std::string_view key, std::string_view defaultValue) const {
    std::string v(defaultValue);
    WithValue(_impl->db.get(), key, "string", IsText, [&](sqlite3_stmt* s) {
        const unsigned char* t = sqlite3_column_text(s, 0);
        // The byte count is used rather than the terminator, so text with a null byte inside keeps
        // its full length.
        v = t ? std::string(reinterpret_cast<const char*>(t), static_cast<size_t>(sqlite3_column_bytes(s, 0))) : "";
    });
    return v;
}

void SqliteKeyValueStore::SetInt(std::string_view key, int32_t value) {
    Upsert(_impl->db.get(), key, "int", [&](sqlite3_stmt* s) { sqlite3_bind_int(s, 3, value); });
}

void SqliteKeyValueStore::SetFloat(std::string_view key, float value) {
    // SQLite keeps NaN as NULL, so it could never be read back: the stored value stays as it was.
    if (std::isnan(value)) {
        Log::Error("Key-value store: NaN refused for key '" + std::string(key) + "'");
        return;
    }
    Upsert(_impl->db.get(), key, "float", [&](sqlite3_stmt* s) { sqlite3_bind_double(s, 3, value); });
}

void SqliteKeyValueStore::SetString(std::string_view key, std::string_view value) {
    Upsert(_impl->db.get(), key, "string", [&](sqlite3_stmt* s) {
        sqlite3_bind_text(s, 3, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
    });
}

void SqliteKeyValueStore::DeleteKey(std::string_view key) {
    Statement s(_impl->db.get(), "DELETE FROM prefs WHERE key = ?1;");
    if (!s) return;
    sqlite3_bind_text(s.get(), 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    // A key that does not exist matches no row, and the call changes nothing.
    sqlite3_step(s.get());
}

// Only the rows go; the table stays, so later writes need no new schema.
void SqliteKeyValueStore::DeleteAll() { Exec(_impl->db.get(), "DELETE FROM prefs;"); }

}  // namespace engine
