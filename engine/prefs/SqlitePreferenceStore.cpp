#include "engine/prefs/SqlitePreferenceStore.h"

#include "engine/core/Log.h"

#include <sqlite3.h>

#include <fcntl.h>
#include <stdio.h>

#include <cerrno>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <limits>
#include <system_error>
#include <utility>

namespace engine {

namespace {

namespace fs = std::filesystem;

// Marks our files, so a database that belongs to another program is recognised as one.
constexpr int kApplicationId = SqlitePreferenceStore::kApplicationId;

constexpr const char* kCreateSchema =
    "CREATE TABLE prefs ("
    " key TEXT PRIMARY KEY NOT NULL,"
    " kind TEXT NOT NULL CHECK (kind IN ('int', 'float', 'string')),"
    " value) WITHOUT ROWID;";

enum class Problem { None, Corrupt, Unavailable };

struct DatabaseCloser {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};

struct Connection {
    std::unique_ptr<sqlite3, DatabaseCloser> db;
    Problem problem = Problem::None;
    std::string detail;
    std::string journalMode;
    bool created = false;
    std::string warning;

    Connection&& Fail(Problem p, std::string text)
    {
        problem = p;
        detail = std::move(text);
        db.reset();
        return std::move(*this);
    }
};

bool IsCorruption(int rc)
{
    const int primary = rc & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

// Runs `sql` and returns the first column of its first row as text ("" when there is no row).
// `rc` receives the SQLite code of the failure, SQLITE_OK on success.
std::string QueryText(sqlite3* db, const char* sql, int& rc)
{
    sqlite3_stmt* statement = nullptr;
    rc = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
    std::string text;
    if (rc == SQLITE_OK) {
        const int step = sqlite3_step(statement);
        if (step == SQLITE_ROW) {
            if (const auto* p = sqlite3_column_text(statement, 0))
                text.assign(reinterpret_cast<const char*>(p), sqlite3_column_bytes(statement, 0));
        } else if (step != SQLITE_DONE) {
            rc = step;
        }
    }
    // The step's error code is already in rc; finalize would only repeat it.
    sqlite3_finalize(statement);
    return text;
}

std::string ErrorText(sqlite3* db, int rc)
{
    std::string text = sqlite3_errstr(rc);
    if (db) {
        const char* message = sqlite3_errmsg(db);
        if (message && text != message)
            text += std::string(" (") + message + ")";
    }
    return text;
}

// Classifies a failed statement at open: corruption moves the file aside, anything else (locked,
// permissions, I/O) leaves it where it is.
Connection&& FailWith(Connection& c, int rc, const std::string& what)
{
    const Problem p = IsCorruption(rc) ? Problem::Corrupt : Problem::Unavailable;
    std::string text = what + ": " + ErrorText(c.db.get(), rc);
    if ((rc & 0xff) == SQLITE_BUSY || (rc & 0xff) == SQLITE_LOCKED)
        text += "; another program is using the store";
    return c.Fail(p, std::move(text));
}

bool HasExpectedColumns(sqlite3* db)
{
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT name FROM pragma_table_info('prefs') ORDER BY cid", -1,
                           &statement, nullptr) != SQLITE_OK)
        return false;
    std::vector<std::string> names;
    while (sqlite3_step(statement) == SQLITE_ROW)
        names.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)));
    sqlite3_finalize(statement);
    return names == std::vector<std::string>{"key", "kind", "value"};
}

