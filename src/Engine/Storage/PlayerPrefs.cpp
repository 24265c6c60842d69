#include "Engine/Storage/PlayerPrefs.h"

#include <sqlite3.h>

#include <algorithm>
#include <cfloat>
#include <chrono>
#include <climits>
#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <system_error>
#include <variant>

#include "Engine/Core/BitCast.h"
#include "Engine/Core/Log.h"
#include "Engine/Storage/PrefsFile.h"
#ifdef __EMSCRIPTEN__
#include "Engine/Storage/Web/BrowserStorage.h"
#endif

namespace fs = std::filesystem;

namespace Engine {
namespace {

constexpr const char* kFileName = "prefs.sqlite3";
// Waits this long for another process holding the file before giving up.
constexpr int kBusyTimeoutMs = 2000;

// Type tags as written in the file; files outlive builds, so these never change.
enum Tag : int64_t { kTagInt = 0, kTagFloat = 1, kTagString = 2 };

using Value = std::variant<int, float, std::string>;

struct StatementDeleter {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementDeleter>;

struct DatabaseDeleter {
    // The _v2 form closes even if a statement outlives the handle.
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
using Database = std::unique_ptr<sqlite3, DatabaseDeleter>;

struct Connection {
    Database db;
    Statement upsert;
    Statement erase;
    Statement clear;

    void Reset() {
        upsert.reset();
        erase.reset();
        clear.reset();
        db.reset();
    }
};

struct Store {
    Connection connection;
    // The file could be read but not written: changes live in memory for this run.
    bool readOnly = false;
    std::map<std::string, Value, std::less<>> values;
    // Keys set or deleted since the last Save; the value in `values` (or its absence) is what gets written.
    std::set<std::string, std::less<>> dirty;
    bool clearAll = false;  // DeleteAll since the last Save

