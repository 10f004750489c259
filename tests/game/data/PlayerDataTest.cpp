/*
 * Tests the PlayerData operations on the record of a real DataManager: coins, tokens, levels, the
 * walk over owned cars, and purchases of cars, cosmetics and sensors. The preference store is the
 * authority: a test plants keys, calls an operation through profile(), and compares the stored
 * value with the one in memory. Coin operations also call CoinFeedback, whose hooks the fixture
 * turns into counters. As no profile is stored at creation, the owner starts with one empty record
 * per catalogue car in catalogue order, so index 1 is "Bee" in both lists.
 */
#include "DataTestContext.h"

#include <sqlite3.h>

#include "game/data/Keys.h"
#include "game/data/Prefs.h"

#include "engine/prefs/SqlitePreferenceStore.h"

namespace {

using Names = std::vector<std::string>;

class PlayerDataTest : public DataTestContext {
protected:
    void SetUp() override
    {
        DataTestContext::SetUp();
        WriteCatalogues(FiveCars);
        owner_ = CreateOwner();
    }

    // Both accessors return references into the live owner, so what a test changes through them is
    // what the next operation sees.
    PlayerData& profile() { return owner_->playerData; }
    const std::vector<Car>& cars() { return owner_->carData.cars; }

    // Counts what the coin operations ask of the menu and the sound controller.
    void PlugInFeedback()
    {
        // The fixture itself is the owner of the hooks, and they capture it. The base TearDown
        // resets CoinFeedback, so no hook outlives the counters it writes to.
        CoinFeedback::SetCoinSound(this, [this] { ++coinSounds_; });
        CoinFeedback::SetCoinText(this, [this] { ++coinTextRefreshes_; });
        CoinFeedback::SetCoinFailPopup(this, [this] { ++coinFailPopups_; });
    }