Connection Connect(const fs::path& path)
{
    Connection c;
    sqlite3* raw = nullptr;
    int rc = sqlite3_open_v2(path.c_str(), &raw,
                             SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_EXRESCODE,
                             nullptr);
    c.db.reset(raw); // sqlite3 hands out a handle even when the open fails
    if (rc != SQLITE_OK)
        return FailWith(c, rc, "cannot open");
    sqlite3* db = raw;
    sqlite3_busy_timeout(db, SqlitePreferenceStore::kBusyTimeoutMs);
    // Until the file has passed every check, closing must not checkpoint: SQLite would fold the
    // -wal into (or delete it beside) a file we are about to move aside, and the copy we keep
    // would no longer be what the player had.
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);

    // The first read of the file: garbage shows up here as "file is not a database".
    const std::string tableCount = QueryText(db, "SELECT count(*) FROM sqlite_schema", rc);
    if (rc != SQLITE_OK)
        return FailWith(c, rc, "cannot read");
    // SQLite falls back to read-only when the file is write-protected; every write would fail.
    if (sqlite3_db_readonly(db, "main") == 1)
        return c.Fail(Problem::Unavailable, "the file is read-only; progress could not be saved");

    const std::string integrity = QueryText(db, "PRAGMA integrity_check(1)", rc);
    if (rc != SQLITE_OK)
        return FailWith(c, rc, "integrity check failed");
    if (integrity != "ok")
        return c.Fail(Problem::Corrupt, "integrity check failed: " + integrity);

    const int applicationId = std::atoi(QueryText(db, "PRAGMA application_id", rc).c_str());
    if (rc != SQLITE_OK)
        return FailWith(c, rc, "cannot read the schema");
    const int version = std::atoi(QueryText(db, "PRAGMA user_version", rc).c_str());
    if (rc != SQLITE_OK)
        return FailWith(c, rc, "cannot read the schema");

    if (tableCount == "0" && applicationId == 0 && version == 0) {
        char* error = nullptr;
        // Appended piece by piece: GCC 12 warns (falsely) about one long chain of operator+.
        std::string create = "BEGIN IMMEDIATE;";
        create += kCreateSchema;
        create += "PRAGMA application_id=" + std::to_string(kApplicationId);
        create += ";PRAGMA user_version=" + std::to_string(SqlitePreferenceStore::kSchemaVersion);
        create += ";COMMIT;";
        rc = sqlite3_exec(db, create.c_str(), nullptr, nullptr, &error);
        if (error)
            sqlite3_free(error);
        if (rc != SQLITE_OK) {
            sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
            return FailWith(c, rc, "cannot create the store");
        }
        c.created = true;
    } else if (applicationId == kApplicationId && version > SqlitePreferenceStore::kSchemaVersion) {
        // Moving it aside would hide the player's progress from the newer game as well.
        return c.Fail(Problem::Unavailable, "written by a newer version of the game (schema " +
                                                std::to_string(version) + ")");
    } else if (applicationId != kApplicationId ||
               version != SqlitePreferenceStore::kSchemaVersion || !HasExpectedColumns(db)) {
        return c.Fail(Problem::Corrupt, "not a preference store of this game (application id " +
                                            std::to_string(applicationId) + ", schema " +
                                            std::to_string(version) + ")");
    }

    // Both pragmas are read back: WAL can be refused (network file systems, no shared memory),
    // and a build could change the synchronous default.
    c.journalMode = QueryText(db, "PRAGMA journal_mode=WAL", rc);
    if (rc != SQLITE_OK)
        return FailWith(c, rc, "cannot set the journal mode");
    QueryText(db, "PRAGMA synchronous=FULL", rc);
    const std::string synchronous = rc == SQLITE_OK ? QueryText(db, "PRAGMA synchronous", rc) : "";
    if (rc != SQLITE_OK)
        return FailWith(c, rc, "cannot set synchronous mode");
    if (synchronous != "2")
        return c.Fail(Problem::Unavailable,
                      "synchronous=FULL was refused (got " + synchronous + "); writes would not be durable");
    // An fdatasync that extends the WAL also has to commit the file system's journal (new blocks,
    // new size), which in ext4's ordered mode writes out other files' new data as well; one that
    // overwrites blocks the WAL already has costs the data and a cache flush. SQLite writes the
    // WAL again from its start after each checkpoint, so a short cadence gets a session's saves
    // to the overwriting kind early, for three extra syncs per checkpoint.
    sqlite3_wal_autocheckpoint(db, SqlitePreferenceStore::kWalCheckpointPages);
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    if (c.journalMode != "wal")
        c.warning = "the file system refused the WAL journal (mode is '" + c.journalMode +
                    "'); saves still work but each one is slower";
    return c;
}