    ~Store() { connection.Reset(); }
};

Store& TheStore() {
    static Store store;
    return store;
}

enum class Outcome { Ok, Unreadable, Failed };

// Damage that moving the file aside cures; anything else (permissions, locks, disk) may pass.
bool IsDamage(int code) {
    code &= 0xff;
    return code == SQLITE_NOTADB || code == SQLITE_CORRUPT;
}

Outcome Classify(int code) {
    return IsDamage(code) ? Outcome::Unreadable : Outcome::Failed;
}

fs::path WithSuffix(fs::path path, const char* suffix) {
    path += suffix;
    return path;
}

// Bit equality, so that -0.0 and NaN payloads are kept as set.
bool SameValue(const Value& a, const Value& b) {
    if (a.index() != b.index()) return false;
    if (const float* fa = std::get_if<float>(&a)) {
        return std::bit_cast<uint32_t>(*fa) == std::bit_cast<uint32_t>(std::get<float>(b));
    }
    return a == b;
}

Statement Prepare(sqlite3* db, const char* sql, int& rc) {
    sqlite3_stmt* raw = nullptr;
    rc = sqlite3_prepare_v2(db, sql, -1, &raw, nullptr);
    return Statement(raw);
}

// Steps a statement that returns no rows and makes it ready for the next use.
int Run(sqlite3_stmt* statement) {
    int rc = sqlite3_step(statement);
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

int BindText(sqlite3_stmt* statement, int index, const std::string& text) {
    return sqlite3_bind_text64(statement, index, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8);
}

int BindValue(sqlite3_stmt* statement, const Value& value) {
    struct Binder {
        sqlite3_stmt* statement;
        int operator()(int v) const {
            int rc = sqlite3_bind_int64(statement, 2, kTagInt);
            return rc == SQLITE_OK ? sqlite3_bind_int(statement, 3, v) : rc;
        }
        int operator()(float v) const {
            int rc = sqlite3_bind_int64(statement, 2, kTagFloat);
            return rc == SQLITE_OK ? sqlite3_bind_double(statement, 3, v) : rc;
        }
        int operator()(const std::string& v) const {
            int rc = sqlite3_bind_int64(statement, 2, kTagString);
            return rc == SQLITE_OK ? BindText(statement, 3, v) : rc;
        }
    };
    return std::visit(Binder{statement}, value);
}

// One stored row as a value, or nothing (with a warning) when the row is not one this code wrote.
std::optional<Value> DecodeRow(sqlite3_stmt* row, const std::string& key) {
    if (sqlite3_column_type(row, 1) != SQLITE_INTEGER) {
        Debug::LogWarning(Str("PlayerPrefs: skipped key '", key, "': its type tag is not a number"));
        return std::nullopt;
    }
    const int64_t tag = sqlite3_column_int64(row, 1);
    const int storage = sqlite3_column_type(row, 2);
    switch (tag) {
        case kTagInt:
            if (storage == SQLITE_INTEGER) {
                const int64_t v = sqlite3_column_int64(row, 2);
                if (v >= INT_MIN && v <= INT_MAX) return Value(static_cast<int>(v));
            }
            break;
        case kTagFloat:
            if (storage == SQLITE_FLOAT) {
                const double v = sqlite3_column_double(row, 2);
                if (!std::isfinite(v) || std::fabs(v) <= FLT_MAX) return Value(static_cast<float>(v));
            }
            // SQLite stores a NaN as NULL.
            if (storage == SQLITE_NULL) return Value(std::numeric_limits<float>::quiet_NaN());
            break;
        case kTagString:
            if (storage == SQLITE_TEXT) {
                const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row, 2));
                return Value(
                    std::string(text ? text : "", static_cast<size_t>(sqlite3_column_bytes(row, 2))));
            }
            break;
        default:
            Debug::LogWarning(Str("PlayerPrefs: skipped key '", key, "' with unknown type tag ", tag));
            return std::nullopt;
    }
    Debug::LogWarning(Str("PlayerPrefs: skipped key '", key, "': its value does not fit type tag ", tag));
    return std::nullopt;
}

Outcome LoadAll(sqlite3* db, std::map<std::string, Value, std::less<>>& values, std::string& error) {
    int rc = SQLITE_OK;
    Statement select = Prepare(db, "SELECT key, type, value FROM prefs", rc);
    if (rc != SQLITE_OK) {
        error = sqlite3_errmsg(db);
        // A table of another shape: the file is not ours to read.
        return (rc & 0xff) == SQLITE_ERROR ? Outcome::Unreadable : Classify(rc);
    }
    while ((rc = sqlite3_step(select.get())) == SQLITE_ROW) {
        if (sqlite3_column_type(select.get(), 0) != SQLITE_TEXT) {
            Debug::LogWarning("PlayerPrefs: skipped a row whose key is not text");
            continue;
        }
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(select.get(), 0));
        std::string key(text ? text : "", static_cast<size_t>(sqlite3_column_bytes(select.get(), 0)));
        if (auto value = DecodeRow(select.get(), key))
            values.insert_or_assign(std::move(key), std::move(*value));
    }
    if (rc != SQLITE_DONE) {
        error = sqlite3_errmsg(db);
        return Classify(rc);
    }
    return Outcome::Ok;
}

// A damaged file often opens fine and fails only where a page is read; checking every page up front
// keeps that from surfacing later as a failed Save. The full check, because the quick one does not compare
// the key index with the rows: a file whose index misses a key opens, then a Save of that key fails as
// malformed or adds a second row for it. The store is small, so the full check costs little.
Outcome CheckPages(sqlite3* db, std::string& error) {
    int rc = SQLITE_OK;
    Statement check = Prepare(db, "PRAGMA integrity_check", rc);
    if (rc != SQLITE_OK) {
        error = sqlite3_errmsg(db);
        return Classify(rc);
    }
    rc = sqlite3_step(check.get());
    if (rc != SQLITE_ROW) {
        error = sqlite3_errmsg(db);
        return Classify(rc);
    }
    const auto* verdict = reinterpret_cast<const char*>(sqlite3_column_text(check.get(), 0));
    if (verdict && std::string_view(verdict) == "ok") return Outcome::Ok;
    std::string report = verdict ? verdict : "no answer";
    std::replace(report.begin(), report.end(), '\n', ' ');  // one log line
    error = "integrity check: " + report;
    return Outcome::Unreadable;
}

enum class Access {
    ReadWrite,
    // Reads through the file's log, which needs the shared-memory index beside it (made when missing).
    ReadOnly,
    // Reads the main file alone, without its log: what a folder that cannot take the index still allows.
    // A file closed cleanly has no log; one left by a killed run has the index beside it already.
    ReadOnlyImmutable,
};

// Whether the file holds the store's table; an empty file (as made by CreatePrivately) does not yet.
Outcome HasTable(sqlite3* db, bool& present, std::string& error) {
    int rc = SQLITE_OK;
    Statement query = Prepare(db, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'prefs'", rc);
    if (rc == SQLITE_OK) rc = sqlite3_step(query.get());
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) {
        error = sqlite3_errmsg(db);
        return Classify(rc);
    }
    present = rc == SQLITE_ROW;
    return Outcome::Ok;
}

sqlite3* OpenFile(const fs::path& file, Access access, int& rc) {
    sqlite3* raw = nullptr;
    if (access == Access::ReadWrite) {
        rc = sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    } else {
        const std::string uri = FileUri(file, access == Access::ReadOnly ? "mode=ro" : "immutable=1");
        rc = sqlite3_open_v2(uri.c_str(), &raw, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
    }
    return raw;
}

// Opens the file and loads it into `store`; leaves `store` untouched unless the answer is Ok.
Outcome Connect(const fs::path& file, Access access, Store& store, std::string& error) {
    Connection connection;
    int rc = SQLITE_OK;
    sqlite3* raw = OpenFile(file, access, rc);
    connection.db.reset(raw);
    if (rc != SQLITE_OK) {
        error = raw ? sqlite3_errmsg(raw) : sqlite3_errstr(rc);
        return Classify(rc);
    }
    sqlite3* db = raw;
    const bool writable = access == Access::ReadWrite;
    // SQLite quietly opens a file it may not write for reading only; every Save would then fail.
    if (writable && sqlite3_db_readonly(db, "main") == 1) {
        error = "the file is read-only";
        return Outcome::Failed;
    }
    sqlite3_busy_timeout(db, kBusyTimeoutMs);
    // Until the file has proved readable, closing must not fold a left-over log into it: a file that is
    // moved aside leaves exactly as it came, with its log. Reads come before any write for the same reason.
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    if (Outcome checked = CheckPages(db, error); checked != Outcome::Ok) return checked;
    bool hasTable = false;
    if (Outcome found = HasTable(db, hasTable, error); found != Outcome::Ok) return found;
    if (writable && !hasTable) {
        // `value` has no declared type, so SQLite keeps each value in the storage class it was bound with.
        // The key is the primary key: unique, and the index that the upsert below relies on.
        rc = sqlite3_exec(db,
                          "CREATE TABLE IF NOT EXISTS prefs "
                          "(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value)",
                          nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) {
            error = sqlite3_errmsg(db);
            return Classify(rc);
        }
        hasTable = true;
    }
    std::map<std::string, Value, std::less<>> values;
    if (hasTable) {
        if (Outcome loaded = LoadAll(db, values, error); loaded != Outcome::Ok) return loaded;
    }

    struct {
        Statement* target;
        const char* sql;
    } const statements[] = {
        {&connection.upsert,
         "INSERT INTO prefs (key, type, value) VALUES (?1, ?2, ?3) "
         "ON CONFLICT (key) DO UPDATE SET type = excluded.type, value = excluded.value"},
        {&connection.erase, "DELETE FROM prefs WHERE key = ?1"},
        {&connection.clear, "DELETE FROM prefs"},
    };
    // Prepared on a file that is only read too: a table whose key is not unique fails here, as not ours.
    for (const auto& statement : statements) {
        if (!hasTable) break;
        *statement.target = Prepare(db, statement.sql, rc);
        if (rc != SQLITE_OK) {
            error = sqlite3_errmsg(db);
            return (rc & 0xff) == SQLITE_ERROR ? Outcome::Unreadable : Classify(rc);
        }
    }
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);

    // WAL with FULL sync: a commit is on disk when Save returns, and a killed process leaves either the
    // whole transaction or none of it.
    static constexpr const char* kSetup[] = {
        "PRAGMA journal_mode=WAL",
        "PRAGMA synchronous=FULL",
    };
    for (const char* sql : kSetup) {
        if (!writable) break;
        rc = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) {
            error = sqlite3_errmsg(db);
            return Classify(rc);
        }
    }

