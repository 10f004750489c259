#include "MenuTestContext.h"

#include "game/garage/FuelStation.h"
#include "game/garage/LuckyWheel.h"
#include "game/level/GameManagement.h"
#include "game/level/RewardedVideoRequests.h"
#include "game/menu/GameAds.h"

#include "engine/ads/LocalRewardedVideoProvider.h"
#include "engine/ads/SponsorScreen.h"
#include "engine/core/Object.h"
#include "engine/prefs/SqlitePreferenceStore.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UiDriver.h"
#include "engine/ui/UiScreen.h"

#include <sqlite3.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

using RewardType = GameAds::RewardType;

constexpr float kWatch = 0.5f;  // s a test video runs

// A menu controller, a level controller and the ads controller over the local provider, which
// loads in 0.1 s and plays for 0.5 s. The level controller is a bare component: the dispatch only
// calls it back, and its callbacks read as the fields they change.
class GameAdsTest : public MenuTestContext {
protected:
    void SetUp() override {
        MenuTestContext::SetUp();
        engine::UiScreen::Reset();
        engine::Runtime::EmplaceSystem<engine::EventSystem>();
        engine::LocalRewardedVideoProvider::Settings settings;
        settings.title = "Parkline";
        settings.loadSeconds = 0.1f;
        settings.watchSeconds = kWatch;
        provider = &engine::Runtime::EmplaceSystem<engine::LocalRewardedVideoProvider>(settings);
        GameAds::instance.reset();
        AsIfStartedBefore();
        Prefs::Set(Keys::PlayerCoin, 700.0f);
        menu = &CreateMenu();
        level = MakeLevel();
        ads = MakeAds();
        Run(0.2f);  // everything started, the first video loaded
        ASSERT_TRUE(provider->IsLoaded());
    }
    void TearDown() override {
        engine::UiDriver::ReleaseAll();
        RewardedVideoRequests::Unplug();
        GameAds::instance.reset();
        MenuTestContext::TearDown();
        engine::UiScreen::Reset();
    }

    static GameAds* MakeAds(const std::string& name = "GameAds") {
        return engine::GameObject::Create(name)->AddComponent<GameAds>();
    }
    GameManagement* MakeLevel() {
        engine::GameObject* object = engine::GameObject::Create("GameManagement");
        // Kept asleep: a level controller awake would start a whole level.
        object->SetActive(false);
        auto* lv = object->AddComponent<GameManagement>();
        lv->continuePanel = Object("continuePanel", true);
        lv->fuelEmptyPanel = Object("fuelEmptyPanel", true);
        return lv;
    }
    static void Run(float seconds) {
        for (int i = 0, n = static_cast<int>(seconds * 60.0f + 0.5f); i < n; ++i) Frame();
    }
    // The whole video and a little more, so the next one is loaded again.
    static void Watch() { Run(kWatch + 0.3f); }
    static float Coins() { return Prefs::Get(Keys::PlayerCoin); }

    engine::LocalRewardedVideoProvider* provider = nullptr;
    MenuManagement* menu = nullptr;
    GameManagement* level = nullptr;
    GameAds* ads = nullptr;
};

// One row per line of the grant table: who asks, for what, and what the player gets.
struct GrantCase {
    const char* name;
    RewardType type;
    bool fromMenu;
    bool fromLevel;
    float amount;
    float coinsAdded;
    std::function<void(GameAdsTest&, MenuManagement&, GameManagement&)> check;
};

class GameAdsGrantTest : public GameAdsTest, public ::testing::WithParamInterface<GrantCase> {};

TEST_P(GameAdsGrantTest, AWatchedVideoGrantsItsRewardOnceAndSettles) {
    const GrantCase& c = GetParam();
    ads->ShowRewardedByType(c.type, nullptr, c.fromLevel ? level : nullptr, c.fromMenu ? menu : nullptr, c.amount);
    EXPECT_EQ(Prefs::Get(Keys::RewardType), GameAds::NameOf(c.type));
    EXPECT_TRUE(ads->isRewarded);
    Watch();
    EXPECT_FLOAT_EQ(Coins(), 700.0f + c.coinsAdded);
    c.check(*this, *menu, *level);
    EXPECT_FALSE(Prefs::Has(Keys::RewardType));
    EXPECT_FALSE(ads->isRewarded);
    // The callers are forgotten with the grant (None grants nothing and forgets nobody).
    EXPECT_EQ(static_cast<bool>(ads->menuManagement), c.type == RewardType::None);
    EXPECT_EQ(static_cast<bool>(ads->gameManagement), c.type == RewardType::None);
    // Reloaded after the close, and nothing is paid twice.
    EXPECT_TRUE(provider->IsLoaded());
    Run(1.0f);
    EXPECT_FLOAT_EQ(Coins(), 700.0f + c.coinsAdded);
}

