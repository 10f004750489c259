// What only the file store can get wrong: durability, damaged files, locks, permissions.
#include "tests/support/TempDir.h"

#include "engine/core/Log.h"
#include "engine/prefs/SqlitePreferenceStore.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <functional>
#include <random>
#include <regex>

namespace {

namespace fs = std::filesystem;
using engine::SqlitePreferenceStore;
using Status = SqlitePreferenceStore::OpenStatus;

// A second connection, as another program would hold one.
class RawDatabase {
public:
    // SQLite creates a database that does not exist yet, so this also serves to build files from
    // nothing.
    explicit RawDatabase(const fs::path& path) { sqlite3_open(path.c_str(), &db_); }
    ~RawDatabase() { sqlite3_close(db_); }
    // Runs one or more statements separated by semicolons and returns SQLite's result code, which
    // callers compare with SQLITE_OK where the outcome matters.
    int Exec(const std::string& sql) { return sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr); }
    // Gives the first column of the first row, or an empty string when the statement does not
    // compile or yields no row.
    std::string Text(const std::string& sql)
    {
        sqlite3_stmt* s = nullptr;
        std::string out;
        if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &s, nullptr) == SQLITE_OK && sqlite3_step(s) == SQLITE_ROW)
            out = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
        // Comes after the copy into out, because finalizing frees the column's text. If preparing
        // failed, s is null and this does nothing.
        sqlite3_finalize(s);
        return out;
    }

private:
    sqlite3* db_ = nullptr;
};

// Records a wrong status or a missing store but cannot stop the test, since it returns a value.
// Callers that go on to use the store therefore assert on the pointer themselves.
std::unique_ptr<SqlitePreferenceStore> OpenOk(const fs::path& path, Status expected)
{
    auto result = SqlitePreferenceStore::Open(path);
    EXPECT_EQ(result.status, expected) << result.message;
    EXPECT_TRUE(result.store) << result.message;
    return std::move(result.store);
}

// Lists the databases that recovery has moved aside. Their -wal and -shm companions carry
// ".corrupt-" in their names too and are left out, so one recovery counts as one copy.
std::vector<fs::path> CorruptCopies(const fs::path& dir)
{
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(dir)) {
        const std::string name = entry.path().filename().string();
        const bool side = name.ends_with("-wal") || name.ends_with("-shm");
        if (name.find(".corrupt-") != std::string::npos && !side)
            found.push_back(entry.path());
    }
    return found;
}

TEST(SqlitePreferenceStore, CreatesItsFolderAndKeepsEveryKindAcrossReopen)
{
    TempDir dir;
    // Neither "data" nor "data/parkline" exists yet, so a successful open also proves that both
    // levels are created.
    const fs::path path = dir / "data/parkline/prefs.sqlite";
    {
        auto store = OpenOk(path, Status::Created);
        ASSERT_TRUE(store);
        EXPECT_EQ(store->JournalMode(), "wal");
        ASSERT_TRUE(store->SetInt("LastLevel", 17));
        ASSERT_TRUE(store->SetFloat("PlayerCoin", 4375.25f));
        ASSERT_TRUE(store->SetString("PlayerData", R"({"coin":4375.25,"cars":[0,3]})"));
        // Written and then deleted, so that the reopen has to show the deletion was kept as well.
        ASSERT_TRUE(store->SetInt("Deleted", 1));
        ASSERT_TRUE(store->DeleteKey("Deleted"));
    }
    auto store = OpenOk(path, Status::Opened);
    ASSERT_TRUE(store);
    EXPECT_EQ(store->GetInt("LastLevel"), 17);
    EXPECT_EQ(store->GetFloat("PlayerCoin"), 4375.25f);
    EXPECT_EQ(store->GetString("PlayerData"), R"({"coin":4375.25,"cars":[0,3]})");
    EXPECT_EQ(store->GetInt("PlayerCoin"), 0) << "the kind survives the reopen";
    EXPECT_FALSE(store->HasKey("Deleted"));
    // WAL mode is recorded in the database file, so a new connection sees it without asking for
    // it.
    EXPECT_EQ(RawDatabase(path).Text("PRAGMA journal_mode"), "wal");
}

