#pragma once

#include "engine/prefs/PreferenceStore.h"
#include "engine/prefs/WriteAcknowledger.h"

#include <filesystem>
#include <memory>
#include <string>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

/// The preference store in one SQLite file: table `prefs(key, kind, value)`, WAL journal with
/// synchronous=FULL, one transaction per write. A write that returns true is on disk: neither a
/// crash of the game nor a power cut loses it (one fdatasync of the WAL per commit). The WAL is
/// checkpointed every kWalCheckpointPages pages and then written again from its start, so after
/// the first writes of a session each commit overwrites blocks the file already has.
///
/// Inspect it with `sqlite3 prefs.sqlite "SELECT * FROM prefs"`. Another program holding the
/// write lock makes a write fail after a short wait (kBusyTimeoutMs) instead of stalling a frame.
class SqlitePreferenceStore final : public PreferenceStore {
public:
    static constexpr int kBusyTimeoutMs = 250; ///< ms a write waits for another program's lock
    static constexpr int kSchemaVersion = 1;   ///< PRAGMA user_version of the files we write
    static constexpr int kApplicationId = 0x504B4C4E; ///< PRAGMA application_id: "PKLN"
    /// WAL pages (a save of a short value writes one) before a checkpoint folds them into the
    /// database and the WAL starts over: about 400 KiB of WAL, and three extra syncs (WAL,
    /// database, the new WAL header) every 100 saves.
    static constexpr int kWalCheckpointPages = 100;

    enum class OpenStatus {
        Opened,    ///< an existing store, healthy
        Created,   ///< no store was there (or the file was empty): a fresh one
        Recovered, ///< the file was unreadable: moved aside, a fresh store started
        Failed,    ///< nothing usable: `store` is null, the file (if any) is untouched
    };

    struct OpenResult {
        std::unique_ptr<SqlitePreferenceStore> store; ///< null when Failed
        OpenStatus status = OpenStatus::Failed;
        /// What happened, written for the log and the player; empty for a plain Opened/Created.
        /// Also set (with status Opened/Created) when the store works but not as durably as
        /// intended, e.g. the file system refused WAL.
        std::string message;
        std::filesystem::path movedAside; ///< the old file's new name (Recovered only)
    };

    /// Opens or creates the store at `path`, creating parent folders. Never throws and never
    /// deletes anything: a corrupt file, a file that is not a database and a database with a
    /// foreign schema are moved aside as `<name>.corrupt-YYYYMMDD-HHMMSS` (with their -wal/-shm)
    /// and a fresh store is started. A file that cannot be opened for writing, is locked for
    /// longer than the busy timeout or comes from a newer version of the game gives Failed.
    /// Everything that is not a plain open is also logged.
    static OpenResult Open(const std::filesystem::path& path);

    ~SqlitePreferenceStore() override;
    SqlitePreferenceStore(const SqlitePreferenceStore&) = delete;
    SqlitePreferenceStore& operator=(const SqlitePreferenceStore&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    /// The journal mode SQLite reported at open; "wal" unless the file system refused it.
    const std::string& JournalMode() const { return journalMode_; }

    std::optional<PrefValue> Read(std::string_view key) const override;
    bool DeleteKey(std::string_view key) override;
    std::vector<std::string> Keys() const override;

protected:
    bool Write(std::string_view key, const PrefValue& value) override;

private:
    struct StatementDeleter {
        void operator()(sqlite3_stmt* statement) const;
    };
    using Statement = std::unique_ptr<sqlite3_stmt, StatementDeleter>;

    SqlitePreferenceStore(sqlite3* db, std::filesystem::path path, std::string journalMode);
    bool Prepare();
    bool Execute(sqlite3_stmt* statement, std::string_view key, std::string_view action,
                 int* changedRows = nullptr);
    std::string Describe(int code) const;

    sqlite3* db_ = nullptr;
    std::filesystem::path path_;
    std::string journalMode_;
    WriteAcknowledger acknowledger_; ///< test-only report of each write (PARKLINE_ACK_FD)
    Statement select_;
    Statement update_; ///< the value of a key that keeps its kind: the usual save
    Statement upsert_; ///< a new key, or one that changes kind
    Statement delete_;
    Statement keys_;
};

} // namespace engine