INSTANTIATE_TEST_SUITE_P(
    Rewards, GameAdsGrantTest,
    ::testing::Values(
        GrantCase{"CoinFromTheMenu", RewardType::Coin, true, false, 0.0f, 1000.0f,
                  [](GameAdsTest&, MenuManagement& m, GameManagement&) {
                      EXPECT_TRUE(m.coinGainedPopup->activeSelf());
                      EXPECT_EQ(m.userCashText->text, "1,700");
                  }},
        GrantCase{"ChanceContinuesTheLevel", RewardType::Chance, false, true, 0.0f, 0.0f,
                  [](GameAdsTest&, MenuManagement&, GameManagement& lv) {
                      EXPECT_TRUE(lv.rewardedIsWatched);
                      EXPECT_FALSE(lv.continuePanel->activeSelf());
                  }},
        GrantCase{"DoubleBonusOf300ShowsAndPays600", RewardType::DoubleBonus, false, true, 300.0f, 600.0f,
                  [](GameAdsTest&, MenuManagement&, GameManagement& lv) { EXPECT_FLOAT_EQ(lv.doubleCoin, 600.0f); }},
        GrantCase{"GasRefillsTheLevel", RewardType::Gas, false, true, 0.0f, 0.0f,
                  [](GameAdsTest&, MenuManagement&, GameManagement& lv) {
                      EXPECT_FALSE(lv.fuelEmptyPanel->activeSelf());
                      EXPECT_FALSE(lv.isGasolineEmpty);
                  }},
        GrantCase{"NoneGrantsNothing", RewardType::None, true, true, 0.0f, 0.0f,
                  [](GameAdsTest&, MenuManagement& m, GameManagement& lv) {
                      EXPECT_FALSE(m.coinGainedPopup->activeSelf());
                      EXPECT_FALSE(lv.rewardedIsWatched);
                  }}),
    [](const ::testing::TestParamInfo<GrantCase>& info) { return std::string(info.param.name); });

TEST_F(GameAdsTest, GasFromTheMenuFillsTheShownCarsTank) {
    auto* station = engine::GameObject::Create("FuelStation")->AddComponent<FuelStation>();
    station->shownCar = [] { return 2; };
    menu->fuelStation = engine::Ref<FuelStation>(station);
    Prefs::Set(Keys::GasolineTank(2), 45.0f);
    Prefs::Set(Keys::CurrentGasoline(2), 3.0f);
    ads->ShowRewardedByType(RewardType::Gas, nullptr, nullptr, menu, 0.0f);
    Watch();
    EXPECT_FLOAT_EQ(Prefs::Get(Keys::CurrentGasoline(2)), 45.0f);
    EXPECT_FLOAT_EQ(Prefs::Get(Keys::CurrentGasoline(0)), 0.0f);
}

// The wheel asks when its free spin is used up; the earned video lets it spin at once. A level
// remembered from an earlier request is called back by the same reward.
TEST_F(GameAdsTest, AChanceRewardSpinsTheWheelAndContinuesARememberedLevel) {
    engine::GameObject* object = engine::GameObject::Create("LuckyWheel");
    object->SetActive(false);  // a bare wheel: its spin is what the reward presses
    auto* wheel = object->AddComponent<LuckyWheel>();
    const engine::Ref<LuckyWheel> w(wheel);
    wheel->requestChanceVideo = [w] {
        GameAds::instance->ShowRewardedByType(RewardType::Chance, w.get(), nullptr, nullptr, 0.0f);
    };
    ads->ShowRewardedByType(RewardType::Chance, nullptr, level, nullptr, 0.0f);
    provider->CloseEarly();
    Run(0.3f);

    wheel->isCanSpin = false;
    wheel->SpinButton();
    ASSERT_TRUE(provider->showing());
    EXPECT_FALSE(wheel->isStart);
    Watch();
    EXPECT_TRUE(wheel->isStart);
    EXPECT_NE(wheel->drawnSegment(), 0);
    EXPECT_FALSE(wheel->isCanSpin);  // the spin used the permission the reward gave
    EXPECT_TRUE(level->rewardedIsWatched);
    EXPECT_FALSE(ads->luckyWheel);
}

