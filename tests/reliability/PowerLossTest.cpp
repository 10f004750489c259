#include "AckLog.h"
#include "FaultVfs.h"
#include "ReliabilityFigures.h"
#include "ReportingChild.h"
#include "tests/support/TempDir.h"

#include "engine/prefs/SqlitePreferenceStore.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>

#include <random>
#include <string>

namespace {

namespace fs = std::filesystem;
using engine::SqlitePreferenceStore;
using Status = SqlitePreferenceStore::OpenStatus;

// What a session writes, in a mix the game has: coins that go up and down, fuel, a profile text
// that grows, flags, a key deleted and written again.
void WriteStep(engine::PreferenceStore& store, int run, int i)
{
    switch (i % 5) {
    case 0: store.SetFloat("PlayerCoin", static_cast<float>(run * 1000 + i) * 0.5f); break;
    case 1: store.SetInt("FinishedLevel" + std::to_string(i % 50), run * 1000 + i); break;
    case 2: store.SetString("PlayerData", "{\"run\":" + std::to_string(run) + ",\"pad\":\"" +
                                              std::string(static_cast<std::size_t>(i % 700), 'x') + "\"}");
        break;
    case 3: store.SetFloat("CurrentGasoline" + std::to_string(i % 12), static_cast<float>(i) / 7.0f); break;
    default: i % 10 == 4 ? store.DeleteKey("RewardType") : store.SetString("RewardType", "Coin"); break;
    }
}

std::string IntegrityOf(const fs::path& path)
{
    sqlite3* db = nullptr;
    std::string result = "cannot open";
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* s = nullptr;
        sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &s, nullptr);
        result.clear();
        while (sqlite3_step(s) == SQLITE_ROW)
            result += reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
        sqlite3_finalize(s);
    }
    sqlite3_close_v2(db);
    return result;
}

// The power goes at a seeded write of the session; a random part of what was not yet synced
// reaches the disk, reordered and torn. The same file lives on through all the cuts, so the
// cuts also land in checkpoints of a grown journal.
TEST(PowerLoss, TheStoreStaysWholeAndKeepsEveryAcknowledgedWrite)
{
    TempDir dir;
    const fs::path path = dir / "prefs.sqlite";
    AckLog log;
    std::mt19937 random(20261223);
    constexpr int kCuts = 40;
    for (int run = 0; run < kCuts; ++run) {
        SCOPED_TRACE("power cut " + std::to_string(run));
        const int cutAt = 1 + static_cast<int>(random() % 400);
        const std::uint32_t seed = random();
        const ChildRun child = RunReportingChild([&] {
            FaultVfs& vfs = FaultVfs::Install();
            vfs.HoldUnsyncedWrites(true);
            vfs.CutPowerAtWrite(cutAt, seed);
            auto opened = SqlitePreferenceStore::Open(path);
            if (!opened.store)
                return 3;
            for (int i = 0; i < 100000; ++i)
                WriteStep(*opened.store, run, i);
            return 4;  // the power never went
        });
        log.Feed(child.report);
        log.EndRun();
        ASSERT_TRUE(WIFEXITED(child.status) && WEXITSTATUS(child.status) == FaultVfs::kPowerCutExit)
            << "the writer ended with status " << child.status;

        auto opened = SqlitePreferenceStore::Open(path);
        ASSERT_TRUE(opened.store) << opened.message;
        // A cut before the schema was ever synced leaves no store, which is a fresh start.
        EXPECT_TRUE(opened.status == Status::Opened || (opened.status == Status::Created && log.acknowledged() == 0))
            << opened.message;
        EXPECT_EQ(log.Check(*opened.store), "");
        opened.store.reset();
        EXPECT_EQ(IntegrityOf(path), "ok");
    }
    EXPECT_GT(log.acknowledged(), kCuts * 20);
    ReliabilityFigures::Record("power-cuts", kCuts);
    ReliabilityFigures::Record("power-cut-writes-checked", log.acknowledged());
}

// The file layer above must be able to lose a write the program was told about: with the WAL
// synced only at checkpoints (synchronous=NORMAL) it does, so the test above would see it.
TEST(PowerLoss, TheFileLayerLosesWritesThatWereNeverSynced)
{
    TempDir dir;
    const fs::path path = dir / "normal.sqlite";
    std::mt19937 random(7);
    int lost = 0;
    for (int run = 0; run < 10; ++run) {
        const int cutAt = 50 + static_cast<int>(random() % 200);
        const std::uint32_t seed = random();
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        const ChildRun child = RunReportingChild([&] {
            FaultVfs& vfs = FaultVfs::Install();
            vfs.HoldUnsyncedWrites(true);
            vfs.CutPowerAtWrite(cutAt, seed);
            sqlite3* db = nullptr;
            if (sqlite3_open(path.c_str(), &db) != SQLITE_OK ||
                sqlite3_exec(db, "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;"
                                 "CREATE TABLE IF NOT EXISTS t(k INTEGER PRIMARY KEY, v)", nullptr, nullptr, nullptr) != SQLITE_OK)
                return 3;
            for (int i = 0;; ++i) {
                const std::string sql = "INSERT OR REPLACE INTO t VALUES (1, " + std::to_string(run * 100000 + i) + ")";
                if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK)
                    return 4;
                const std::string line = std::to_string(run * 100000 + i) + "\n";
                if (write(fds[1], line.data(), line.size()) < 0)
                    return 5;
            }
        });
        close(fds[1]);
        std::string acked;
        char buffer[4096];
        for (ssize_t n; (n = read(fds[0], buffer, sizeof buffer)) > 0;)
            acked.append(buffer, static_cast<std::size_t>(n));
        close(fds[0]);
        ASSERT_TRUE(WIFEXITED(child.status) && WEXITSTATUS(child.status) == FaultVfs::kPowerCutExit) << child.status;
        ASSERT_GE(acked.size(), 2u);
        const std::size_t last = acked.rfind('\n', acked.size() - 2);
        const long lastAcked = std::stol(acked.substr(last == std::string::npos ? 0 : last + 1));
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
        sqlite3_stmt* s = nullptr;
        sqlite3_prepare_v2(db, "SELECT v FROM t WHERE k = 1", -1, &s, nullptr);
        const long found = sqlite3_step(s) == SQLITE_ROW ? sqlite3_column_int64(s, 0) : -1;
        sqlite3_finalize(s);
        sqlite3_close(db);
        lost += found < lastAcked;
    }
    EXPECT_GT(lost, 0) << "no cut lost an unsynced commit: the file layer drops nothing";
}

}  // namespace
