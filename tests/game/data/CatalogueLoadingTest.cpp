/*
 * Writes small catalogue texts, lets a DataManager load them and checks the resulting lists,
 * defaults and log messages. The tests cover the sorting of flagged levels, values for absent
 * fields, the field names of a car, and what survives when a later load gets empty, missing or
 * malformed text. In the last group a good load always comes first, because the rule under test is
 * that a failed load leaves the data in use alone.
 */
#include "DataTestContext.h"

#include <gmock/gmock.h>

#include "engine/json/JsonRecord.h"

namespace {

using ::testing::HasSubstr;
using Names = std::vector<std::string>;

class CatalogueLoadingTest : public DataTestContext {};

// Levels written directly in the bonus and rush lists keep their place at the front, and flagged
// ones are appended behind them. A level with both flags, here "both", is copied into both lists
// and leaves the main one.
TEST_F(CatalogueLoadingTest, FlaggedLevelsMoveBehindTheListedOnesInTextOrder)
{
    WriteCatalogues(FiveCars, R"({
        "levelList": [
            {"levelName":"c1"},
            {"levelName":"b1","isBonusLevel":true},
            {"levelName":"c2"},
            {"levelName":"r1","isRushLevel":true},
            {"levelName":"both","isBonusLevel":true,"isRushLevel":true},
            {"levelName":"b2","isBonusLevel":true},
            {"levelName":"r2","isRushLevel":true},
            {"levelName":"c3"}],
        "bonusLevels": [{"levelName":"listedBonus"}],
        "rushLevels": [{"levelName":"listedRush"}]})");
    DataManager* owner = CreateOwner();

    EXPECT_EQ(LevelNames(owner->levelData.levelList), (Names{"c1", "c2", "c3"}));
    EXPECT_EQ(LevelNames(owner->levelData.bonusLevels), (Names{"listedBonus", "b1", "both", "b2"}));
    EXPECT_EQ(LevelNames(owner->levelData.rushLevels), (Names{"listedRush", "r1", "both", "r2"}));
}

// An absent crashCount reads as 1, while a written 0 stays 0, so the default must not be applied
// by testing the value for zero. The enums follow from zero as well: class A, type Normal and mode
// NormalPark.
TEST_F(CatalogueLoadingTest, MissingNumbersReadAsZeroExceptCrashCount)
{
    WriteCatalogues(R"({"cars":[{"carName":"Bare"}]})",
                    R"({"levelList":[{"levelName":"bare"},{"levelName":"noCrash","crashCount":0}]})");
    DataManager* owner = CreateOwner();

    ASSERT_EQ(owner->levelData.levelList.size(), 2u);
    const Levels& bare = owner->levelData.levelList[0];
    EXPECT_EQ(bare.crashCount, 1);
    EXPECT_EQ(bare.levelMode, LevelMode::NormalPark);
    EXPECT_EQ(bare.levelCarType, LevelCarType::Normal);
    EXPECT_EQ(bare.timeForOneStar, 0.0f);
    EXPECT_EQ(bare.timeForThreeStarHell, 0.0f);
    EXPECT_EQ(bare.firstWinCoin, 0.0f);
    EXPECT_EQ(bare.inGameParkSpots, 0);
    EXPECT_FALSE(bare.isBonusLevel);
    EXPECT_EQ(owner->levelData.levelList[1].crashCount, 0);

    const Car& car = owner->carData.cars.at(0);
    EXPECT_EQ(car.neededCoinForUnlock, 0.0f);
    EXPECT_EQ(car.carRushBonusMultiplier, 0);
    EXPECT_EQ(car.carClass, CarClass::A);
    EXPECT_EQ(car.carType, CarType::Normal);
}

TEST_F(CatalogueLoadingTest, CarTextReadsEveryFieldAndKeepsThePictureOutOfTheText)
{
    // The numbers differ from field to field, so a value read into the wrong member shows up.
    // Classes count from A = 0, which makes 3 class D, and type 2 is Trailer.
    WriteCatalogues(R"({"cars":[{"carName":"Full","isBought":true,"neededXPForUnlock":1,
        "neededCoinForUnlock":2,"currentEngineTorque":3,"minEngineTorque":4,"maxEngineTorque":5,
        "currentBrakePower":6,"minBrakePower":7,"maxBrakePower":8,"currentSteerAngle":9,
        "minSteerAngle":10,"maxSteerAngle":11,"currentGasolineTankSize":12,"gasolineReduceValue":0.5,
        "MAX_GASOLINE_TANK_SIZE":14,"carRushBonusMultiplier":15,"carClass":3,"carType":2}]})");
    // The picture comes from the owner's list and is matched to the first car; the text has no
    // entry for it.
    DataManager* owner = CreateOwner({"FullPicture"});

    Car& car = owner->carData.cars.at(0);
    EXPECT_TRUE(car.isBought);
    EXPECT_EQ(car.neededCoinForUnlock, 2.0f);
    EXPECT_EQ(car.maxEngineTorque, 5.0f);
    EXPECT_EQ(car.minBrakePower, 7.0f);
    EXPECT_EQ(car.maxSteerAngle, 11.0f);
    EXPECT_EQ(car.gasolineReduceValue, 0.5f);
    EXPECT_EQ(car.MAX_GASOLINE_TANK_SIZE, 14.0f);
    EXPECT_EQ(car.carRushBonusMultiplier, 15);
    EXPECT_EQ(car.carClass, CarClass::D);
    EXPECT_EQ(car.carType, CarType::Trailer);
    EXPECT_EQ(car.carSprite, "FullPicture");

    // Writing the car back must keep the odd spelling of the tank size key, or the text would no
    // longer match what the loader reads, and must leave the picture out.
    const std::string written = engine::json::Dump(car);
    EXPECT_THAT(written, HasSubstr("\"MAX_GASOLINE_TANK_SIZE\""));
    EXPECT_EQ(written.find("carSprite"), std::string::npos);
    EXPECT_EQ(written.find("FullPicture"), std::string::npos);
}