std::string TimeStamp()
{
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

fs::path WithSuffix(const fs::path& path, const std::string& suffix)
{
    fs::path result = path;
    result += suffix;
    return result;
}

// rename(2) that never replaces an existing file (an older copy kept aside must survive).
bool RenameNoReplace(const fs::path& from, const fs::path& to, std::error_code& ec)
{
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0)
        return true;
    if (errno == EINVAL || errno == ENOSYS) { // a file system without the flag
        if (fs::exists(to, ec)) {
            ec = std::make_error_code(std::errc::file_exists);
            return false;
        }
        fs::rename(from, to, ec);
        return !ec;
    }
    ec = std::error_code(errno, std::generic_category());
    return false;
}

// Moves the database and its -wal/-shm to a free name beside it; returns the new name or an
// empty path when the main file could not be moved.
fs::path MoveAside(const fs::path& path, std::string& error)
{
    const std::string base = ".corrupt-" + TimeStamp();
    std::error_code ec;
    for (int n = 0; n < 1000; ++n) {
        const fs::path target = WithSuffix(path, n == 0 ? base : base + "-" + std::to_string(n));
        if (fs::exists(WithSuffix(target, "-wal"), ec))
            continue;
        if (!RenameNoReplace(path, target, ec)) {
            if (ec == std::errc::file_exists)
                continue;
            error = ec.message();
            return {};
        }
        // A -wal left behind would be replayed into the fresh store, so it must move too; the
        // -shm is only an index that SQLite rebuilds.
        const fs::path wal = WithSuffix(path, "-wal");
        if (fs::exists(wal, ec) && !RenameNoReplace(wal, WithSuffix(target, "-wal"), ec)) {
            error = "cannot move " + wal.string() + ": " + ec.message();
            RenameNoReplace(target, path, ec);
            return {};
        }
        if (fs::exists(WithSuffix(path, "-shm"), ec))
            RenameNoReplace(WithSuffix(path, "-shm"), WithSuffix(target, "-shm"), ec);
        return target;
    }
    error = "no free name";
    return {};
}

// An empty string_view may carry a null pointer, which SQLite would bind as NULL, not as "".
void BindText(sqlite3_stmt* statement, int index, std::string_view text)
{
    sqlite3_bind_text64(statement, index, text.data() ? text.data() : "", text.size(), SQLITE_STATIC,
                        SQLITE_UTF8);
}

// ?1 key, ?2 kind, ?3 value: the parameters of both save statements.
void BindEntry(sqlite3_stmt* statement, std::string_view key, const PrefValue& value)
{
    BindText(statement, 1, key);
    BindText(statement, 2, KindName(KindOf(value)));
    if (const auto* i = std::get_if<std::int32_t>(&value))
        sqlite3_bind_int(statement, 3, *i);
    else if (const auto* f = std::get_if<float>(&value))
        sqlite3_bind_double(statement, 3, *f);
    else
        BindText(statement, 3, std::get<std::string>(value));
}

using OpenResult = SqlitePreferenceStore::OpenResult;
using OpenStatus = SqlitePreferenceStore::OpenStatus;

OpenResult Failed(const fs::path& path, const std::string& why)
{
    OpenResult result;
    result.status = OpenStatus::Failed;
    result.message = "Preferences: cannot use " + path.string() + ": " + why;
    Log::Error(result.message);
    return result;
}

} // namespace

void SqlitePreferenceStore::StatementDeleter::operator()(sqlite3_stmt* statement) const
{
    sqlite3_finalize(statement);
}