TEST_F(GameAdsTest, AVideoClosedEarlyGrantsNothingAndTheNextOneWorks) {
    ads->ShowRewardedByType(RewardType::Coin, nullptr, nullptr, menu, 0.0f);
    Run(0.2f);
    ASSERT_TRUE(engine::UiDriver::Click(engine::SponsorScreen::kCloseName));
    Run(1.0f);
    EXPECT_FLOAT_EQ(Coins(), 700.0f);
    EXPECT_FALSE(menu->coinGainedPopup->activeSelf());
    // Not settled: the pending reward waits for the next earned one.
    EXPECT_EQ(Prefs::Get(Keys::RewardType), "Coin");
    ASSERT_TRUE(provider->IsLoaded());

    ads->ShowRewardedByType(RewardType::Coin, nullptr, nullptr, menu, 0.0f);
    Watch();
    EXPECT_FLOAT_EQ(Coins(), 1700.0f);
    EXPECT_TRUE(menu->coinGainedPopup->activeSelf());
}

TEST_F(GameAdsTest, WithoutALoadedVideoARequestOnlyStaysPending) {
    provider->SetLoadsFail(true);
    ads->ShowRewardedByType(RewardType::Coin, nullptr, nullptr, menu, 0.0f);
    Watch();  // the first video, used up; the next one fails to load
    ASSERT_FALSE(provider->IsLoaded());
    ads->ShowRewardedByType(RewardType::DoubleBonus, nullptr, level, nullptr, 250.0f);
    Run(2.0f);
    EXPECT_EQ(engine::GameObject::Find(engine::SponsorScreen::kRootName), nullptr);
    EXPECT_TRUE(ads->isRewarded);
    EXPECT_EQ(Prefs::Get(Keys::RewardType), "DoubleBonus");
    EXPECT_FLOAT_EQ(ads->doubleBonus, 250.0f);
    EXPECT_FLOAT_EQ(Coins(), 1700.0f);
}

TEST_F(GameAdsTest, AStoredNameThatIsNoRewardTypeIsSwallowedAndKept) {
    for (const char* stored : {"Bogus", "", "coin", "4"}) {
        Prefs::Set(Keys::RewardType, std::string(stored));
        ads->isRewarded = true;
        ads->OnRewardedFinish(GameAds::RewardState::UserEarnedReward);
        EXPECT_FLOAT_EQ(Coins(), 700.0f) << stored;
        EXPECT_EQ(Prefs::Get(Keys::RewardType), stored);
        EXPECT_FALSE(ads->isRewarded);
    }
    Prefs::Delete(Keys::RewardType);
    ads->OnRewardedFinish(GameAds::RewardState::UserEarnedReward);
    EXPECT_FLOAT_EQ(Coins(), 700.0f);
}

// Without the profile's owner no coins can be paid; the reward stays pending, never marked done.
TEST_F(GameAdsTest, CoinsThatCannotBePaidLeaveTheRewardPending) {
    engine::Object::Destroy(DataManager::instance->gameObject());
    Frame();
    ASSERT_FALSE(DataManager::instance);
    ads->ShowRewardedByType(RewardType::DoubleBonus, nullptr, level, nullptr, 300.0f);
    Watch();
    EXPECT_FLOAT_EQ(Coins(), 700.0f);
    EXPECT_EQ(Prefs::Get(Keys::RewardType), "DoubleBonus");
    EXPECT_FLOAT_EQ(level->doubleCoin, 0.0f) << "the finish screen must not show coins that were not paid";
    EXPECT_TRUE(engine::Log::Contains("could not be paid"));
}

// The dispatch reads what a video is for from the store; when the store cannot take it (another
// program holds its lock), a video shown now would pay an older pending reward, or none.
TEST_F(GameAdsTest, ARewardTypeTheStoreRefusesShowsNoVideo) {
    const std::filesystem::path file = std::filesystem::temp_directory_path() /
                                       ("parkline-ads-" + std::to_string(::getpid()) + ".sqlite");
    std::filesystem::remove(file);
    auto opened = engine::SqlitePreferenceStore::Open(file);
    ASSERT_TRUE(opened.store) << opened.message;
    engine::PlayerPrefs::Install(std::move(opened.store));
    ASSERT_TRUE(Prefs::Set(Keys::RewardType, std::string("Gas")));
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);

    ads->ShowRewardedByType(RewardType::Coin, nullptr, nullptr, menu, 0.0f);
    EXPECT_FALSE(provider->showing());
    EXPECT_TRUE(engine::Log::Contains("could not be stored"));

    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    ads->ShowRewardedByType(RewardType::Coin, nullptr, nullptr, menu, 0.0f);
    EXPECT_TRUE(provider->showing());
    engine::PlayerPrefs::Install(nullptr);
    std::filesystem::remove(file);
    for (const char* suffix : {"-wal", "-shm"}) std::filesystem::remove(file.string() + suffix);
}