// A session of saves keeps writing the WAL over from its start after each checkpoint instead of
// making it longer (appending makes every sync commit the file system's journal too), and the
// saves folded into the database by those checkpoints are all there after a reopen.
TEST(SqlitePreferenceStore, TheJournalIsWrittenOverInsteadOfGrowing)
{
    TempDir dir;
    const fs::path path = dir / "prefs.sqlite";
    fs::path wal = path;
    // += appends to the file name, whereas / would name something inside a folder called
    // prefs.sqlite.
    wal += "-wal";
    // Each save changes a value and so adds at least one page to the WAL; eight times the
    // threshold makes the checkpoint come round repeatedly.
    constexpr int kSaves = 8 * SqlitePreferenceStore::kWalCheckpointPages;
    std::uintmax_t largest = 0;
    {
        auto store = OpenOk(path, Status::Created);
        ASSERT_TRUE(store);
        for (int i = 0; i < kSaves; ++i) {
            ASSERT_TRUE(store->SetInt("Key" + std::to_string(i % 20), i));
            // Measured while the store is open, because SQLite normally removes the WAL when the
            // last connection closes.
            largest = std::max(largest, fs::file_size(wal));
        }
    }
    const std::uintmax_t pageSize = std::stoul(RawDatabase(path).Text("PRAGMA page_size"));
    const std::uintmax_t frame = 24 + pageSize; // each frame: its header and one page
    EXPECT_GT(largest, 0u);
    // A WAL file is a 32-byte header followed by frames. The two extra frames leave room for a
    // save that crosses the threshold. With 4096-byte pages, a frame takes 4120 bytes.
    EXPECT_LE(largest, 32 + (SqlitePreferenceStore::kWalCheckpointPages + 2) * frame)
        << "the WAL grew past one checkpoint's worth of pages";

    auto store = OpenOk(path, Status::Opened);
    ASSERT_TRUE(store);
    // The last 20 saves touch each key once. The formula holds only while kSaves is a multiple of
    // 20, so kWalCheckpointPages has to stay a multiple of 5. With 800 saves, Key3 would end at
    // 783.
    for (int k = 0; k < 20; ++k)
        EXPECT_EQ(store->GetInt("Key" + std::to_string(k)), kSaves - 20 + k);
}

// Files that are not a healthy store of ours: every one is kept byte for byte under a new name.
struct DamagedFile {
    const char* name;
    // Builds the damaged file at the given path, which lies in an empty folder.
    std::function<void(const fs::path&)> make;
};

// Writes a healthy store for a maker to damage. The store is destroyed on return, so the file is
// closed before its bytes are changed. A failed ASSERT leaves only this helper and does not stop
// the caller.
void FillStore(const fs::path& path, int keys)
{
    auto store = SqlitePreferenceStore::Open(path).store;
    ASSERT_TRUE(store);
    for (int i = 0; i < keys; ++i)
        ASSERT_TRUE(store->SetString("LevelScore" + std::to_string(i), std::string(40, 'x')));
}

// GoogleTest finds this by its name and uses it to print the parameter; without it, a failure
// would show the struct's raw bytes.
void PrintTo(const DamagedFile& file, std::ostream* out) { *out << file.name; }

