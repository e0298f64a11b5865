#include "platform/PlayerPrefs.h"

#include <pwd.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cctype>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

#include "platform/Log.h"

namespace engine {
namespace {

using Value = std::variant<int, std::string>;

// How long Open waits for a lock held by someone else before it gives up on the file.
constexpr int kBusyTimeoutMs = 100;

struct Store {
    std::mutex mu;
    OpenReport report;
    std::unordered_map<std::string, Value> values;
    std::string path;
    sqlite3* db = nullptr;
    sqlite3_stmt* upsert = nullptr;
    sqlite3_stmt* remove = nullptr;
    sqlite3_stmt* clear = nullptr;

    int groups = 0;              // live PlayerPrefs::Group objects
    bool inTransaction = false;  // the outermost group's transaction is open on db

    ~Store() { closeDb(); }

    // Ends the groups' transaction: what was written in it is kept.
    void commitGroup() {
        if (!inTransaction) return;
        inTransaction = false;
        char* err = nullptr;
        if (sqlite3_exec(db, "COMMIT", nullptr, nullptr, &err) != SQLITE_OK) {
            Log::Errorf(
                "PlayerPrefs: cannot write a group of changes to {}: {}; they are kept in memory only", path,
                err ? err : sqlite3_errmsg(db));
            sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        }
        sqlite3_free(err);
    }

    void closeDb() {
        if (db) commitGroup();
        for (sqlite3_stmt** st : {&upsert, &remove, &clear}) {
            sqlite3_finalize(*st);
            *st = nullptr;
        }
        // The last close checkpoints the journal into the main file (SQLite's own handling
        // of the pair; the files are never touched one by one here).
        if (db) sqlite3_close_v2(db);
        db = nullptr;
        path.clear();
    }
};

Store& store() {
    static Store s;
    return s;
}

// Why an Open gave up on a file.
enum class OpenFailure { None, Locked, NotPrefs, Io };

struct OpenError {
    OpenFailure kind = OpenFailure::None;
    std::string detail;
};

OpenFailure classify(int rc) {
    switch (rc & 0xff) {
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            return OpenFailure::Locked;
        case SQLITE_NOTADB:
        case SQLITE_CORRUPT:
        case SQLITE_FORMAT:
            return OpenFailure::NotPrefs;
        default:
            return OpenFailure::Io;
    }
}

OpenError fail(sqlite3* db, int rc, std::string_view what) {
    return {classify(rc), std::string(what) + ": " + (db ? sqlite3_errmsg(db) : sqlite3_errstr(rc))};
}

// Runs a statement that needs no parameters, collecting the first column of each row.
int query(sqlite3* db, const char* sql, std::vector<std::string>* rows = nullptr) {
    sqlite3_stmt* st = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
    if (rc != SQLITE_OK) return rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        if (rows) {
            const unsigned char* t = sqlite3_column_text(st, 0);
            rows->emplace_back(t ? reinterpret_cast<const char*>(t) : "");
        }
    }
    sqlite3_finalize(st);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// Reads and checks the file, then switches it to the WAL journal and creates the table.
// Nothing is written to the file before it has been read whole and found sound.
OpenError openDb(Store& s, const std::string& dbPath) {
    int rc = sqlite3_open_v2(dbPath.c_str(), &s.db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) return fail(s.db, rc, "open");
    sqlite3_extended_result_codes(s.db, 1);
    sqlite3_busy_timeout(s.db, kBusyTimeoutMs);

    // Exclusive locking: the lock taken by the first access is kept until Close, and the WAL
    // index lives in this process's memory (no "-shm" file).
    if ((rc = query(s.db, "PRAGMA locking_mode=EXCLUSIVE")) != SQLITE_OK)
        return fail(s.db, rc, "locking mode");

    std::vector<std::string> rows;
    rc = query(s.db, "SELECT name FROM sqlite_schema WHERE type='table' AND name='prefs'", &rows);
    if (rc != SQLITE_OK) return fail(s.db, rc, "read schema");
    const bool hasTable = !rows.empty();
    // A file the system lets us read but not write would lose every later change.
    if (sqlite3_db_readonly(s.db, "main") == 1) return {OpenFailure::Io, "the file is read-only"};

    rows.clear();
    if ((rc = query(s.db, "PRAGMA quick_check", &rows)) != SQLITE_OK)
        return fail(s.db, rc, "integrity check");
    if (rows.size() != 1 || rows[0] != "ok")
        return {OpenFailure::NotPrefs,
                "integrity check: " + (rows.empty() ? std::string("no answer") : rows[0])};

    if (hasTable) {
        sqlite3_stmt* st = nullptr;
        rc = sqlite3_prepare_v2(s.db, "SELECT key, value FROM prefs", -1, &st, nullptr);
        if (rc != SQLITE_OK)
            return {OpenFailure::NotPrefs, std::string("read values: ") + sqlite3_errmsg(s.db)};
        while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
            const char* k = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
            std::string key(k ? k : "", static_cast<size_t>(sqlite3_column_bytes(st, 0)));
            switch (sqlite3_column_type(st, 1)) {
                case SQLITE_INTEGER: {
                    sqlite3_int64 v = sqlite3_column_int64(st, 1);
                    if (v >= INT_MIN && v <= INT_MAX)
                        s.values.insert_or_assign(std::move(key), static_cast<int>(v));
                    else
                        Log::Warningf("PlayerPrefs: \"{}\" holds an integer out of range; ignored", key);
                    break;
                }
                case SQLITE_TEXT: {
                    const char* t = reinterpret_cast<const char*>(sqlite3_column_text(st, 1));
                    std::string v(t ? t : "", static_cast<size_t>(sqlite3_column_bytes(st, 1)));
                    s.values.insert_or_assign(std::move(key), std::move(v));
                    break;
                }
                default:
                    Log::Warningf("PlayerPrefs: \"{}\" holds neither a string nor an integer; ignored", key);
            }
        }
        sqlite3_finalize(st);
        if (rc != SQLITE_DONE) return fail(s.db, rc, "read values");
    }

