/*
 * Drives the static PlayerPrefs calls against in-memory stores, and once with no store at all. A
 * test installs the store it needs, then checks results both through PlayerPrefs and, where it
 * kept a pointer, on the store itself. The installed store and the engine log are shared across
 * tests, so each has to be reset around use.
 */
#include "engine/core/Log.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/prefs/PlayerPrefs.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using engine::PlayerPrefs;

class PlayerPrefsTest : public ::testing::Test {
protected:
    // The installed store outlives the test body; dropping it here keeps one test's values out of
    // the next.
    void TearDown() override { PlayerPrefs::Install(nullptr); }
};

int WarningsAbout(std::string_view text)
{
    const auto entries = engine::Log::Entries();
    return static_cast<int>(std::count_if(entries.begin(), entries.end(), [&](const auto& e) {
        return e.level == engine::LogLevel::Warning && e.text.find(text) != std::string::npos;
    }));
}

TEST_F(PlayerPrefsTest, CallsGoToTheInstalledStore)
{
    auto owned = std::make_unique<engine::MemoryPreferenceStore>();
    // Install takes ownership, so the pointer is taken first to look at the store directly.
    auto* store = owned.get();
    // Written before the store is installed: reading 9 through PlayerPrefs below shows that the
    // lookup reaches this very store.
    ASSERT_TRUE(store->SetInt("LastLevel", 9));
    PlayerPrefs::Install(std::move(owned));

    EXPECT_EQ(&PlayerPrefs::Store(), store);
    EXPECT_EQ(PlayerPrefs::GetInt("LastLevel"), 9);
    EXPECT_TRUE(PlayerPrefs::SetFloat("PlayerCoin", 5000.0f));
    EXPECT_TRUE(PlayerPrefs::SetString("Language", "Tr"));
    EXPECT_EQ(store->GetFloat("PlayerCoin"), 5000.0f);
    EXPECT_EQ(store->GetString("Language"), "Tr");
    EXPECT_TRUE(PlayerPrefs::HasKey("Language"));
    EXPECT_TRUE(PlayerPrefs::DeleteKey("Language"));
    EXPECT_FALSE(store->HasKey("Language"));
    EXPECT_FALSE(PlayerPrefs::SetFloat("PlayerCoin", std::numeric_limits<float>::quiet_NaN()))
        << "the failure reaches the caller";
}

TEST_F(PlayerPrefsTest, InstallingAFreshStoreForgetsTheOldOne)
{
    PlayerPrefs::Install(std::make_unique<engine::MemoryPreferenceStore>());
    PlayerPrefs::SetInt("MainTut", 1);
    PlayerPrefs::Install(std::make_unique<engine::MemoryPreferenceStore>());
    EXPECT_FALSE(PlayerPrefs::HasKey("MainTut"));
}

TEST_F(PlayerPrefsTest, WithoutAStoreUsesMemoryAndWarnsOnce)
{
    PlayerPrefs::Install(nullptr);
    engine::Log::Clear();
    EXPECT_EQ(PlayerPrefs::GetInt("FirstOpen"), 0);
    EXPECT_TRUE(PlayerPrefs::SetInt("FirstOpen", 1));
    EXPECT_EQ(PlayerPrefs::GetInt("FirstOpen"), 1);
    // Three calls ran without a store since the log was cleared, yet the count must be 1.
    EXPECT_EQ(WarningsAbout("no preference store installed"), 1);
}

} // namespace