TEST_F(CatalogueLoadingTest, EmptyTextsKeepTheCataloguesInUseAndSayWhich)
{
    WriteCatalogues(FiveCars, R"({"levelList":[{"levelName":"a"}]})", R"({"levelIndex":4,"targetXP":50})");
    DataManager* owner = CreateOwner();
    // Added after loading, so this flagged level has not been sorted yet. It ends up in
    // bonusLevels only if the split also runs when the new text is empty.
    owner->levelData.levelList.push_back(Levels{});
    owner->levelData.levelList.back().levelName = "flaggedLater";
    owner->levelData.levelList.back().isBonusLevel = true;

    WriteCatalogues("", "", "");
    owner->LoadCarData();
    owner->LoadLevelData();
    owner->LoadPlayerLevelData();

    EXPECT_EQ(CarNames(owner->carData.cars), (Names{"Ant", "Bee", "Cab0", "Cab", "Eel"}));
    EXPECT_EQ(owner->currentDataFromTXT, "");
    EXPECT_TRUE(engine::Log::Contains("There is an error while loading CARDATA."));
    EXPECT_TRUE(engine::Log::Contains("There is an error while loading LEVELDATA."));
    EXPECT_TRUE(engine::Log::Contains("PLAYERLEVELDATA"));
    // The kept level catalogue is still split.
    EXPECT_EQ(LevelNames(owner->levelData.levelList), (Names{"a"}));
    EXPECT_EQ(LevelNames(owner->levelData.bonusLevels), (Names{"flaggedLater"}));
    EXPECT_EQ(owner->playerLevelData.levelIndex, 4);
    EXPECT_EQ(owner->playerLevelData.targetXP, 50.0f);
}

// One way for a catalogue to be unusable; the same text is given to all three assets.
struct BrokenText {
    const char* label;
    const char* text;        ///< null: the asset is missing
    std::vector<std::string> mentioned; ///< must appear in the logged errors besides the asset paths
    // Found by GoogleTest through the argument's type, so a failure prints the label instead of
    // the struct's bytes.
    friend void PrintTo(const BrokenText& c, std::ostream* os) { *os << c.label; }
};

class BrokenCatalogueTest : public CatalogueLoadingTest, public ::testing::WithParamInterface<BrokenText> {};

TEST_P(BrokenCatalogueTest, LeavesEveryCatalogueAsItWasAndNamesTheAsset)
{
    WriteCatalogues(FiveCars, R"({"levelList":[{"levelName":"a"},{"levelName":"b"}]})",
                    R"({"levelIndex":2,"targetXP":7})");
    DataManager* owner = CreateOwner();
    // Drops what the first load logged, so the asset paths searched for below must come from the
    // failing loads.
    engine::Log::Clear();

    const BrokenText& broken = GetParam();
    for (const char* path : {"DataJsons/CARDATA", "DataJsons/LEVELDATA", "DataJsons/PLAYERLEVELDATA"}) {
        // A null text removes the asset, which is a different case from an asset that exists but
        // is empty.
        if (broken.text)
            WriteAsset(path, broken.text);
        else
            RemoveAsset(path);
    }
    owner->LoadCarData();
    owner->LoadLevelData();
    owner->LoadPlayerLevelData();

    EXPECT_EQ(CarNames(owner->carData.cars), (Names{"Ant", "Bee", "Cab0", "Cab", "Eel"}));
    // Checks a field besides the names, so a car that was partly overwritten would be noticed too.
    EXPECT_EQ(owner->carData.cars[1].carClass, CarClass::D);
    EXPECT_EQ(LevelNames(owner->levelData.levelList), (Names{"a", "b"}));
    EXPECT_EQ(owner->playerLevelData.levelIndex, 2);
    for (const char* path : {"DataJsons/CARDATA", "DataJsons/LEVELDATA", "DataJsons/PLAYERLEVELDATA"})
        EXPECT_TRUE(engine::Log::Contains(path)) << path;
    for (const std::string& text : broken.mentioned)
        EXPECT_TRUE(engine::Log::Contains(text)) << text;
}

// The lambda turns each label into the test's name suffix, so labels must be unique and made of
// letters and digits.
INSTANTIATE_TEST_SUITE_P(
    BadInput, BrokenCatalogueTest,
    ::testing::Values(BrokenText{"Missing", nullptr, {"not found"}},
                      BrokenText{"NotJson", "{\"cars\": [", {"does not parse"}},
                      // One text that gives a field of each record the wrong type: each error names it.
                      BrokenText{"WrongType",
                                 R"({"cars":[{"carName":7}],"levelList":[{"levelName":7}],"levelIndex":"one"})",
                                 {"carName", "levelName", "levelIndex"}}),
    [](const auto& info) { return std::string(info.param.label); });

} // namespace