    DataManager* owner_ = nullptr;
    int coinSounds_ = 0;
    int coinTextRefreshes_ = 0;
    int coinFailPopups_ = 0;
};

struct LoseCashCase {
    const char* label;
    std::optional<float> stored; ///< "PlayerCoin" before; nothing = absent
    float amount;
    bool paid;
    float after;
    friend void PrintTo(const LoseCashCase& c, std::ostream* os) { *os << c.label; }
};

class LoseCashTest : public PlayerDataTest, public ::testing::WithParamInterface<LoseCashCase> {};

TEST_P(LoseCashTest, PaysOnlyFromTheStoredBalance)
{
    const LoseCashCase& c = GetParam();
    if (c.stored)
        Prefs::Set(Keys::PlayerCoin, *c.stored);
    profile().playerCoin = 1.0e6f; // stale: must not be what is spent
    PlugInFeedback();

    EXPECT_EQ(profile().LoseCash(c.amount), c.paid);

    EXPECT_EQ(Prefs::Get(Keys::PlayerCoin), c.after);
    // A refused payment also brings the record back in line with the store: in HalfACoinShort the
    // stale million becomes 499.5.
    EXPECT_EQ(profile().playerCoin, c.after);
    EXPECT_EQ(coinTextRefreshes_, c.paid ? 1 : 0);
    EXPECT_EQ(coinFailPopups_, c.paid ? 0 : 1);
    // Spending plays no sound; the sound belongs to GainCoin.
    EXPECT_EQ(coinSounds_, 0);
}

// The cases sit on the edges of the comparison: 500 from 500 is paid and leaves 0, while 499.5 is
// refused and stays untouched. An absent balance counts as 0, which covers a price of 0 but not of
// 1.
INSTANTIATE_TEST_SUITE_P(Balances, LoseCashTest,
                         ::testing::Values(LoseCashCase{"AllOfIt", 500.0f, 500.0f, true, 0.0f},
                                           LoseCashCase{"HalfACoinShort", 499.5f, 500.0f, false, 499.5f},
                                           LoseCashCase{"FreeWithNothing", std::nullopt, 0.0f, true, 0.0f},
                                           LoseCashCase{"SomethingFromNothing", std::nullopt, 1.0f, false, 0.0f}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(PlayerDataTest, GainCoinAddsToTheStoredBalanceAndTellsTheInterface)
{
    PlugInFeedback();
    profile().GainCoin(600.0f);
    EXPECT_EQ(Prefs::Get(Keys::PlayerCoin), 600.0f);
    EXPECT_EQ(profile().playerCoin, 600.0f);

    // Another writer moved the balance: the next gain starts from the store, not the record.
    Prefs::Set(Keys::PlayerCoin, 50.0f);
    profile().GainCoin(10.0f);
    EXPECT_EQ(Prefs::Get(Keys::PlayerCoin), 60.0f);
    EXPECT_EQ(profile().playerCoin, 60.0f);
    // The balance must still be stored as a float after several gains, because the key is read as
    // one.
    EXPECT_EQ(engine::PlayerPrefs::Store().Kind("PlayerCoin"), engine::PrefKind::Float);
    EXPECT_EQ(coinSounds_, 2);
    EXPECT_EQ(coinTextRefreshes_, 2);

    // With nobody plugged in the balance still moves.
    CoinFeedback::Reset();
    profile().GainCoin(5.0f);
    EXPECT_EQ(Prefs::Get(Keys::PlayerCoin), 65.0f);
}

TEST_F(PlayerDataTest, PaymentThatCannotBeStoredIsRefused)
{
    const std::filesystem::path file = contentRoot_ / "prefs.sqlite";
    // The file lies in the test's content root. TearDown uninstalls the store before deleting that
    // directory.
    auto opened = engine::SqlitePreferenceStore::Open(file);
    ASSERT_TRUE(opened.store) << opened.message;
    engine::PlayerPrefs::Install(std::move(opened.store));
    // Has to be written before the lock is taken, since no write from this store gets through
    // after that.
    Prefs::Set(Keys::PlayerCoin, 100.0f);
    PlugInFeedback();

    // Another program holds the write lock of the file.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file.string().c_str(), &other), SQLITE_OK);
    // IMMEDIATE takes the write lock at once; a plain BEGIN would wait for its first write and
    // block nothing here.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);

    // 100 would cover 30, yet the payment is refused because the new balance cannot be stored. The
    // gain after it fails too, so neither 70 nor 105 may appear below.
    EXPECT_FALSE(profile().LoseCash(30.0f));
    profile().GainCoin(5.0f);

    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    EXPECT_EQ(Prefs::Get(Keys::PlayerCoin), 100.0f);
    EXPECT_EQ(profile().playerCoin, 100.0f);
    EXPECT_EQ(coinFailPopups_, 0); // not a shortage of coins
}

TEST_F(PlayerDataTest, OwnedCarsAreListedOnceAndTheirClassesEveryWalk)
{
    Prefs::Set(Keys::Car("Bee"), 1);
    Prefs::Set(Keys::Car("Eel"), 1);
    Prefs::Set(Keys::RewardCar("Eel"), 1);
    Prefs::Set(Keys::Car("Cab"), 2); // only 1 means owned

    profile().GetUserOwnedCars();
    // The second walk must not list a car again, but it does append the classes again, so "Bee"
    // yields "D" twice and "Eel" yields "A" twice.
    profile().GetUserOwnedCars();

    EXPECT_EQ(CarNames(profile().userOwnedCars), (Names{"Bee", "Eel"}));
    EXPECT_EQ(CarNames(profile().userNotOwnedCars), (Names{"Ant", "Cab0", "Cab"}));
    EXPECT_EQ(profile().userOwnedCarClasses, (Names{"D", "D"}));
    EXPECT_EQ(profile().userOwnedCarClassesFromReward, (Names{"A", "A"}));
    EXPECT_TRUE(PlayerData::Holds(profile().userOwnedCars, cars()[1]));

    // Owning a car later leaves it in the not-owned list as well.
    Prefs::Set(Keys::Car("Ant"), 1);
    profile().GetUserOwnedCars();
    EXPECT_EQ(CarNames(profile().userOwnedCars), (Names{"Bee", "Eel", "Ant"}));
    EXPECT_EQ(CarNames(profile().userNotOwnedCars), (Names{"Ant", "Cab0", "Cab"}));
}

// The reward flag picks the class list of an owned car: 0 counts as bought, 1 as a reward, and
// another value such as 2 puts the class in neither. The car is listed as owned in all three
// cases.
struct RewardFlagCase {
    int flag;
    Names bought;
    Names fromReward;
    friend void PrintTo(const RewardFlagCase& c, std::ostream* os) { *os << "flag " << c.flag; }
};

class RewardFlagTest : public PlayerDataTest, public ::testing::WithParamInterface<RewardFlagCase> {};

TEST_P(RewardFlagTest, DecidesWhichClassListTheOwnedCarJoins)
{
    Prefs::Set(Keys::Car("Bee"), 1);
    Prefs::Set(Keys::RewardCar("Bee"), GetParam().flag);
    profile().GetUserOwnedCars();

    EXPECT_EQ(CarNames(profile().userOwnedCars), (Names{"Bee"}));
    EXPECT_EQ(profile().userOwnedCarClasses, GetParam().bought);
    EXPECT_EQ(profile().userOwnedCarClassesFromReward, GetParam().fromReward);
}

INSTANTIATE_TEST_SUITE_P(Flags, RewardFlagTest,
                         ::testing::Values(RewardFlagCase{0, {"D"}, {}}, RewardFlagCase{1, {}, {"D"}},
                                           RewardFlagCase{2, {}, {}}),
                         [](const auto& info) { return "Flag" + std::to_string(info.param.flag); });

TEST_F(PlayerDataTest, BuyCarMarksTheCarOwnedAndSelected)
{
    // With nothing owned yet, this walk puts all five cars in the not-owned list. The purchase
    // does not take "Cab0" out again, hence the size of 5 below.
    profile().GetUserOwnedCars();
    profile().BuyCar(2);

    EXPECT_EQ(Prefs::Get(Keys::Car("Cab0")), 1);
    EXPECT_EQ(Prefs::Get(Keys::SelectedCarIndex), 2);
    EXPECT_TRUE(engine::Log::Contains("Purchased"));
    EXPECT_EQ(profile().userOwnedCarClasses, (Names{"C"}));
    EXPECT_EQ(CarNames(profile().userOwnedCars), (Names{"Cab0"}));
    EXPECT_TRUE(profile().userOwnedCars[0].IsSameObject(cars()[2]));
    EXPECT_EQ(profile().userNotOwnedCars.size(), 5u);
    EXPECT_TRUE(profile().carAndUpgrades[2].isPurchased());
    // "Cab" must not count as bought just because its name is part of "Cab0".
    EXPECT_FALSE(profile().carAndUpgrades[3].isPurchased());
}

TEST_F(PlayerDataTest, BuyCarWithoutProfileRecordsStillBuysTheCatalogueCar)
{
    profile().carAndUpgrades.clear(); // as after a stored profile that did not parse
    profile().BuyCar(1);
    EXPECT_EQ(Prefs::Get(Keys::Car("Bee")), 1);
    EXPECT_EQ(CarNames(profile().userOwnedCars), (Names{"Bee"}));
}

TEST_F(PlayerDataTest, CarIndexOutsideTheListsChangesNothing)
{
    // The nearest indexes outside the valid range of 0 to 4, one on each side.
    for (int index : {-1, 5}) {
        profile().BuyCar(index);
        profile().BuyCarFromReward(index, cars());
    }
    EXPECT_FALSE(Prefs::Has(Keys::SelectedCarIndex));
    // No key at all may exist, which also shows that creating the owner writes nothing to the
    // store.
    EXPECT_TRUE(engine::PlayerPrefs::Store().Keys().empty());
    EXPECT_TRUE(profile().userOwnedCars.empty());
    EXPECT_TRUE(engine::Log::Contains("no catalogue car at index 5"));
    EXPECT_TRUE(engine::Log::Contains("no car at position -1"));
}

TEST_F(PlayerDataTest, PrizeCarIsOwnedAsARewardAndTheListsAreRefreshed)
{
    // The index counts in the list passed in, not in the catalogue: position 1 of this pool is
    // "Cab", which is catalogue index 3. Copying a car into the pool keeps its identity, which the
    // single listing below relies on.
    const std::vector<Car> pool{cars()[0], cars()[3]};
    profile().BuyCarFromReward(1, pool);

    EXPECT_EQ(Prefs::Get(Keys::Car("Cab")), 1);
    EXPECT_EQ(Prefs::Get(Keys::RewardCar("Cab")), 1);
    // Appended from the pool, then found again by the walk as the same object: listed once.
    EXPECT_EQ(CarNames(profile().userOwnedCars), (Names{"Cab"}));
    EXPECT_EQ(profile().userOwnedCarClassesFromReward, (Names{"B"}));
    EXPECT_TRUE(profile().userOwnedCarClasses.empty());
    // This list is filled although the test never calls GetUserOwnedCars, so the purchase ran the
    // walk itself.
    EXPECT_EQ(CarNames(profile().userNotOwnedCars), (Names{"Ant", "Bee", "Cab0", "Eel"}));
}

TEST_F(PlayerDataTest, CosmeticPurchasesLandOnTheFirstRecordWhoseNameContainsTheCar)
{
    profile().PurchaseRim(7, "Cab");
    profile().PurchaseCaliper(3, "Cab");
    profile().PurchaseSticker(2, "Cab");
    profile().PurchaseColor(5, {1.0f, 0.0f, 0.0f, 1.0f}, {0.5f, 0.0f, 0.0f, 1.0f}, "Cab");

    // The search takes the first record whose name contains "Cab". "Cab0" at index 2 comes before
    // the exact match at index 3, so it receives everything and "Cab" stays empty.
    const CarAndUpgrades& cab0 = profile().carAndUpgrades[2];
    const CarAndUpgrades& cab = profile().carAndUpgrades[3];
    EXPECT_EQ(cab0.rimIndex, std::vector<int>{7});
    EXPECT_EQ(cab0.caliperIndex, std::vector<int>{3});
    EXPECT_EQ(cab0.stickerIndex, std::vector<int>{2});
    EXPECT_EQ(cab0.colorIndex, std::vector<int>{5});
    EXPECT_EQ(cab0.currentColor, (std::vector<Colour>{{1.0f, 0.0f, 0.0f, 1.0f}}));
    EXPECT_EQ(cab0.currentEmissionColor, (std::vector<Colour>{{0.5f, 0.0f, 0.0f, 1.0f}}));
    EXPECT_TRUE(cab.rimIndex.empty());
    EXPECT_TRUE(cab.colorIndex.empty());
    // The keys carry the name as given.
    EXPECT_EQ(Prefs::Get(Keys::CarRim("Cab")), 7);
    EXPECT_EQ(Prefs::Get(Keys::CarCaliper("Cab")), 3);
    EXPECT_EQ(Prefs::Get(Keys::CarColor("Cab")), 5);
    EXPECT_FALSE(Prefs::Has(Keys::CarRim("Cab0")));
    // The three are rim, caliper and colour.
    EXPECT_EQ(engine::PlayerPrefs::Store().Keys().size(), 3u); // a sticker writes no key
}

TEST_F(PlayerDataTest, CosmeticPurchaseForAnUnknownCarWritesOnlyItsKey)
{
    // No record name contains "Zed", so the key is the only trace; the records must stay as they
    // were.
    profile().PurchaseColor(1, {}, {}, "Zed");
    profile().PurchaseRim(2, "Zed");
    for (const CarAndUpgrades& record : profile().carAndUpgrades) {
        EXPECT_TRUE(record.colorIndex.empty());
        EXPECT_TRUE(record.rimIndex.empty());
    }
    EXPECT_EQ(Prefs::Get(Keys::CarColor("Zed")), 1);
    EXPECT_EQ(Prefs::Get(Keys::CarRim("Zed")), 2);
}

TEST_F(PlayerDataTest, SensorPurchasesShowOnTheRecordOfThatCar)
{
    // Each car gets a different sensor, so a mix-up of either the cars or the two sensor kinds
    // would fail one of the four checks.
    profile().PurchaseFrontSensor("Bee");
    profile().PurchaseRearSensor("Ant");
    EXPECT_TRUE(profile().carAndUpgrades[1].isFrontSensorPurchased());
    EXPECT_FALSE(profile().carAndUpgrades[1].isRearSensorPurchased());
    EXPECT_TRUE(profile().carAndUpgrades[0].isRearSensorPurchased());
    EXPECT_FALSE(profile().carAndUpgrades[0].isFrontSensorPurchased());
}

TEST_F(PlayerDataTest, TokensAndLevelStartFromTheStore)
{
    Prefs::Set(Keys::PlayerToken, 2.5f);
    // Adds to the stored 2.5, giving 3.5; the record was loaded before that key was set and plays
    // no part in the sum.
    profile().GainToken(1.0f);
    EXPECT_EQ(Prefs::Get(Keys::PlayerToken), 3.5f);
    EXPECT_EQ(profile().playerToken, 3.5f);

    Prefs::Set(Keys::PlayerLevel, 4);
    profile().targetExp = 10.0f;
    profile().playerCurrentExp = 9.5f;
    // 9.5 is short of the 10 needed, so the experience stays and only the level is taken over from
    // the store.
    profile().CalculatePlayerLevel();
    EXPECT_EQ(profile().playerLevel, 4);
    EXPECT_EQ(profile().playerCurrentExp, 9.5f);

    // Reaching the target exactly is enough: the level goes from 4 to 5, the experience restarts
    // at 0, and the new level is stored.
    profile().playerCurrentExp = 10.0f;
    profile().CalculatePlayerLevel();
    EXPECT_EQ(profile().playerLevel, 5);
    EXPECT_EQ(profile().playerCurrentExp, 0.0f);
    EXPECT_EQ(Prefs::Get(Keys::PlayerLevel), 5);
}

} // namespace