TEST_F(GameAdsTest, OnlyAnEarnedRewardGrants) {
    for (GameAds::RewardState state : {GameAds::RewardState::UserNOTEarnedReward, GameAds::RewardState::Fail}) {
        ads->ShowRewardedByType(RewardType::Coin, nullptr, nullptr, menu, 0.0f);
        provider->CloseEarly();
        ads->OnRewardedFinish(state);
        EXPECT_FLOAT_EQ(Coins(), 700.0f);
        EXPECT_EQ(Prefs::Get(Keys::RewardType), "Coin");
        EXPECT_FALSE(ads->isRewarded);
        Run(0.3f);
    }
}

TEST_F(GameAdsTest, AnEmptyCallerLeavesTheRememberedOneAndANewOneReplacesIt) {
    ads->ShowRewardedByType(RewardType::Chance, nullptr, level, nullptr, 0.0f);
    provider->CloseEarly();
    Run(0.3f);
    // A second request names nobody: the level asked first and is still the one called back.
    ads->ShowRewardedByType(RewardType::Chance, nullptr, nullptr, nullptr, 0.0f);
    Watch();
    EXPECT_TRUE(level->rewardedIsWatched);

    GameManagement* other = MakeLevel();
    ads->ShowRewardedByType(RewardType::DoubleBonus, nullptr, level, nullptr, 100.0f);
    provider->CloseEarly();
    Run(0.3f);
    ads->ShowRewardedByType(RewardType::DoubleBonus, nullptr, other, nullptr, 0.0f);  // 0 keeps the amount
    Watch();
    EXPECT_FLOAT_EQ(other->doubleCoin, 200.0f);
    EXPECT_FLOAT_EQ(level->doubleCoin, 0.0f);
}

TEST_F(GameAdsTest, ACallerWhoseObjectIsGoneCountsAsAbsent) {
    ads->ShowRewardedByType(RewardType::DoubleBonus, nullptr, level, menu, 400.0f);
    engine::Object::Destroy(level->gameObject());
    Watch();
    // The level screen is gone; the coins are still the player's.
    EXPECT_FLOAT_EQ(Coins(), 1500.0f);
    EXPECT_FALSE(Prefs::Has(Keys::RewardType));

    ads->ShowRewardedByType(RewardType::Coin, nullptr, nullptr, menu, 0.0f);
    engine::Object::Destroy(menu->gameObject());
    Watch();
    EXPECT_FLOAT_EQ(Coins(), 2500.0f);
}

TEST_F(GameAdsTest, TheLevelAsksThroughItsSeamUntilTheControllerIsGone) {
    ads->reachability = [] { return false; };
    Frame();
    EXPECT_FALSE(RewardedVideoRequests::isConnected());
    ads->reachability = [] { return true; };
    Frame();
    EXPECT_TRUE(RewardedVideoRequests::isConnected());

    RewardedVideoRequests::ShowRewardedByType(RewardType::DoubleBonus, level, 350.0f);
    EXPECT_TRUE(provider->showing());
    Watch();
    EXPECT_FLOAT_EQ(level->doubleCoin, 700.0f);
    EXPECT_FLOAT_EQ(Coins(), 1400.0f);

    engine::Object::Destroy(ads->gameObject());
    Frame();
    EXPECT_FALSE(GameAds::instance);
    EXPECT_FALSE(RewardedVideoRequests::isConnected());
    RewardedVideoRequests::ShowRewardedByType(RewardType::Coin, level, 0.0f);
    EXPECT_FALSE(provider->showing());
}

TEST_F(GameAdsTest, ASecondControllerStaysIdleAndLeavesTheVideoToTheFirst) {
    GameAds* second = MakeAds("GameAds2");
    Run(0.2f);
    EXPECT_EQ(GameAds::instance.get(), ads);
    EXPECT_TRUE(provider->IsLoaded());
    ads->ShowRewardedByType(RewardType::Coin, nullptr, nullptr, menu, 0.0f);
    Watch();
    EXPECT_FLOAT_EQ(Coins(), 1700.0f);
    (void)second;
}

}  // namespace