    store.connection.Reset();
    store.connection = std::move(connection);
    store.readOnly = !writable;
    store.values = std::move(values);
    store.dirty.clear();
    store.clearAll = false;
    return Outcome::Ok;
}

// Renames the file, with the logs that belong to it, to a free .corrupt-<unixtime> name; the user's data
// is kept for whoever wants to rescue it. Answers the new name, or nothing when the file stays in place.
std::optional<fs::path> MoveAside(const fs::path& file) {
    static constexpr const char* kCompanions[] = {"-wal", "-journal"};
    const auto stamp =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
            .count();
    std::error_code ec;
    std::optional<fs::path> target;
    for (int attempt = 0; attempt < 1000 && !target; ++attempt) {
        fs::path candidate = file;
        candidate += Str(".corrupt-", stamp);
        if (attempt > 0) candidate += Str("-", attempt);
        bool taken = fs::exists(candidate, ec) || ec;
        for (const char* suffix : kCompanions)
            taken = taken || fs::exists(WithSuffix(candidate, suffix), ec) || ec;
        if (!taken) target = candidate;
    }
    if (!target) {
        Debug::LogError(Str("PlayerPrefs: no free name to move ", file, " aside"));
        return std::nullopt;
    }
    fs::rename(file, *target, ec);
    if (ec) {
        Debug::LogError(Str("PlayerPrefs: cannot move ", file, " aside: ", ec.message()));
        return std::nullopt;
    }
    for (const char* suffix : kCompanions) {
        const fs::path companion = WithSuffix(file, suffix);
        if (!fs::exists(companion, ec)) continue;
        // An empty log holds nothing; a full one left behind would be replayed into the new file.
        if (fs::file_size(companion, ec) == 0) {
            fs::remove(companion, ec);
            continue;
        }
        fs::rename(companion, WithSuffix(*target, suffix), ec);
        if (ec) {
            Debug::LogError(Str("PlayerPrefs: cannot move ", companion, " aside: ", ec.message()));
            return std::nullopt;
        }
    }
    // The shared-memory index is rebuilt from the log and holds no values.
    fs::remove(WithSuffix(file, "-shm"), ec);
    return target;
}

int WriteChanges(Store& store) {
    Connection& c = store.connection;
    if (store.clearAll) {
        if (int rc = Run(c.clear.get()); rc != SQLITE_OK) return rc;
    }
    for (const std::string& key : store.dirty) {
        auto it = store.values.find(key);
        sqlite3_stmt* statement = it != store.values.end() ? c.upsert.get() : c.erase.get();
        int rc = BindText(statement, 1, key);
        if (rc == SQLITE_OK && it != store.values.end()) rc = BindValue(statement, it->second);
        if (rc != SQLITE_OK) {
            sqlite3_clear_bindings(statement);
            return rc;
        }
        if (rc = Run(statement); rc != SQLITE_OK) return rc;
    }
    return SQLITE_OK;
}

void Put(const std::string& key, Value value) {
    Store& store = TheStore();
    auto it = store.values.find(key);
    if (it != store.values.end() && SameValue(it->second, value)) return;
    store.values.insert_or_assign(key, std::move(value));
    store.dirty.insert(key);
}

template <class T>
T Fetch(const std::string& key, T defaultValue) {
    const Store& store = TheStore();
    auto it = store.values.find(key);
    if (it == store.values.end()) return defaultValue;
    if (const T* value = std::get_if<T>(&it->second)) return *value;
    return defaultValue;
}

}  // namespace

