#pragma once

#include <array>
#include <cassert>
#include <string>
#include <string_view>

#include "game/data/CarClass.h"
#include "game/data/LevelCarType.h"
#include "game/data/PrefKey.h"

// Every key of the preference store, with its kind. Game code reads and writes the store only
// through these names (see Prefs), never by spelling a key.
//
// Composite keys are a fixed word followed, without separator, by a car name, a catalogue index,
// a level number or a LevelCarType name; which one is fixed per key. An absent key reads as 0, 0.0
// or "". Header-only so that every game folder can use it without a link to this one.
//
// The fixed keys are inline variables: use them from functions, not from other static initialisers.
namespace Keys {

// --- selection and hand-off -------------------------------------------------------------------
inline const IntKey SelectedLevel{"SelectedLevel"};       ///< campaign level n, bonus 0 … 4 or rush mode 0 … 3
inline const IntKey SelectedCar{"SelectedCar"};           ///< catalogue index of the car driven in levels
inline const IntKey SelectedCarIndex{"SelectedCarIndex"}; ///< catalogue index of the car shown in the garage
inline const StringKey LastBonusName{"LastBonusName"};    ///< scene name of the last bonus level started
inline const IntKey ControllerIndex{"ControllerIndex"};   ///< steering control 0 … 2
inline const IntKey CameraIndex{"CameraIndex"};           ///< chase-camera view 0 … 3

// --- money and profile ------------------------------------------------------------------------
inline const StringKey PlayerData{"PlayerData"}; ///< JSON of the profile record
/// A stored profile text that did not parse, kept so that the next save of the profile loses nothing.
inline const StringKey PlayerDataUnreadable{"PlayerData.unreadable"};
inline const FloatKey PlayerCoin{"PlayerCoin"};  ///< coin balance, the authoritative one
inline const FloatKey PlayerToken{"PlayerToken"};
inline const IntKey PlayerLevel{"PlayerLevel"};

// --- cars and per-car purchases (by car name) -------------------------------------------------
inline IntKey Car(std::string_view carName) { return IntKey("Car" + std::string(carName)); }             ///< 1 = owned
inline IntKey RewardCar(std::string_view carName) { return IntKey("RewardCar" + std::string(carName)); } ///< 1 = prize
inline IntKey CarColor(std::string_view carName) { return IntKey("CarColor" + std::string(carName)); }
inline IntKey CarRim(std::string_view carName) { return IntKey("CarRim" + std::string(carName)); }
inline IntKey CarCaliper(std::string_view carName) { return IntKey("CarCaliper" + std::string(carName)); }
inline IntKey FrontSensor(std::string_view carName) { return IntKey("FrontSensor" + std::string(carName)); }
inline IntKey RearSensor(std::string_view carName) { return IntKey("RearSensor" + std::string(carName)); }
/// N·m; 0 = not upgraded
inline FloatKey EngineTorque(std::string_view carName) { return FloatKey("EngineTorque" + std::string(carName)); }
/// N·m; 0 = not upgraded
inline FloatKey BrakeTorque(std::string_view carName) { return FloatKey("BrakeTorque" + std::string(carName)); }
/// degrees; 0 = not upgraded
inline FloatKey SteerAngle(std::string_view carName) { return FloatKey("SteerAngle" + std::string(carName)); }
/// upgrade steps bought, 0 … 5
inline IntKey EngineUpgradeIndex(std::string_view carName) { return IntKey("EngineUpgradeIndex" + std::string(carName)); }
inline IntKey BrakeUpgradeIndex(std::string_view carName) { return IntKey("BrakeUpgradeIndex" + std::string(carName)); }
inline IntKey SteerUpgradeIndex(std::string_view carName) { return IntKey("SteerUpgradeIndex" + std::string(carName)); }

/// "CarClassA" … "CarClassE": 1 = class unlocked
inline IntKey CarClassUnlocked(CarClass carClass) { return IntKey("CarClass" + ToString(carClass)); }
inline const IntKey CarClassA{"CarClassA"};
inline const IntKey CarClassB{"CarClassB"};
inline const IntKey CarClassC{"CarClassC"};
inline const IntKey CarClassD{"CarClassD"};
inline const IntKey CarClassE{"CarClassE"};

// --- fuel (by catalogue index) ----------------------------------------------------------------
/// litres in the tank
inline FloatKey CurrentGasoline(int carIndex) { return FloatKey("CurrentGasoline" + std::to_string(carIndex)); }
/// tank size, litres
inline FloatKey GasolineTank(int carIndex) { return FloatKey("GasolineTank" + std::to_string(carIndex)); }
inline IntKey GasTankUpgradeIndex(int carIndex) { return IntKey("GasTankUpgradeIndex" + std::to_string(carIndex)); }

// --- campaign progress (by level number 1 … 50; bonus indices 0 … 4 share these) -------------
inline const IntKey LastLevel{"LastLevel"};
inline const IntKey LastLevelHell{"LastLevelHell"};
inline IntKey FinishedLevel(int level) { return IntKey("FinishedLevel" + std::to_string(level)); }
inline IntKey FinishedLevelHell(int level) { return IntKey("FinishedLevelHell" + std::to_string(level)); }
/// best stars 0 … 3
inline IntKey LevelScore(int level) { return IntKey("LevelScore" + std::to_string(level)); }
inline const IntKey TotalStarCount{"TotalStarCount"};
inline IntKey HellModeLevel(int level) { return IntKey("HellModeLevel" + std::to_string(level)); }
inline IntKey IsFirstPlay(int level) { return IntKey("IsFirstPlay" + std::to_string(level)); }
inline IntKey IsFirstPlayHell(int level) { return IntKey("IsFirstPlayHell" + std::to_string(level)); }
inline const IntKey LastSeason{"LastSeason"};         ///< season page 0 … 4
inline const IntKey LastHellSeason{"LastHellSeason"}; ///< hell season page 0 … 4
inline const IntKey HellOpen{"HellOpen"};

inline const IntKey seasonOneBonusValue{"seasonOneBonusValue"};
inline const IntKey seasonTwoBonusValue{"seasonTwoBonusValue"};
inline const IntKey seasonThreeBonusValue{"seasonThreeBonusValue"};
inline const IntKey seasonFourBonusValue{"seasonFourBonusValue"};
inline const IntKey seasonFiveBonusValue{"seasonFiveBonusValue"};
inline const IntKey seasonOneBonusValueHell{"seasonOneBonusValueHell"};
inline const IntKey seasonTwoBonusValueHell{"seasonTwoBonusValueHell"};
inline const IntKey seasonThreeBonusValueHell{"seasonThreeBonusValueHell"};
inline const IntKey seasonFourBonusValueHell{"seasonFourBonusValueHell"};
inline const IntKey seasonFiveBonusValueHell{"seasonFiveBonusValueHell"};

namespace detail {
inline constexpr std::array<std::string_view, 5> seasonWords{"One", "Two", "Three", "Four", "Five"};
inline constexpr std::array<std::string_view, 5> bonusLevelNames{
    "_levelBus", "_levelRomork", "_levelTruck", "_levelBus2", "_levelRomork2"};
} // namespace detail

/// "season" + One … Five + "BonusValue" for season 1 … 5
inline IntKey SeasonBonusValue(int season)
{
    assert(season >= 1 && season <= 5);
    return IntKey("season" + std::string(detail::seasonWords[season - 1]) + "BonusValue");
}
inline IntKey SeasonBonusValueHell(int season) { return IntKey(SeasonBonusValue(season).name() + "Hell"); }

inline const IntKey _levelBus{"_levelBus"};
inline const IntKey _levelRomork{"_levelRomork"};
inline const IntKey _levelTruck{"_levelTruck"};
inline const IntKey _levelBus2{"_levelBus2"};
inline const IntKey _levelRomork2{"_levelRomork2"};
inline const IntKey _levelBusHell{"_levelBusHell"};
inline const IntKey _levelRomorkHell{"_levelRomorkHell"};
inline const IntKey _levelTruckHell{"_levelTruckHell"};
inline const IntKey _levelBus2Hell{"_levelBus2Hell"};
inline const IntKey _levelRomork2Hell{"_levelRomork2Hell"};

/// The scene name of bonus level 0 … 4, which is also its unlock key ("_levelBus" … "_levelRomork2").
inline std::string BonusLevelName(int bonusIndex)
{
    assert(bonusIndex >= 0 && bonusIndex <= 4);
    return std::string(detail::bonusLevelNames[bonusIndex]);
}
/// 1 = bonus level 0 … 4 may be started
inline IntKey BonusLevel(int bonusIndex) { return IntKey(BonusLevelName(bonusIndex)); }
inline IntKey BonusLevelHell(int bonusIndex) { return IntKey(BonusLevelName(bonusIndex) + "Hell"); }

inline const IntKey carLicense{"carLicense"};
inline const IntKey busLicense{"busLicense"};
inline const IntKey romorkLicense{"romorkLicense"};
inline const IntKey truckLicense{"truckLicense"};
inline const IntKey OpenGarage{"OpenGarage"};           ///< 1 = reopen the season panel at menu start
inline const IntKey ShowingCarClass{"ShowingCarClass"}; ///< CarClass value of the garage shortcut

// --- rush (by LevelCarType name) --------------------------------------------------------------
inline FloatKey RushHighScore(LevelCarType kind) { return FloatKey("RushHighScore" + ToString(kind)); }
inline FloatKey RushTotalParkSpot(LevelCarType kind) { return FloatKey("RushTotalParkSpot" + ToString(kind)); }
inline const IntKey RushTut{"RushTut"};

// --- application start, tutorials and season pages --------------------------------------------
inline const IntKey FirstOpen{"FirstOpen"};
inline const IntKey EULA{"EULA"};
inline const IntKey Consent{"Consent"};
inline const IntKey GDPR{"GDPR"};
inline const StringKey UserName{"UserName"};
inline const IntKey Gender{"Gender"}; ///< 0, 1 or 2
inline const IntKey MainTut{"MainTut"};
inline const IntKey IsInGameTutorial{"IsInGameTutorial"}; ///< 0 or absent = pending, 1 = done
inline const IntKey IsHellTut{"IsHellTut"};               ///< 1 = pending
inline const IntKey isCompleteHell{"isCompleteHell"};
inline const IntKey HMUnlockAnim{"HMUnlockAnim"};

/// "S1Anim" … "S4Anim": unlock animation of season page 1 … 4 played
inline IntKey SeasonAnim(int page)
{
    assert(page >= 1 && page <= 4);
    return IntKey("S" + std::to_string(page) + "Anim");
}
inline IntKey SeasonAnimHell(int page) { return IntKey(SeasonAnim(page).name() + "Hell"); }

// --- settings and presentation ----------------------------------------------------------------
inline const IntKey Music{"Music"};     ///< 1 = on
inline const IntKey Effects{"Effects"}; ///< 1 = on
inline const StringKey UserSettings{"UserSettings"};
inline const IntKey MedQuality{"MedQuality"};
inline const IntKey FirstSet{"FirstSet"};
inline const FloatKey SRWidth{"SRWidth"};   ///< pixels
inline const FloatKey SRHeight{"SRHeight"}; ///< pixels
inline const StringKey Language{"Language"}; ///< "Tr", "Eng", "Ru" or "Pt"
/// JSON of word i of the dictionary
inline StringKey WordList(int index) { return StringKey("WordList" + std::to_string(index)); }
inline const StringKey PlayerPlate{"PlayerPlate"};
inline const IntKey PlayerPlateStatus{"PlayerPlateStatus"};

// --- lucky wheel and rewarded videos ----------------------------------------------------------
inline const IntKey SpinCount{"SpinCount"};
inline const FloatKey SpinTimer{"SpinTimer"};             ///< s
inline const FloatKey SpinTimerReward{"SpinTimerReward"}; ///< s
inline const StringKey DateTimeNow{"DateTimeNow"};
inline const StringKey ExpectedResult{"ExpectedResult"};
inline const StringKey OneHourTime{"OneHourTime"};
inline const StringKey RewardType{"RewardType"};
inline const IntKey PlayerOpenCount{"PlayerOpenCount"};

// --- first-play markers (set to 1 the first time, read by nothing) ----------------------------
inline IntKey SeasonFirstPlay(int level) { return IntKey("Season" + std::to_string(level) + " first play"); }
inline IntKey ImpossibleFirstPlay(int level) { return IntKey("Impossible" + std::to_string(level) + " first play"); }
/// "Bonus 1 first play" … "Bonus 5 first play"; the number is the bonus index + 1
inline IntKey BonusFirstPlay(int number) { return IntKey("Bonus " + std::to_string(number) + " first play"); }
inline IntKey RushFirstPlay(LevelCarType kind) { return IntKey("Rush first play" + ToString(kind)); }

} // namespace Keys
