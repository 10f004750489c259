/*
 * Checks what giving a car away writes to the stored profile. Owner loads a two-car catalogue and
 * creates the data manager; each test then sets some stored values, calls Give with a catalogue
 * index and reads the store back. The cases are a new car, a car already owned and an index with
 * no car.
 */
#include "../data/DataTestContext.h"

#include "game/data/Keys.h"
#include "game/data/Prefs.h"
#include "game/menu/FirstCarGift.h"

namespace {

class FirstCarGiftTest : public DataTestContext {
protected:
    DataManager& Owner()
    {
        WriteCatalogues(R"({"cars":[
            {"carName":"Ant","carClass":4,"currentEngineTorque":300,"currentBrakePower":1800,
             "currentSteerAngle":40,"currentGasolineTankSize":35},
            {"carName":"Bee","carClass":3,"neededCoinForUnlock":1000}]})");
        return *CreateOwner();
    }
};

TEST_F(FirstCarGiftTest, TheGiftOwnsTheCarFillsItsTankAndStoresItsPerformance)
{
    DataManager& data = Owner();
    Prefs::Set(Keys::PlayerCoin, 5000.0f);
    FirstCarGift::Give(data, 0);

    // The player could pay, so an unchanged balance shows that the gift is free.
    EXPECT_EQ(Prefs::Get(Keys::PlayerCoin), 5000.0f);
    EXPECT_EQ(Prefs::Get(Keys::Car("Ant")), 1);
    EXPECT_EQ(Prefs::Get(Keys::Car("Bee")), 0);
    EXPECT_EQ(Prefs::Get(Keys::CarClassE), 1);
    EXPECT_EQ(Prefs::Get(Keys::SelectedCarIndex), 0);
    // Fuel is stored by catalogue index, performance by car name; both come from Ant's catalogue
    // entry.
    EXPECT_EQ(Prefs::Get(Keys::CurrentGasoline(0)), 35.0f);
    EXPECT_EQ(Prefs::Get(Keys::EngineTorque("Ant")), 300.0f);
    EXPECT_EQ(Prefs::Get(Keys::BrakeTorque("Ant")), 1800.0f);
    EXPECT_EQ(Prefs::Get(Keys::SteerAngle("Ant")), 40.0f);
}

TEST_F(FirstCarGiftTest, GiftOfAnOwnedCarOnlySelectsItAndKeepsUpgrades)
{
    DataManager& data = Owner();
    Prefs::Set(Keys::Car("Ant"), 1);
    Prefs::Set(Keys::SelectedCarIndex, 1);
    // 420 differs from the catalogue's 300, so writing the base values again would show up as a
    // lost upgrade.
    Prefs::Set(Keys::EngineTorque("Ant"), 420.0f);
    Prefs::Set(Keys::PlayerCoin, 70.0f);

    FirstCarGift::Give(data, 0);
    EXPECT_EQ(Prefs::Get(Keys::SelectedCarIndex), 0);
    EXPECT_EQ(Prefs::Get(Keys::EngineTorque("Ant")), 420.0f);
    EXPECT_FALSE(Prefs::Has(Keys::CurrentGasoline(0)));
    EXPECT_EQ(Prefs::Get(Keys::PlayerCoin), 70.0f);
}

TEST_F(FirstCarGiftTest, GiftOutsideTheCatalogueIsLoggedAndWritesNothing)
{
    DataManager& data = Owner();
    // The catalogue has only indexes 0 and 1.
    FirstCarGift::Give(data, 7);
    EXPECT_TRUE(engine::Log::Contains("no car 7"));
    EXPECT_FALSE(Prefs::Has(Keys::CarClassE));
}

}  // namespace
