/*
 * Pins down what MenuStartDefaults writes into the preference store at the first start, for a
 * gifted car and for the level counters. The car tests build an owner from a two-car catalogue,
 * call the function under test and read the result back through Prefs. The starting values differ
 * from the defaults wherever a test has to prove that nothing was overwritten.
 */
#include "../data/DataTestContext.h"

#include "game/data/Keys.h"
#include "game/data/Prefs.h"
#include "game/menu/MenuStartDefaults.h"

namespace {

class MenuStartDefaultsTest : public DataTestContext {
protected:
    DataManager& Owner()
    {
        // Ant's four stats all differ, so a value stored under another stat's key fails the first
        // test.
        WriteCatalogues(R"({"cars":[
            {"carName":"Ant","carClass":4,"currentEngineTorque":300,"currentBrakePower":1800,
             "currentSteerAngle":40,"currentGasolineTankSize":35},
            {"carName":"Bee","carClass":3,"neededCoinForUnlock":1000}]})");
        return *CreateOwner();
    }
};

TEST_F(MenuStartDefaultsTest, FirstStartGivesCoinsTheFirstCarAndSound)
{
    DataManager& data = Owner();
    ASSERT_TRUE(MenuStartDefaults::ApplyFirstOpen(data));

    // The coins must reach both the store and the owner's copy in memory.
    EXPECT_EQ(Prefs::Get(Keys::PlayerCoin), 5000.0f);
    EXPECT_EQ(data.playerData.playerCoin, 5000.0f);
    struct Expect { IntKey key; int value; };
    // Bee is listed with 0 to show that the gift stops at the first car.
    for (const Expect& e : {Expect{Keys::FirstOpen, 1}, Expect{Keys::CameraIndex, 1}, Expect{Keys::Music, 1},
                            Expect{Keys::Effects, 1}, Expect{Keys::Car("Ant"), 1}, Expect{Keys::CarClassE, 1},
                            Expect{Keys::SelectedCarIndex, 0}, Expect{Keys::Car("Bee"), 0}})
        EXPECT_EQ(Prefs::Get(e.key), e.value) << e.key.name();
    // Fuel is keyed by catalogue index, while the three upgrades below are keyed by car name.
    EXPECT_EQ(Prefs::Get(Keys::CurrentGasoline(0)), 35.0f);
    EXPECT_EQ(Prefs::Get(Keys::EngineTorque("Ant")), 300.0f);
    EXPECT_EQ(Prefs::Get(Keys::BrakeTorque("Ant")), 1800.0f);
    EXPECT_EQ(Prefs::Get(Keys::SteerAngle("Ant")), 40.0f);
}

TEST_F(MenuStartDefaultsTest, LaterStartsChangeNothing)
{
    DataManager& data = Owner();
    MenuStartDefaults::ApplyFirstOpen(data);
    // None of these three values is a first-start default (5000, 1 and 35), so a second write
    // would show.
    Prefs::Set(Keys::PlayerCoin, 12.5f);
    Prefs::Set(Keys::Music, 0);
    Prefs::Set(Keys::CurrentGasoline(0), 3.0f);

    EXPECT_FALSE(MenuStartDefaults::ApplyFirstOpen(data));
    EXPECT_EQ(Prefs::Get(Keys::PlayerCoin), 12.5f);
    EXPECT_EQ(Prefs::Get(Keys::Music), 0);
    EXPECT_EQ(Prefs::Get(Keys::CurrentGasoline(0)), 3.0f);
}

TEST_F(MenuStartDefaultsTest, GiftOfAnOwnedCarOnlySelectsItAndKeepsUpgrades)
{
    DataManager& data = Owner();
    Prefs::Set(Keys::Car("Ant"), 1);
    // Index 1 is stored first so that the move to 0 is visible.
    Prefs::Set(Keys::SelectedCarIndex, 1);
    // 420 is above the catalogue's 300, so refilling the upgrades from the catalogue would lower
    // it.
    Prefs::Set(Keys::EngineTorque("Ant"), 420.0f);
    Prefs::Set(Keys::PlayerCoin, 70.0f);

    MenuStartDefaults::GiftCar(data, 0);
    EXPECT_EQ(Prefs::Get(Keys::SelectedCarIndex), 0);
    EXPECT_EQ(Prefs::Get(Keys::EngineTorque("Ant")), 420.0f);
    // The absent key shows that the tank is not filled for a car already owned.
    EXPECT_FALSE(Prefs::Has(Keys::CurrentGasoline(0)));
    EXPECT_EQ(Prefs::Get(Keys::PlayerCoin), 70.0f);
}

TEST_F(MenuStartDefaultsTest, GiftOutsideTheCatalogueIsLoggedAndWritesNothing)
{
    DataManager& data = Owner();
    // The catalogue has indices 0 and 1, so 7 lies outside it.
    MenuStartDefaults::GiftCar(data, 7);
    EXPECT_TRUE(engine::Log::Contains("no car 7"));
    EXPECT_FALSE(Prefs::Has(Keys::CarClassE));
}

TEST_F(MenuStartDefaultsTest, NextLevelsStartAtOneAndKeepProgress)
{
    // One counter is stored and the other left out, so a single call shows both cases: the missing
    // one becomes 1 and the 9 stays.
    Prefs::Set(Keys::LastLevelHell, 9);
    MenuStartDefaults::EnsureNextLevels();
    EXPECT_EQ(Prefs::Get(Keys::LastLevel), 1);
    EXPECT_EQ(Prefs::Get(Keys::LastLevelHell), 9);
}

}  // namespace