SqlitePreferenceStore::OpenResult SqlitePreferenceStore::Open(const fs::path& path)
{
    std::error_code ec;
    if (path.has_parent_path()) {
        fs::create_directories(path.parent_path(), ec);
        if (ec)
            return Failed(path, "cannot create the folder " + path.parent_path().string() + ": " +
                                    ec.message());
    }

    OpenResult result;
    Connection c = Connect(path);
    if (c.problem == Problem::Unavailable)
        return Failed(path, c.detail);
    if (c.problem == Problem::Corrupt) {
        std::string moveError;
        result.movedAside = MoveAside(path, moveError);
        if (result.movedAside.empty())
            return Failed(path, c.detail + "; it could not be moved aside (" + moveError + ")");
        result.message = "Preferences: " + path.string() + " was unreadable (" + c.detail +
                         "); it was kept as " + result.movedAside.string() +
                         " and a fresh store was started";
        Log::Error(result.message);
        c = Connect(path);
        if (c.problem != Problem::None) {
            OpenResult failed = Failed(path, "a fresh store could not be started either: " + c.detail);
            failed.movedAside = result.movedAside;
            return failed;
        }
        result.status = OpenStatus::Recovered;
    } else {
        result.status = c.created ? OpenStatus::Created : OpenStatus::Opened;
    }
    if (!c.warning.empty()) {
        const std::string warning = "Preferences: " + path.string() + ": " + c.warning;
        Log::Warning(warning);
        result.message += (result.message.empty() ? "" : "\n") + warning;
    }

    std::unique_ptr<SqlitePreferenceStore> store(
        new SqlitePreferenceStore(c.db.release(), path, c.journalMode));
    if (!store->Prepare())
        return Failed(path, "cannot prepare its statements: " + std::string(sqlite3_errmsg(store->db_)));
    result.store = std::move(store);
    return result;
}

SqlitePreferenceStore::SqlitePreferenceStore(sqlite3* db, fs::path path, std::string journalMode)
    : db_(db)
    , path_(std::move(path))
    , journalMode_(std::move(journalMode))
    , acknowledger_(WriteAcknowledger::FromEnvironment())
{
}

SqlitePreferenceStore::~SqlitePreferenceStore()
{
    // Statements must be finalized before the connection closes.
    select_.reset();
    update_.reset();
    upsert_.reset();
    delete_.reset();
    keys_.reset();
    sqlite3_close_v2(db_);
}

bool SqlitePreferenceStore::Prepare()
{
    // Kept for the life of the store: a write in the frame loop costs the fsync, not a parse.
    const auto prepare = [this](const char* sql, Statement& out) {
        sqlite3_stmt* statement = nullptr;
        const int rc = sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr);
        out.reset(statement);
        return rc == SQLITE_OK;
    };
    return prepare("SELECT kind, value FROM prefs WHERE key = ?1", select_) &&
           prepare("UPDATE prefs SET value = ?3 WHERE key = ?1 AND kind = ?2", update_) &&
           prepare("INSERT INTO prefs (key, kind, value) VALUES (?1, ?2, ?3) "
                   "ON CONFLICT (key) DO UPDATE SET kind = excluded.kind, value = excluded.value",
                   upsert_) &&
           prepare("DELETE FROM prefs WHERE key = ?1", delete_) &&
           prepare("SELECT key FROM prefs ORDER BY key", keys_);
}

std::string SqlitePreferenceStore::Describe(int code) const
{
    std::string text = ErrorText(db_, code);
    if ((code & 0xff) == SQLITE_BUSY || (code & 0xff) == SQLITE_LOCKED)
        text += "; another program holds the store's lock";
    return text;
}