bool PlayerPrefs::Open(const fs::path& dataDir) {
    Close();
    Store& store = TheStore();
    std::error_code ec;
    fs::create_directories(dataDir, ec);
    if (ec) {
        Debug::LogError(Str("PlayerPrefs: cannot create ", dataDir, ": ", ec.message(),
                            "; values are kept in memory only"));
        return false;
    }
    const fs::path file = dataDir / kFileName;
    std::string error;
    // A folder that cannot take a new file fails the read-write open below, with SQLite's own message.
    CreatePrivately(file, error);
    error.clear();
    Outcome outcome = Connect(file, Access::ReadWrite, store, error);
    if (outcome == Outcome::Unreadable) {
        std::optional<fs::path> aside = MoveAside(file);
        if (aside) {
            Debug::LogError(Str("PlayerPrefs: ", file, " is unreadable (", error, "); moved it to ", *aside,
                                " and started empty"));
            if (CreatePrivately(file, error)) outcome = Connect(file, Access::ReadWrite, store, error);
        } else {
            error = Str("unreadable (", error, ") and not moved aside");
            outcome = Outcome::Failed;
        }
    } else if (outcome == Outcome::Failed && fs::exists(file, ec)) {
        // A read-only or full folder: the saved values still apply for this run.
        std::string readError;
        Outcome read = Connect(file, Access::ReadOnly, store, readError);
        if (read == Outcome::Failed) read = Connect(file, Access::ReadOnlyImmutable, store, readError);
        if (read == Outcome::Ok) {
            Debug::LogWarning(
                Str("PlayerPrefs: ", file, " cannot be written (", error,
                    "); its saved values apply, but changes made in this run will not be kept"));
            return true;
        }
        error += Str("; reading it failed too (", readError, ")");
    }
    if (outcome != Outcome::Ok) {
        Debug::LogError(
            Str("PlayerPrefs: cannot open ", file, ": ", error, "; values are kept in memory only"));
        return false;
    }
    return true;
}

