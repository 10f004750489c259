/*
 * Pins down the preference keys: the exact name each one has and the kind of value it carries. The
 * static_asserts settle at compile time what Prefs::Get returns and what Prefs::Set accepts, while
 * the tests compare built names with literal ones and write through an in-memory store to see
 * which kind arrives. Values are looked up by these names, so a changed spelling would cut off
 * everything already saved under the old one.
 */
#include <string>
#include <type_traits>
#include <vector>

#include <gtest/gtest.h>

#include "game/data/Keys.h"
#include "game/data/Prefs.h"

#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/prefs/PlayerPrefs.h"

namespace {

// The kind travels with the key: a float key reads as a float, and an int key refuses a float.
static_assert(std::is_same_v<decltype(Prefs::Get(Keys::PlayerCoin)), float>);
static_assert(std::is_same_v<decltype(Prefs::Get(Keys::Car("x"))), int>);
static_assert(std::is_same_v<decltype(Prefs::Get(Keys::Language)), std::string>);
static_assert(std::is_same_v<decltype(Keys::CurrentGasoline(0)), FloatKey>);
static_assert(std::is_same_v<decltype(Keys::GasTankUpgradeIndex(0)), IntKey>);
// Asks whether the Set call would compile without making it, so a refused combination becomes a
// false value that can be asserted instead of a build error.
template <class Key, class Value>
concept Settable = requires(const Key& key, Value value) { Prefs::Set(key, value); };
// An int may go into a float key, but a float or double into an int key is refused, as its
// fraction would be lost.
static_assert(Settable<FloatKey, int>);
static_assert(Settable<StringKey, const char*>);
static_assert(!Settable<IntKey, float>);
static_assert(!Settable<IntKey, double>);
static_assert(!Settable<FloatKey, std::string>);

struct ComposedKey {
    std::string built;
    std::string expected;
};

TEST(KeysTest, CompositeKeysAreTheWordAndTheSuffixWithoutSeparator)
{
    // Suffixes follow directly, even after words that contain spaces, as in "Rush first playBus".
    // Season bonus builders count from 1 and spell the number out, so 1 gives
    // "seasonOneBonusValue"; bonus levels count from 0 and map to fixed words, so 0 gives
    // "_levelBus".
    const std::vector<ComposedKey> table{
        {Keys::Car("Pipit").name(), "CarPipit"},
        {Keys::RewardCar("Pipit").name(), "RewardCarPipit"},
        {Keys::CarColor("Pipit").name(), "CarColorPipit"},
        {Keys::CarRim("Pipit").name(), "CarRimPipit"},
        {Keys::CarCaliper("Pipit").name(), "CarCaliperPipit"},
        {Keys::FrontSensor("Pipit").name(), "FrontSensorPipit"},
        {Keys::RearSensor("Pipit").name(), "RearSensorPipit"},
        {Keys::EngineTorque("Pipit").name(), "EngineTorquePipit"},
        {Keys::BrakeTorque("Pipit").name(), "BrakeTorquePipit"},
        {Keys::SteerAngle("Pipit").name(), "SteerAnglePipit"},
        {Keys::EngineUpgradeIndex("Pipit").name(), "EngineUpgradeIndexPipit"},
        {Keys::BrakeUpgradeIndex("Pipit").name(), "BrakeUpgradeIndexPipit"},
        {Keys::SteerUpgradeIndex("Pipit").name(), "SteerUpgradeIndexPipit"},
        {Keys::CarClassUnlocked(CarClass::E).name(), "CarClassE"},
        {Keys::CarClassUnlocked(CarClass::A).name(), "CarClassA"},
        {Keys::CurrentGasoline(3).name(), "CurrentGasoline3"},
        {Keys::GasolineTank(11).name(), "GasolineTank11"},
        {Keys::GasTankUpgradeIndex(0).name(), "GasTankUpgradeIndex0"},
        {Keys::FinishedLevel(12).name(), "FinishedLevel12"},
        {Keys::FinishedLevelHell(50).name(), "FinishedLevelHell50"},
        {Keys::LevelScore(0).name(), "LevelScore0"},
        {Keys::HellModeLevel(7).name(), "HellModeLevel7"},
        {Keys::IsFirstPlay(12).name(), "IsFirstPlay12"},
        {Keys::IsFirstPlayHell(12).name(), "IsFirstPlayHell12"},
        {Keys::SeasonBonusValue(1).name(), "seasonOneBonusValue"},
        {Keys::SeasonBonusValue(5).name(), "seasonFiveBonusValue"},
        {Keys::SeasonBonusValueHell(3).name(), "seasonThreeBonusValueHell"},
        {Keys::BonusLevel(0).name(), "_levelBus"},
        {Keys::BonusLevel(4).name(), "_levelRomork2"},
        {Keys::BonusLevelHell(2).name(), "_levelTruckHell"},
        {Keys::RushHighScore(LevelCarType::Trailer).name(), "RushHighScoreTrailer"},
        {Keys::RushTotalParkSpot(LevelCarType::Normal).name(), "RushTotalParkSpotNormal"},
        {Keys::SeasonAnim(1).name(), "S1Anim"},
        {Keys::SeasonAnimHell(4).name(), "S4AnimHell"},
        {Keys::WordList(36).name(), "WordList36"},
        {Keys::SeasonFirstPlay(12).name(), "Season12 first play"},
        {Keys::ImpossibleFirstPlay(3).name(), "Impossible3 first play"},
        {Keys::BonusFirstPlay(1).name(), "Bonus 1 first play"},
        {Keys::RushFirstPlay(LevelCarType::Bus).name(), "Rush first playBus"},
    };
    for (const ComposedKey& key : table)
        EXPECT_EQ(key.built, key.expected);
    // The named season keys are the ones the builders make.
    EXPECT_EQ(Keys::SeasonBonusValue(2), Keys::seasonTwoBonusValue);
    // Index 3 is the second bus level, index 0 being the first; the Hell builder adds its suffix
    // to the same word.
    EXPECT_EQ(Keys::BonusLevelHell(3), Keys::_levelBus2Hell);
    EXPECT_EQ(Keys::CarClassUnlocked(CarClass::D), Keys::CarClassD);
}

TEST(KeysTest, ValuesAreStoredUnderTheKindOfTheirKey)
{
    // This test has no fixture, so it installs its own store and must uninstall it at the end, or
    // later tests would inherit these values.
    engine::PlayerPrefs::Install(std::make_unique<engine::MemoryPreferenceStore>());
    Prefs::Set(Keys::PlayerCoin, 5000);   // an int literal, stored as the float the readers expect
    Prefs::Set(Keys::CurrentGasoline(2), 12.5f);
    Prefs::Set(Keys::Car("Pipit"), 1);
    Prefs::Set(Keys::Language, "Tr");

    // Asking the store by plain name bypasses the typed keys and shows the kind that was really
    // written.
    const engine::PreferenceStore& store = engine::PlayerPrefs::Store();
    EXPECT_EQ(store.Kind("PlayerCoin"), engine::PrefKind::Float);
    EXPECT_EQ(store.Kind("CurrentGasoline2"), engine::PrefKind::Float);
    EXPECT_EQ(store.Kind("CarPipit"), engine::PrefKind::Int);
    EXPECT_EQ(store.Kind("Language"), engine::PrefKind::String);
    EXPECT_EQ(Prefs::Get(Keys::PlayerCoin), 5000.0f);

    EXPECT_TRUE(Prefs::Delete(Keys::Car("Pipit")));
    EXPECT_FALSE(Prefs::Has(Keys::Car("Pipit")));
    // An absent int key reads as 0, so Get cannot tell it from a stored 0; Has can.
    EXPECT_EQ(Prefs::Get(Keys::Car("Pipit")), 0);
    engine::PlayerPrefs::Install(nullptr);
}

} // namespace