    // A new file gets 16 KB pages: the save text is one large value, and fewer, larger
    // overflow pages make its write about a third cheaper than 4 KB pages, while small writes
    // cost the same. (Only takes effect while the file is still empty.)
    if (!hasTable && (rc = query(s.db, "PRAGMA page_size=16384")) != SQLITE_OK)
        return fail(s.db, rc, "page size");

    rows.clear();
    if ((rc = query(s.db, "PRAGMA journal_mode=WAL", &rows)) != SQLITE_OK)
        return fail(s.db, rc, "journal mode");
    if (rows.empty() || rows[0] != "wal")
        Log::Warningf("PlayerPrefs: {} cannot use a WAL journal (mode \"{}\"); writes stay atomic", dbPath,
                      rows.empty() ? "" : rows[0]);
    if ((rc = query(s.db, "PRAGMA synchronous=NORMAL")) != SQLITE_OK) return fail(s.db, rc, "synchronous");
    if (!hasTable &&
        (rc = query(s.db,
                    "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, value NOT NULL)")) !=
            SQLITE_OK)
        return fail(s.db, rc, "create table");

    struct {
        sqlite3_stmt** st;
        const char* sql;
    } statements[] = {
        {&s.upsert,
         "INSERT INTO prefs (key, value) VALUES (?1, ?2) ON CONFLICT(key) DO UPDATE SET value = "
         "excluded.value"},
        {&s.remove, "DELETE FROM prefs WHERE key = ?1"},
        {&s.clear, "DELETE FROM prefs"},
    };
    for (auto& p : statements)
        if ((rc = sqlite3_prepare_v3(s.db, p.sql, -1, SQLITE_PREPARE_PERSISTENT, p.st, nullptr)) != SQLITE_OK)
            return fail(s.db, rc, "prepare");
    return {};
}

// Reads every value of a file that cannot be written, without changing it (no journal switch,
// no table creation). False when it cannot be read either.
// "file:" URI of a path, for the open flags that only a URI can carry.
std::string fileUri(const std::string& path, const char* query) {
    std::string uri = "file:";
    for (unsigned char c : path) {
        if (std::isalnum(c) || c == '/' || c == '.' || c == '-' || c == '_' || c == '~') {
            uri += static_cast<char>(c);
        } else {
            static const char* hex = "0123456789ABCDEF";
            uri += '%';
            uri += hex[c >> 4];
            uri += hex[c & 15];
        }
    }
    return uri + "?" + query;
}

bool readOnlyValuesOnce(const std::string& uri, std::unordered_map<std::string, Value>& out,
                        std::string& why) {
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(uri.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
    if (rc == SQLITE_OK) sqlite3_busy_timeout(db, kBusyTimeoutMs);
    std::vector<std::string> rows;
    if (rc == SQLITE_OK) rc = query(db, "PRAGMA quick_check", &rows);
    if (rc == SQLITE_OK && (rows.size() != 1 || rows[0] != "ok")) rc = SQLITE_CORRUPT;
    sqlite3_stmt* st = nullptr;
    rows.clear();
    if (rc == SQLITE_OK)
        rc = query(db, "SELECT name FROM sqlite_schema WHERE type='table' AND name='prefs'", &rows);
    if (rc == SQLITE_OK && !rows.empty()) {
        rc = sqlite3_prepare_v2(db, "SELECT key, value FROM prefs", -1, &st, nullptr);
        while (rc == SQLITE_OK && (rc = sqlite3_step(st)) == SQLITE_ROW) {
            const char* k = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
            std::string key(k ? k : "", static_cast<size_t>(sqlite3_column_bytes(st, 0)));
            if (sqlite3_column_type(st, 1) == SQLITE_INTEGER) {
                const sqlite3_int64 v = sqlite3_column_int64(st, 1);
                if (v >= INT_MIN && v <= INT_MAX) out.insert_or_assign(std::move(key), static_cast<int>(v));
            } else if (sqlite3_column_type(st, 1) == SQLITE_TEXT) {
                const char* t = reinterpret_cast<const char*>(sqlite3_column_text(st, 1));
                out.insert_or_assign(
                    std::move(key),
                    std::string(t ? t : "", static_cast<size_t>(sqlite3_column_bytes(st, 1))));
            }
            rc = SQLITE_OK;
        }
        if (rc == SQLITE_DONE) rc = SQLITE_OK;
        sqlite3_finalize(st);
    }
    if (rc != SQLITE_OK) {
        why = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
        out.clear();
    }
    sqlite3_close_v2(db);
    return rc == SQLITE_OK;
}

bool readOnlyValues(const std::string& dbPath, std::unordered_map<std::string, Value>& out,
                    std::string& why) {
    // Without a journal beside it (a clean close) the file alone holds every value: read it
    // as unchangeable, which makes SQLite create nothing next to it.
    std::error_code ec;
    if (!std::filesystem::exists(dbPath + "-wal", ec))
        return readOnlyValuesOnce(fileUri(dbPath, "immutable=1"), out, why);
    if (readOnlyValuesOnce(fileUri(dbPath, "mode=ro"), out, why)) return true;
    // The journal cannot be read where it is: the values of the last checkpoint are still
    // the best the player can be shown.
    Log::Warningf(
        "PlayerPrefs: the journal {}-wal cannot be read ({}); values of the last checkpoint are used", dbPath,
        why);
    return readOnlyValuesOnce(fileUri(dbPath, "immutable=1"), out, why);
}

// Runs one prepared write in autocommit mode, which makes it its own transaction.
void runWrite(Store& s, sqlite3_stmt* st, std::string_view what, std::string_view key) {
    int rc = sqlite3_step(st);
    if (rc != SQLITE_DONE)
        Log::Errorf("PlayerPrefs: cannot write {}{}{}{} to {}: {}; the change is kept in memory only", what,
                    key.empty() ? "" : " \"", key, key.empty() ? "" : "\"", s.path, sqlite3_errmsg(s.db));
    sqlite3_reset(st);
    sqlite3_clear_bindings(st);
}

void bindKey(sqlite3_stmt* st, const std::string& key) {
    sqlite3_bind_text(st, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
}

}  // namespace

void PlayerPrefs::SetString(const std::string& key, const std::string& v) {
    Store& s = store();
    std::lock_guard lock(s.mu);
    if (s.db) {
        bindKey(s.upsert, key);
        sqlite3_bind_text64(s.upsert, 2, v.data(), v.size(), SQLITE_STATIC, SQLITE_UTF8);
        runWrite(s, s.upsert, "the value of", key);
    }
    s.values.insert_or_assign(key, v);
}

std::string PlayerPrefs::GetString(const std::string& key, const std::string& def) {
    Store& s = store();
    std::lock_guard lock(s.mu);
    auto it = s.values.find(key);
    if (it == s.values.end()) return def;
    const std::string* v = std::get_if<std::string>(&it->second);
    return v ? *v : def;
}

void PlayerPrefs::SetInt(const std::string& key, int v) {
    Store& s = store();
    std::lock_guard lock(s.mu);
    if (s.db) {
        bindKey(s.upsert, key);
        sqlite3_bind_int(s.upsert, 2, v);
        runWrite(s, s.upsert, "the value of", key);
    }
    s.values.insert_or_assign(key, v);
}

int PlayerPrefs::GetInt(const std::string& key, int def) {
    Store& s = store();
    std::lock_guard lock(s.mu);
    auto it = s.values.find(key);
    if (it == s.values.end()) return def;
    const int* v = std::get_if<int>(&it->second);
    return v ? *v : def;
}

bool PlayerPrefs::HasKey(const std::string& key) {
    Store& s = store();
    std::lock_guard lock(s.mu);
    return s.values.count(key) != 0;
}

void PlayerPrefs::DeleteKey(const std::string& key) {
    Store& s = store();
    std::lock_guard lock(s.mu);
    if (s.db && s.values.count(key)) {
        bindKey(s.remove, key);
        runWrite(s, s.remove, "the removal of", key);
    }
    s.values.erase(key);
}

void PlayerPrefs::DeleteAll() {
    Store& s = store();
    std::lock_guard lock(s.mu);
    if (s.db) runWrite(s, s.clear, "the removal of every key", "");
    s.values.clear();
}

void PlayerPrefs::Save() {
    Store& s = store();
    std::lock_guard lock(s.mu);
    if (!s.db) return;
    int rc = sqlite3_wal_checkpoint_v2(s.db, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
    if (rc != SQLITE_OK)
        Log::Warningf("PlayerPrefs: checkpoint of {} failed: {}", s.path, sqlite3_errmsg(s.db));
}

bool PlayerPrefs::Open(const std::string& dbPath) {
    Store& s = store();
    std::lock_guard lock(s.mu);
    s.closeDb();
    if (!s.values.empty())
        Log::Warningf("PlayerPrefs: {} value(s) set before the store was opened are replaced by {}",
                      s.values.size(), dbPath);
    s.values.clear();

    std::error_code ec;
    std::filesystem::path parent = std::filesystem::path(dbPath).parent_path();
    if (!parent.empty()) std::filesystem::create_directories(parent, ec);

    s.report = OpenReport{OpenState::Unusable, dbPath, "", false};
    OpenError err = openDb(s, dbPath);
    if (err.kind == OpenFailure::None) {
        s.path = dbPath;
        s.report.state = OpenState::Persistent;
        s.report.inUse = dbPath;
        Log::Infof("PlayerPrefs: {} opened, {} key(s)", dbPath, s.values.size());
        return true;
    }
    s.closeDb();
    s.values.clear();
    switch (err.kind) {
        case OpenFailure::Locked:
            s.report.state = OpenState::Locked;
            Log::Errorf(
                "PlayerPrefs: {} is locked by another program (another copy of the game?) ({}); the file is "
                "left to it and preferences are kept in memory only",
                dbPath, err.detail);
            break;
        case OpenFailure::NotPrefs: {
            // The unreadable file is kept exactly as it is (it may still be rescued by hand);
            // the progress from now on goes to a file of its own beside it.
            const std::string fresh = FreshPathFor(dbPath);
            const bool existed = std::filesystem::exists(fresh, ec);
            OpenError ferr = openDb(s, fresh);
            if (ferr.kind == OpenFailure::None) {
                s.path = fresh;
                s.report = OpenReport{OpenState::Fresh, dbPath, fresh, !existed};
                Log::Errorf(
                    "PlayerPrefs: {} is not a readable preferences database ({}); it is left as it is and "
                    "preferences are kept in {} ({} key(s))",
                    dbPath, err.detail, fresh, s.values.size());
                return false;
            }
            s.closeDb();
            s.values.clear();
            Log::Errorf(
                "PlayerPrefs: {} is not a readable preferences database ({}), nor is {} usable ({}); both "
                "are "
                "left as they are and preferences are kept in memory only",
                dbPath, err.detail, fresh, ferr.detail);
            break;
        }
        default: {
            std::string why;
            if (std::filesystem::exists(dbPath, ec) && readOnlyValues(dbPath, s.values, why)) {
                s.report.state = OpenState::ReadOnly;
                Log::Errorf(
                    "PlayerPrefs: {} cannot be written ({}); its {} key(s) are read and changes are kept in "
                    "memory only",
                    dbPath, err.detail, s.values.size());
            } else {
                Log::Errorf(
                    "PlayerPrefs: {} cannot be opened ({}{}{}); the file is left as it is and preferences "
                    "are "
                    "kept in memory only",
                    dbPath, err.detail, why.empty() ? "" : "; reading it: ", why);
            }
        }
    }
    return false;
}

OpenReport PlayerPrefs::LastOpen() {
    Store& s = store();
    std::lock_guard lock(s.mu);
    return s.report;
}

std::string PlayerPrefs::FreshPathFor(const std::string& dbPath) {
    const std::filesystem::path p(dbPath);
    return (p.parent_path() / (p.stem().string() + ".fresh" + p.extension().string())).string();
}

void PlayerPrefs::Close() {
    Store& s = store();
    std::lock_guard lock(s.mu);
    s.closeDb();
    s.values.clear();
    s.report = OpenReport{};
}

PlayerPrefs::Group::Group() {
    Store& s = store();
    std::lock_guard lock(s.mu);
    if (s.groups++ > 0 || !s.db) return;
    char* err = nullptr;
    if (sqlite3_exec(s.db, "BEGIN IMMEDIATE", nullptr, nullptr, &err) == SQLITE_OK) {
        s.inTransaction = true;
    } else {
        // The writes go on as transactions of their own.
        Log::Warningf("PlayerPrefs: cannot group writes to {}: {}", s.path, err ? err : sqlite3_errmsg(s.db));
    }
    sqlite3_free(err);
}

PlayerPrefs::Group::~Group() {
    Store& s = store();
    std::lock_guard lock(s.mu);
    if (s.groups > 0 && --s.groups == 0 && s.db) s.commitGroup();
}

bool PlayerPrefs::IsPersistent() {
    Store& s = store();
    std::lock_guard lock(s.mu);
    return s.db != nullptr;
}

std::string DefaultSaveDir() {
    std::string base;
    // Relative XDG paths are invalid by the XDG rules and are ignored.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && xdg[0] == '/') {
        base = xdg;
    } else {
        const char* home = std::getenv("HOME");
        std::string homeDir = home && home[0] ? home : "";
        if (homeDir.empty()) {
            passwd pw{};
            passwd* found = nullptr;
            std::vector<char> buf(16384);
            if (getpwuid_r(getuid(), &pw, buf.data(), buf.size(), &found) == 0 && found && found->pw_dir)
                homeDir = found->pw_dir;
        }
        base = homeDir.empty() ? std::string(".") : homeDir + "/.local/share";
    }
    std::string dir = base + "/rivertow";
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec) Log::Errorf("PlayerPrefs: cannot create the save folder {}: {}", dir, ec.message());
    return dir;
}

}  // namespace engine