std::optional<PrefValue> SqlitePreferenceStore::Read(std::string_view key) const
{
    sqlite3_stmt* s = select_.get();
    BindText(s, 1, key);
    const int rc = sqlite3_step(s);
    std::optional<PrefValue> value;
    if (rc == SQLITE_ROW) {
        const std::string_view kind(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)),
                                    sqlite3_column_bytes(s, 0));
        const int type = sqlite3_column_type(s, 1);
        // Values that this code never writes (edited by hand, or NULL for a NaN stored by some
        // other tool) read as the kind's default: the key is there, its value is not usable.
        if (kind == "int") {
            const sqlite3_int64 i = sqlite3_column_int64(s, 1);
            const bool fits = type == SQLITE_INTEGER && i >= std::numeric_limits<std::int32_t>::min() &&
                              i <= std::numeric_limits<std::int32_t>::max();
            value.emplace(std::in_place_index<0>, fits ? static_cast<std::int32_t>(i) : 0);
        } else if (kind == "float") {
            const double d = sqlite3_column_double(s, 1);
            const bool fits = (type == SQLITE_FLOAT || type == SQLITE_INTEGER) && std::isfinite(d) &&
                              std::fabs(d) <= std::numeric_limits<float>::max();
            value.emplace(std::in_place_index<1>, fits ? static_cast<float>(d) : 0.0f);
        } else if (kind == "string") {
            // As a blob so that text with NUL bytes comes back whole.
            const auto* bytes = static_cast<const char*>(sqlite3_column_blob(s, 1));
            value.emplace(std::in_place_index<2>, bytes ? std::string(bytes, sqlite3_column_bytes(s, 1))
                                                        : std::string());
        }
    } else if (rc != SQLITE_DONE) {
        Log::Error("Preferences: cannot read \"" + std::string(key) + "\": " + Describe(rc));
    }
    sqlite3_reset(s);
    sqlite3_clear_bindings(s);
    return value;
}

bool SqlitePreferenceStore::Write(std::string_view key, const PrefValue& value)
{
    acknowledger_.Trying(key, &value);
    // The upsert sets `kind`, so SQLite evaluates the table's CHECK on it, and it does that with a
    // temporary table built and freed per statement: most of a save's CPU. An UPDATE of the
    // value alone leaves the CHECK out; it changes no row when the key is new or changes kind, and
    // then commits nothing (no write, no sync) before the upsert does the save in its own
    // transaction. Either statement is a whole save, so a crash between them loses nothing.
    int changed = 0;
    BindEntry(update_.get(), key, value);
    bool ok = Execute(update_.get(), key, "save", &changed);
    if (ok && changed == 0) {
        BindEntry(upsert_.get(), key, value);
        ok = Execute(upsert_.get(), key, "save");
    }
    ok ? acknowledger_.Committed(key, &value) : acknowledger_.Failed(key, &value);
    return ok;
}

bool SqlitePreferenceStore::DeleteKey(std::string_view key)
{
    sqlite3_stmt* s = delete_.get();
    BindText(s, 1, key);
    acknowledger_.Trying(key, nullptr);
    const bool ok = Execute(s, key, "delete");
    ok ? acknowledger_.Committed(key, nullptr) : acknowledger_.Failed(key, nullptr);
    return ok;
}

bool SqlitePreferenceStore::Execute(sqlite3_stmt* s, std::string_view key, std::string_view action,
                                    int* changedRows)
{
    // Autocommit: the statement is its own transaction, committed (and synced) when step returns
    // DONE, rolled back by SQLite on any failure.
    const int rc = sqlite3_step(s);
    const bool ok = rc == SQLITE_DONE;
    if (ok && changedRows)
        *changedRows = sqlite3_changes(db_);
    if (!ok)
        Log::Error("Preferences: could not " + std::string(action) + " \"" + std::string(key) +
                   "\" in " + path_.string() + ": " + Describe(rc) + "; the store is unchanged");
    sqlite3_reset(s);
    sqlite3_clear_bindings(s);
    return ok;
}

std::vector<std::string> SqlitePreferenceStore::Keys() const
{
    sqlite3_stmt* s = keys_.get();
    std::vector<std::string> keys;
    int rc;
    while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
        const auto* bytes = static_cast<const char*>(sqlite3_column_blob(s, 0));
        keys.emplace_back(bytes ? std::string(bytes, sqlite3_column_bytes(s, 0)) : std::string());
    }
    if (rc != SQLITE_DONE)
        Log::Error("Preferences: cannot list the keys of " + path_.string() + ": " + Describe(rc));
    sqlite3_reset(s);
    return keys;
}

} // namespace engine