// The names become parts of test names, so they must be unique and made of letters, digits or
// underscores.
const std::vector<DamagedFile>& DamagedFiles()
{
    static const std::vector<DamagedFile> files = {
        {"RandomBytes",
         [](const fs::path& p) {
             // The fixed seed gives the same 6000 bytes in every run.
             std::mt19937 random(7);
             std::string bytes(6000, '\0');
             for (char& c : bytes)
                 c = static_cast<char>(random());
             WriteFile(p, bytes);
         }},
        {"TextFile", [](const fs::path& p) { WriteFile(p, "LastLevel=3\nPlayerCoin=5000\n"); }},
        {"Truncated",
         [](const fs::path& p) {
             FillStore(p, 400);
             fs::resize_file(p, fs::file_size(p) / 2);
         }},
        {"PagesOverwritten",
         [](const fs::path& p) {
             FillStore(p, 400);
             std::string bytes = ReadFile(p);
             // Overwrites bytes 4096 to 12287 and leaves the first 4096 alone. The SQLite header
             // survives, so the damage cannot be seen from the start of the file. The size check
             // keeps a shorter file from being overrun.
             for (std::size_t i = 4096; i < 3 * 4096 && i < bytes.size(); ++i)
                 bytes[i] = static_cast<char>(0xA5);
             WriteFile(p, bytes);
         }},
        {"AnotherProgramsDatabase",
         [](const fs::path& p) {
             // A healthy SQLite database that merely belongs to someone else: it has no prefs
             // table and sets no application id.
             RawDatabase db(p);
             db.Exec("CREATE TABLE scores (name TEXT, points INTEGER); INSERT INTO scores VALUES ('a', 1)");
         }},
        {"OurIdWrongColumns",
         [](const fs::path& p) {
             // The application id is right but the table lacks the kind column, so a check of the
             // id alone would accept the file.
             RawDatabase db(p);
             db.Exec("PRAGMA application_id = " + std::to_string(SqlitePreferenceStore::kApplicationId) +
                     "; PRAGMA user_version = 1; CREATE TABLE prefs (key TEXT PRIMARY KEY, value)");
         }},
    };
    return files;
}

class DamagedStore : public ::testing::TestWithParam<DamagedFile> {};

