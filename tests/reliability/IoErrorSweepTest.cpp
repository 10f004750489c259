#include "FaultVfs.h"
#include "ReliabilityFigures.h"
#include "tests/support/TempDir.h"

#include "game/data/PlayerData.h"

#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/SqlitePreferenceStore.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

namespace fs = std::filesystem;
using engine::SqlitePreferenceStore;
using Status = SqlitePreferenceStore::OpenStatus;

struct Sweep {
    const char* name;
    FaultVfs::Op op;
    bool always;  ///< the failing call and every later one, or that one call only
    // The operation under test, on the installed store holding PlayerCoin 5000; true when it
    // reports success.
    std::function<bool()> operation;
    float coinsAfterSuccess;
};

void PrintTo(const Sweep& sweep, std::ostream* out) { *out << sweep.name; }

// What every garage purchase pays through.
bool Purchase()
{
    PlayerData profile;
    return profile.LoseCash(1500.0f);
}

bool SaveCoins() { return engine::PlayerPrefs::SetFloat("PlayerCoin", 3500.0f); }

class IoErrorSweep : public ::testing::TestWithParam<Sweep> {
protected:
    void TearDown() override
    {
        engine::PlayerPrefs::Install(nullptr);
        FaultVfs::Uninstall();
    }
};

// The n-th write (or sync) of the operation fails, n rising until the operation no longer needs
// that many: every failure is reported as one, the old value survives a reopen, and the same
// store saves again once the disk is back.
TEST_P(IoErrorSweep, AFailureIsReportedTheOldValueSurvivesAndTheStoreRecovers)
{
    const Sweep& sweep = GetParam();
    FaultVfs& vfs = FaultVfs::Install();
    int injected = 0;
    for (int n = 1;; ++n) {
        ASSERT_LT(n, 200) << "the operation never got through";
        SCOPED_TRACE("failing call " + std::to_string(n));
        TempDir dir;
        const fs::path path = dir / "prefs.sqlite";
        auto opened = SqlitePreferenceStore::Open(path);
        ASSERT_TRUE(opened.store) << opened.message;
        ASSERT_TRUE(opened.store->SetFloat("PlayerCoin", 5000.0f));
        ASSERT_TRUE(opened.store->SetString("PlayerData", "{\"carAndUpgrades\":[]}"));
        engine::PlayerPrefs::Install(std::move(opened.store));
        engine::Log::Clear();
        vfs.FailNth(sweep.op, n, sweep.always);
        const bool ok = sweep.operation();
        const bool fired = vfs.fired();
        vfs.Disarm();
        if (fired) {
            ++injected;
            EXPECT_FALSE(ok) << "an injected failure was reported as success";
            EXPECT_TRUE(engine::Log::Contains("could not save \"PlayerCoin\"")) << "the failure was not logged";
        } else {
            EXPECT_TRUE(ok) << "failed without an injected fault";
        }
        EXPECT_TRUE(engine::PlayerPrefs::SetInt("Consent", 1)) << "the store stayed broken after the fault";
        engine::PlayerPrefs::Install(nullptr);

        auto reopened = SqlitePreferenceStore::Open(path);
        ASSERT_TRUE(reopened.store) << reopened.message;
        EXPECT_EQ(reopened.status, Status::Opened) << reopened.message;
        EXPECT_EQ(reopened.store->GetFloat("PlayerCoin"), fired ? 5000.0f : sweep.coinsAfterSuccess);
        EXPECT_EQ(reopened.store->GetString("PlayerData"), "{\"carAndUpgrades\":[]}");
        EXPECT_EQ(reopened.store->GetInt("Consent"), 1);
        if (!fired)
            break;  // past the last call the operation makes
    }
    EXPECT_GT(injected, 0);
    ReliabilityFigures::Record(std::string("io-faults-injected-") + sweep.name, injected);
}

INSTANTIATE_TEST_SUITE_P(
    Faults, IoErrorSweep,
    ::testing::Values(Sweep{"WriteOnce", FaultVfs::Op::Write, false, SaveCoins, 3500.0f},
                      Sweep{"WriteAlways", FaultVfs::Op::Write, true, SaveCoins, 3500.0f},
                      Sweep{"SyncOnce", FaultVfs::Op::Sync, false, SaveCoins, 3500.0f},
                      Sweep{"SyncAlways", FaultVfs::Op::Sync, true, SaveCoins, 3500.0f},
                      Sweep{"PurchaseWriteOnce", FaultVfs::Op::Write, false, Purchase, 3500.0f},
                      Sweep{"PurchaseSyncAlways", FaultVfs::Op::Sync, true, Purchase, 3500.0f}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