void PlayerPrefs::Close() {
    Save();
    Store& store = TheStore();
    store.connection.Reset();
    store.readOnly = false;
    store.values.clear();
    store.dirty.clear();
    store.clearAll = false;
}

void PlayerPrefs::SetInt(const std::string& key, int value) {
    Put(key, value);
}
void PlayerPrefs::SetFloat(const std::string& key, float value) {
    Put(key, value);
}
void PlayerPrefs::SetString(const std::string& key, const std::string& value) {
    Put(key, value);
}

int PlayerPrefs::GetInt(const std::string& key, int defaultValue) {
    return Fetch(key, defaultValue);
}
float PlayerPrefs::GetFloat(const std::string& key, float defaultValue) {
    return Fetch(key, defaultValue);
}
std::string PlayerPrefs::GetString(const std::string& key, const std::string& defaultValue) {
    return Fetch(key, defaultValue);
}

bool PlayerPrefs::HasKey(const std::string& key) {
    return TheStore().values.contains(key);
}

void PlayerPrefs::DeleteKey(const std::string& key) {
    Store& store = TheStore();
    store.values.erase(key);
    // Even when not in memory: the file may hold a row that could not be loaded.
    store.dirty.insert(key);
}

void PlayerPrefs::Reload(const std::string& key) {
    Store& store = TheStore();
    sqlite3* db = store.connection.db.get();
    if (!db || store.dirty.contains(key) || store.clearAll) return;
    int rc = SQLITE_OK;
    Statement select = Prepare(db, "SELECT key, type, value FROM prefs WHERE key = ?1", rc);
    if (rc == SQLITE_OK) rc = BindText(select.get(), 1, key);
    if (rc == SQLITE_OK) rc = sqlite3_step(select.get());
    if (rc == SQLITE_DONE) {
        store.values.erase(key);
        return;
    }
    if (rc != SQLITE_ROW) {
        Debug::LogWarning(Str("PlayerPrefs: cannot read key '", key, "' again (", sqlite3_errmsg(db),
                              "); keeping the value in memory"));
        return;
    }
    if (std::optional<Value> value = DecodeRow(select.get(), key)) {
        store.values.insert_or_assign(key, std::move(*value));
    } else {
        store.values.erase(key);
    }
}

void PlayerPrefs::DeleteAll() {
    Store& store = TheStore();
    store.values.clear();
    store.dirty.clear();
    store.clearAll = true;
}

void PlayerPrefs::Save() {
    Store& store = TheStore();
    sqlite3* db = store.connection.db.get();
    // Open has said once that a read-only file keeps no changes.
    if (!db || store.readOnly || (store.dirty.empty() && !store.clearAll)) return;
    int rc = sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK) rc = WriteChanges(store);
    if (rc == SQLITE_OK) rc = sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        Debug::LogError(Str("PlayerPrefs: save failed (", sqlite3_errmsg(db),
                            "); the changes are kept for the next Save"));
        if (!sqlite3_get_autocommit(db)) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        return;
    }
    store.dirty.clear();
    store.clearAll = false;
#ifdef __EMSCRIPTEN__
    BrowserStorage::Persist();
#endif
}

}  // namespace Engine