TEST_P(DamagedStore, IsMovedAsideReportedAndReplacedByAFreshStore)
{
    TempDir dir;
    const fs::path path = dir / "prefs.sqlite";
    GetParam().make(path);
    ASSERT_TRUE(fs::exists(path));
    // Has to be read before Open, which moves the file away from this path.
    const std::string original = ReadFile(path);
    engine::Log::Clear();

    auto result = SqlitePreferenceStore::Open(path);

    ASSERT_EQ(result.status, Status::Recovered) << result.message;
    ASSERT_TRUE(result.store);
    EXPECT_TRUE(std::regex_match(result.movedAside.filename().string(),
                                 std::regex(R"(prefs\.sqlite\.corrupt-\d{8}-\d{6})")))
        << result.movedAside;
    // Compared inside EXPECT_TRUE, so that a mismatch does not print two whole binary files.
    EXPECT_TRUE(ReadFile(result.movedAside) == original) << "the unreadable file is kept as it was";
    EXPECT_NE(result.message.find(result.movedAside.string()), std::string::npos) << result.message;
    EXPECT_TRUE(engine::Log::Contains(result.message));

    // The makers that use FillStore did write this key, so finding it would mean that old content
    // leaked into the fresh store.
    EXPECT_FALSE(result.store->HasKey("LevelScore1"));
    EXPECT_TRUE(result.store->SetInt("LastLevel", 2));
    // Closes the store before the reopen. The status Opened then shows that the replacement is a
    // healthy file and that recovery does not run twice.
    result.store.reset();
    auto reopened = OpenOk(path, Status::Opened);
    ASSERT_TRUE(reopened);
    EXPECT_EQ(reopened->GetInt("LastLevel"), 2);
    EXPECT_EQ(CorruptCopies(dir.path()).size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Files, DamagedStore, ::testing::ValuesIn(DamagedFiles()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SqlitePreferenceStore, MovesTheJournalFilesWithTheDamagedFile)
{
    TempDir dir;
    const fs::path path = dir / "prefs.sqlite";
    WriteFile(path, std::string(8192, 'z'));
    WriteFile(dir / "prefs.sqlite-wal", "wal bytes");
    WriteFile(dir / "prefs.sqlite-shm", "shm bytes");

    auto result = SqlitePreferenceStore::Open(path);
    ASSERT_EQ(result.status, Status::Recovered) << result.message;
    // SQLite looks for a WAL under the database's full name plus "-wal", so the side files must
    // take on the moved file's new name to stay usable with it.
    fs::path wal = result.movedAside, shm = result.movedAside;
    wal += "-wal";
    shm += "-shm";
    EXPECT_EQ(ReadFile(wal), "wal bytes") << "the journal may hold the player's last saves";
    // SQLite rebuilds the -shm index from the -wal, so only its place matters.
    EXPECT_TRUE(fs::exists(shm));
    EXPECT_TRUE(result.store->SetInt("Music", 1));
}

TEST(SqlitePreferenceStore, DamagedTwiceKeepsBothCopies)
{
    TempDir dir;
    const fs::path path = dir / "prefs.sqlite";
    fs::path first;
    // The second pass puts a damaged file where the first pass's fresh store was. On the first
    // pass, first is still empty, so the name comparison only has force on the second.
    for (const char* bytes : {"first damaged file", "second damaged file"}) {
        WriteFile(path, bytes);
        auto result = SqlitePreferenceStore::Open(path);
        ASSERT_EQ(result.status, Status::Recovered);
        EXPECT_EQ(ReadFile(result.movedAside), bytes);
        EXPECT_NE(result.movedAside, first);
        first = result.movedAside;
    }
    EXPECT_EQ(CorruptCopies(dir.path()).size(), 2u);
}

TEST(SqlitePreferenceStore, AFileFromANewerVersionIsLeftUntouched)
{
    TempDir dir;
    const fs::path path = dir / "prefs.sqlite";
    {
        // The scope closes the connection, so the file is complete before its bytes are read for
        // comparison.
        RawDatabase db(path);
        db.Exec("PRAGMA application_id = " + std::to_string(SqlitePreferenceStore::kApplicationId) +
                "; PRAGMA user_version = 2; CREATE TABLE prefs (key TEXT PRIMARY KEY, kind TEXT, value, extra)");
    }
    const std::string original = ReadFile(path);

    auto result = SqlitePreferenceStore::Open(path);
    // The id matches and only the version is higher, so the outcome must be Failed and not
    // Recovered: moving the file aside would take the newer program's saves away from it.
    EXPECT_EQ(result.status, Status::Failed);
    EXPECT_FALSE(result.store);
    EXPECT_NE(result.message.find("newer version"), std::string::npos) << result.message;
    EXPECT_TRUE(ReadFile(path) == original);
    EXPECT_TRUE(CorruptCopies(dir.path()).empty());
}

// Places the store cannot be written: reported, nothing created or moved.
struct Unwritable {
    const char* name;
    bool needsNonRoot; // permissions do not stop root
    // Prepares the obstacle inside the given folder and returns the path to open.
    std::function<fs::path(const fs::path& dir)> make;
    // Text that the failure message must contain in addition to the path.
    const char* expected;
};

void PrintTo(const Unwritable& place, std::ostream* out) { *out << place.name; }

class UnwritableStore : public ::testing::TestWithParam<Unwritable> {};

TEST_P(UnwritableStore, IsReportedAsFailed)
{
    // Skips before anything is made: root could write to these places, and the open would not fail
    // as expected.
    if (GetParam().needsNonRoot && geteuid() == 0)
        GTEST_SKIP() << "file permissions do not apply to root";
    TempDir dir;
    const fs::path path = GetParam().make(dir.path());
    engine::Log::Clear();

    auto result = SqlitePreferenceStore::Open(path);

    EXPECT_EQ(result.status, Status::Failed);
    EXPECT_FALSE(result.store);
    EXPECT_NE(result.message.find(path.string()), std::string::npos) << result.message;
    EXPECT_NE(result.message.find(GetParam().expected), std::string::npos) << result.message;
    EXPECT_TRUE(engine::Log::Contains(result.message));
    EXPECT_TRUE(CorruptCopies(dir.path()).empty());
}

INSTANTIATE_TEST_SUITE_P(
    Places, UnwritableStore,
    ::testing::Values(
        Unwritable{"ParentIsAFile", false,
                   [](const fs::path& d) {
                       WriteFile(d / "parkline", "a file where the folder should be");
                       return d / "parkline" / "prefs.sqlite";
                   },
                   "cannot create the folder"},
        Unwritable{"PathIsAFolder", false,
                   [](const fs::path& d) {
                       // The child folder keeps prefs.sqlite from being empty, so a plain remove
                       // could not clear it out of the way.
                       fs::create_directories(d / "prefs.sqlite" / "inside");
                       return d / "prefs.sqlite";
                   },
                   "cannot"},
        Unwritable{"ReadOnlyFolder", true,
                   [](const fs::path& d) {
                       fs::create_directories(d / "ro");
                       // Read and execute let the folder be listed and entered, but no file can be
                       // created in it.
                       fs::permissions(d / "ro", fs::perms::owner_read | fs::perms::owner_exec);
                       return d / "ro" / "prefs.sqlite";
                   },
                   "cannot"},
        Unwritable{"ReadOnlyFile", true,
                   [](const fs::path& d) {
                       // The result is dropped at once, which closes the store. What remains is a
                       // healthy database, so its permissions are the only obstacle.
                       SqlitePreferenceStore::Open(d / "prefs.sqlite");
                       fs::permissions(d / "prefs.sqlite", fs::perms::owner_read);
                       return d / "prefs.sqlite";
                   },
                   "read-only"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SqlitePreferenceStore, AWriteWhileAnotherProgramHoldsTheLockFailsAndIsReported)
{
    TempDir dir;
    const fs::path path = dir / "prefs.sqlite";
    auto store = OpenOk(path, Status::Created);
    ASSERT_TRUE(store);
    // Stored before the lock is taken, so that the DeleteKey below has a real row it must fail to
    // remove.
    ASSERT_TRUE(store->SetInt("Consent", 1));

    RawDatabase other(path);
    // In WAL mode this keeps other connections from writing but not from reading, which the checks
    // after the failed writes depend on.
    ASSERT_EQ(other.Exec("BEGIN EXCLUSIVE"), SQLITE_OK);
    engine::Log::Clear();

    EXPECT_FALSE(store->SetInt("LastLevel", 5));
    EXPECT_FALSE(store->DeleteKey("Consent"));
    EXPECT_TRUE(engine::Log::Contains("another program holds the store's lock"));
    // Readers are not blocked in WAL mode: the failed write is visibly not there.
    EXPECT_FALSE(store->HasKey("LastLevel"));
    EXPECT_EQ(store->GetInt("Consent"), 1);

    ASSERT_EQ(other.Exec("ROLLBACK"), SQLITE_OK);
    EXPECT_TRUE(store->SetInt("LastLevel", 5)) << "the store recovers once the lock is gone";
    EXPECT_EQ(store->GetInt("LastLevel"), 5);
}

// Values this code never writes, put in by hand or by another tool: the key is present and reads
// the default of its kind instead of a converted or undefined value.
TEST(SqlitePreferenceStore, HandEditedValuesReadAsTheDefault)
{
    struct Case {
        const char* key;
        const char* kind;
        // Pasted into the statement as it stands, so the text case brings its own quotes.
        const char* value; // SQL literal
    };
    const Case cases[] = {
        {"NullFloat", "float", "NULL"},     // how SQLite keeps a NaN
        {"HugeFloat", "float", "1e300"},    // beyond float: converting would be undefined
        {"TextFloat", "float", "'12.5'"},
        {"WideInt", "int", "1099511627776"}, // 2^40, beyond int32
        {"RealInt", "int", "2.5"},
        {"NullString", "string", "NULL"},
    };
    TempDir dir;
    const fs::path path = dir / "prefs.sqlite";
    // The returned store is dropped at once; the call is there to create the file and its table
    // for the raw inserts.
    OpenOk(path, Status::Created);
    {
        RawDatabase db(path);
        for (const auto& c : cases)
            ASSERT_EQ(db.Exec(std::string("INSERT INTO prefs VALUES ('") + c.key + "', '" + c.kind +
                              "', " + c.value + ")"),
                      SQLITE_OK);
    }
    auto store = OpenOk(path, Status::Opened);
    ASSERT_TRUE(store);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_TRUE(store->HasKey(c.key));
        EXPECT_EQ(engine::KindName(store->Kind(c.key)), c.kind);
        // All three getters are tried on every row, including the one that matches its kind:
        // RealInt is marked int, yet 2.5 must read as 0 and not as 2.
        EXPECT_EQ(store->GetInt(c.key), 0);
        EXPECT_EQ(store->GetFloat(c.key), 0.0f);
        EXPECT_EQ(store->GetString(c.key), "");
    }
}

// A child process writes a stream of keys and reports each acknowledged write through a pipe; it is
// killed at some point of the stream. Every write it was told had succeeded must be in the file.
TEST(SqlitePreferenceStore, AcknowledgedWritesSurviveAKill)
{
    TempDir dir;
    for (int round = 0; round < 5; ++round) {
        SCOPED_TRACE(round);
        const fs::path path = dir / ("crash" + std::to_string(round) + ".sqlite");
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        // The child leaves only through _exit or the kill, so it never returns into GoogleTest and
        // never runs destructors such as the one of the parent's TempDir. The exit codes 2, 3 and
        // 4 tell a failed open, save and report apart.
        if (child == 0) {
            close(fds[0]);
            auto store = SqlitePreferenceStore::Open(path).store;
            if (!store)
                _exit(2);
            for (std::int32_t i = 0;; ++i) {
                const std::string key = "key" + std::to_string(i);
                // The kinds take turns: key3 is the int 3, key4 the float 2.0 and key5 a string of
                // five letters. The parent rebuilds the same values from i alone.
                const bool ok = i % 3 == 0   ? store->SetInt(key, i)
                                : i % 3 == 1 ? store->SetFloat(key, i * 0.5f)
                                             : store->SetString(key, std::string(i % 50, 's'));
                // Saved after the key and before the report, so once i is reported, both writes
                // have been acknowledged.
                if (!ok || !store->SetInt("last", i))
                    _exit(3);
                // A write this small to a pipe is atomic, so the parent never receives half a
                // number.
                if (write(fds[1], &i, sizeof i) != sizeof i)
                    _exit(4);
            }
        }
        // Without this the parent would hold a write end itself, and read would wait forever after
        // the child's death instead of seeing the end of the stream.
        close(fds[1]);
        // The rounds kill after 20, 65, 110, 155 and 200 reports, each on a file of its own.
        const int killAfter = 20 + round * 45;
        std::vector<std::int32_t> acknowledged;
        std::int32_t value;
        // Keeps reading after the kill until the pipe is empty. Reports already sent still count
        // as acknowledged, so the list may end up longer than killAfter.
        while (read(fds[0], &value, sizeof value) == sizeof value) {
            acknowledged.push_back(value);
            if (static_cast<int>(acknowledged.size()) == killAfter)
                kill(child, SIGKILL);
        }
        close(fds[0]);
        int status = 0;
        // Waits until the child is really gone, so it no longer has the database open when the
        // parent opens it.
        waitpid(child, &status, 0);
        // A child that ended through _exit was not signalled, so an error on its side fails here
        // with its status.
        ASSERT_TRUE(WIFSIGNALED(status)) << "child ended with " << status;
        ASSERT_GE(static_cast<int>(acknowledged.size()), killAfter);

        // Opened and not Recovered: a kill in the middle of a write must not make the file look
        // damaged.
        auto store = OpenOk(path, Status::Opened);
        ASSERT_TRUE(store);
        for (std::int32_t i : acknowledged) {
            const std::string key = "key" + std::to_string(i);
            ASSERT_TRUE(store->HasKey(key)) << key;
            if (i % 3 == 0)
                EXPECT_EQ(store->GetInt(key), i);
            else if (i % 3 == 1)
                EXPECT_EQ(store->GetFloat(key), i * 0.5f);
            else
                EXPECT_EQ(store->GetString(key), std::string(i % 50, 's'));
        }
        // The kill may land after a commit and before its report, never before an acknowledged one.
        const int last = store->GetInt("last");
        EXPECT_GE(last, acknowledged.back());
        // With 64 as the last report, "last" may be 64 or 65. It cannot be 66, because the child
        // has to report 65 before it goes on.
        EXPECT_LE(last, acknowledged.back() + 1);
    }
}

} // namespace
