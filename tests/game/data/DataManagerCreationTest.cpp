/*
 * Checks what waking a DataManager does: it registers itself as the one instance, reads the
 * catalogues and the stored profile, and binds car pictures by position. The fixture writes a
 * five-car catalogue into the empty content root before an owner exists, because creation is when
 * the texts are read. The later fixtures send the profile through the PlayerData key and back,
 * first with good text and then with text that does not parse.
 */
#include "DataTestContext.h"

#include <nlohmann/json.hpp>

#include "game/data/Keys.h"
#include "game/data/Prefs.h"

#include "engine/core/SceneManager.h"
#include "engine/json/JsonRecord.h"

namespace {

using Names = std::vector<std::string>;

class DataManagerCreationTest : public DataTestContext {
protected:
    void SetUp() override
    {
        // The base call comes first because it wipes and recreates the content root that the
        // catalogues are written into.
        DataTestContext::SetUp();
        WriteCatalogues(FiveCars, R"({"levelList":[{"levelName":"L1"},{"levelName":"B","isBonusLevel":true}]})");
    }
};

TEST_F(DataManagerCreationTest, FirstOwnerRegistersLoadsEverythingAndOutlivesSceneLoads)
{
    DataManager* owner = CreateOwner();

    EXPECT_EQ(DataManager::instance.get(), owner);
    EXPECT_EQ(CarNames(owner->carData.cars), (Names{"Ant", "Bee", "Cab0", "Cab", "Eel"}));
    EXPECT_EQ(owner->carDataAsset, "DataJsons/CARDATA");
    EXPECT_EQ(owner->currentDataFromTXT, FiveCars);
    // Only "B" carries isBonusLevel in the fixture's level text, so "L1" must not appear here.
    EXPECT_EQ(LevelNames(owner->levelData.bonusLevels), (Names{"B"}));
    // The 100 comes from the default player level text of WriteCatalogues.
    EXPECT_EQ(owner->playerLevelData.targetXP, 100.0f);

    engine::SceneManager::RegisterScene("Next", [](engine::Scene&) {});
    engine::SceneManager::LoadScene("Next");
    // Running a frame before the check lets an owner that was torn down with its scene show up as
    // missing.
    Frame();
    EXPECT_EQ(DataManager::instance.get(), owner);
}

TEST_F(DataManagerCreationTest, FirstStartGivesOneEmptyRecordPerCatalogueCar)
{
    DataManager* owner = CreateOwner();

    const std::vector<CarAndUpgrades>& records = owner->playerData.carAndUpgrades;
    // Stops the test on a wrong count, since the loop uses the record index on the catalogue as
    // well.
    ASSERT_EQ(records.size(), 5u);
    for (std::size_t i = 0; i < records.size(); ++i) {
        EXPECT_EQ(records[i].carName, owner->carData.cars[i].carName);
        EXPECT_TRUE(records[i].colorIndex.empty());
        EXPECT_TRUE(records[i].rimIndex.empty());
        EXPECT_TRUE(records[i].currentColor.empty());
        EXPECT_EQ(records[i].engineIndex, 0);
    }
    EXPECT_EQ(owner->playerData.playerCoin, 0.0f);
    EXPECT_TRUE(owner->playerData.userOwnedCars.empty());
}

TEST_F(DataManagerCreationTest, LaterOwnerRemovesItselfAndLeavesTheFirstOneAlone)
{
    DataManager* first = CreateOwner();
    // These two changes live in memory only. A reload from the store would replace 42 with the 7
    // planted below and lose the rim.
    first->playerData.playerCoin = 42.0f;
    first->playerData.carAndUpgrades[0].rimIndex.push_back(3);
    // What the second owner would load, were it to load anything.
    Prefs::Set(Keys::PlayerData, R"({"playerCoin":7})");

    engine::SceneManager::RegisterScene("Level1", [](engine::Scene&) {
        engine::GameObject::Create("DataManager")->AddComponent<DataManager>();
    });
    engine::SceneManager::LoadScene("Level1");
    Frame();
    Frame();

    EXPECT_EQ(DataManager::instance.get(), first);
    // Counts live components, so a second owner that merely failed to register would still be
    // caught.
    EXPECT_EQ(engine::Object::FindObjectsOfType<DataManager>().size(), 1u);
    EXPECT_EQ(first->playerData.playerCoin, 42.0f);
    EXPECT_EQ(first->playerData.carAndUpgrades[0].rimIndex, std::vector<int>{3});
}

struct PictureCase {
    const char* label;
    std::size_t pictures;
    Names expected; ///< carSprite of the five cars afterwards
    friend void PrintTo(const PictureCase& c, std::ostream* os) { *os << c.label; }
};

class PictureBindingTest : public DataManagerCreationTest, public ::testing::WithParamInterface<PictureCase> {};

TEST_P(PictureBindingTest, BindsByPositionAsFarAsBothListsGo)
{
    Names sprites;
    for (std::size_t i = 0; i < GetParam().pictures; ++i)
        sprites.push_back("pic" + std::to_string(i));
    // CreateOwner sets the sprites while the object is inactive, so they are in place when it
    // wakes and binds them.
    DataManager* owner = CreateOwner(sprites);

    Names bound;
    for (const Car& car : owner->carData.cars)
        bound.push_back(car.carSprite);
    EXPECT_EQ(bound, GetParam().expected);
    EXPECT_EQ(DataManager::instance.get(), owner);
    // Only a surplus of pictures is logged: 7 for 5 cars gives the message, while 3 for 5 leaves
    // the last two cars blank without it.
    EXPECT_EQ(engine::Log::Contains("car pictures for 5 cars"), GetParam().pictures > 5);
}

INSTANTIATE_TEST_SUITE_P(
    Pictures, PictureBindingTest,
    ::testing::Values(PictureCase{"None", 0, {"", "", "", "", ""}},
                      PictureCase{"ThreeForFive", 3, {"pic0", "pic1", "pic2", "", ""}},
                      PictureCase{"SevenForFive", 7, {"pic0", "pic1", "pic2", "pic3", "pic4"}}),
    [](const auto& info) { return std::string(info.param.label); });

class StoredProfileTest : public DataManagerCreationTest {};

TEST_F(StoredProfileTest, RoundTripKeepsFieldOrderAndEveryValue)
{
    DataManager* owner = CreateOwner();
    PlayerData& profile = owner->playerData;
    profile.playerName = "Ada";
    profile.playerCoin = 12.5f;
    profile.playerLevel = 3;
    profile.userOwnedCars.push_back(owner->carData.cars[1]);
    profile.userOwnedCarClasses = {"D", "D"};
    profile.userOwnedCarClassesFromReward = {"A"};
    // The colour parts are binary fractions such as 0.25, which a float holds exactly, so both the
    // text comparison and the equality check after reloading can be exact.
    profile.PurchaseColor(2, {0.25f, 0.5f, 0.75f, 1.0f}, {0.0f, 0.5f, 0.0f, 0.25f}, "Bee");
    profile.PurchaseRim(4, "Ant");
    owner->SavePlayerData();

    const std::string stored = Prefs::Get(Keys::PlayerData);
    // ordered_json keeps keys in the order of the text. The plain json type sorts them, which
    // would make the field order check below meaningless.
    const nlohmann::ordered_json json = nlohmann::ordered_json::parse(stored);
    Names keys;
    for (const auto& item : json.items())
        keys.push_back(item.key());
    EXPECT_EQ(keys, (Names{"playerName", "playerCoin", "playerToken", "playerCurrentExp", "targetExp", "playerLevel",
                           "userOwnedCars", "userNotOwnedCars", "userOwnedCarClasses",
                           "userOwnedCarClassesFromReward", "carAndUpgrades"}));
    Names recordKeys;
    for (const auto& item : json["carAndUpgrades"][1].items())
        recordKeys.push_back(item.key());
    EXPECT_EQ(recordKeys, (Names{"carName", "colorIndex", "rimIndex", "stickerIndex", "caliperIndex", "engineIndex",
                                 "brakeIndex", "controlIndex", "currentColor", "currentEmissionColor"}));
    EXPECT_EQ(json["carAndUpgrades"][1]["currentColor"][0].dump(), R"({"r":0.25,"g":0.5,"b":0.75,"a":1.0})");
    EXPECT_EQ(json["userOwnedCars"][0]["carName"], "Bee");
    // The picture is left out of the stored text; creation binds it from the owner's sprite list.
    EXPECT_FALSE(json["userOwnedCars"][0].contains("carSprite"));

    // Blanking the record first means that whatever is found afterwards can only have come from
    // the stored text.
    owner->playerData = PlayerData{};
    owner->LoadPlayerData();
    const PlayerData& back = owner->playerData;
    EXPECT_EQ(back.playerName, "Ada");
    EXPECT_EQ(back.playerCoin, 12.5f);
    EXPECT_EQ(back.playerLevel, 3);
    EXPECT_EQ(CarNames(back.userOwnedCars), (Names{"Bee"}));
    EXPECT_EQ(back.userOwnedCarClasses, (Names{"D", "D"}));
    EXPECT_EQ(back.userOwnedCarClassesFromReward, (Names{"A"}));
    ASSERT_EQ(back.carAndUpgrades.size(), 5u);
    EXPECT_EQ(back.carAndUpgrades[1].colorIndex, std::vector<int>{2});
    EXPECT_EQ(back.carAndUpgrades[1].currentEmissionColor.at(0), (Colour{0.0f, 0.5f, 0.0f, 0.25f}));
    EXPECT_EQ(back.carAndUpgrades[0].rimIndex, std::vector<int>{4});
}

TEST_F(StoredProfileTest, ReloadedCarsAreObjectsOfTheirOwn)
{
    DataManager* owner = CreateOwner();
    // Marks "Bee" as owned, so the walk lists the catalogue object. Saving and loading then
    // replaces that entry with one of a new identity but the same name.
    Prefs::Set(Keys::Car("Bee"), 1);
    owner->playerData.GetUserOwnedCars();
    owner->SavePlayerData();
    owner->LoadPlayerData();

    // The reloaded "Bee" is not the catalogue's, so the walk adds the catalogue object beside it.
    owner->playerData.GetUserOwnedCars();
    EXPECT_EQ(CarNames(owner->playerData.userOwnedCars), (Names{"Bee", "Bee"}));
    // Holds goes by object identity, not by name: the catalogue's "Bee" is found as the second
    // entry, while the first is the reloaded one.
    EXPECT_TRUE(PlayerData::Holds(owner->playerData.userOwnedCars, owner->carData.cars[1]));
    EXPECT_FALSE(owner->playerData.userOwnedCars[0].IsSameObject(owner->carData.cars[1]));
}

class UnreadableProfileTest : public StoredProfileTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(UnreadableProfileTest, PlaysOnWithAFreshProfileAndKeepsTheTextAside)
{
    const std::string unreadable = GetParam();
    Prefs::Set(Keys::PlayerData, unreadable);
    // Two pictures for five cars are enough to see binding at work: "p1" must reach the second
    // car.
    DataManager* owner = CreateOwner({"p0", "p1"});

    // Creation completed: registered, catalogues in, pictures bound.
    EXPECT_EQ(DataManager::instance.get(), owner);
    EXPECT_EQ(owner->carData.cars.size(), 5u);
    EXPECT_EQ(owner->carData.cars[1].carSprite, "p1");
    // Unlike a first start without stored text, which gives five records, a failed parse leaves
    // none, so later purchases have no record to land on.
    EXPECT_TRUE(owner->playerData.carAndUpgrades.empty());
    EXPECT_EQ(owner->playerData.playerCoin, 0.0f);
    EXPECT_TRUE(engine::Log::Contains("\"PlayerData\" does not parse"));

    // A purchase finds no record and writes only its key; the save that follows keeps the old text.
    owner->playerData.PurchaseRim(2, "Ant");
    owner->SavePlayerData();
    EXPECT_EQ(Prefs::Get(Keys::CarRim("Ant")), 2);
    EXPECT_TRUE(owner->playerData.carAndUpgrades.empty());
    EXPECT_EQ(Prefs::Get(Keys::PlayerDataUnreadable), unreadable);
}

// The three texts fail at different depths: one breaks off after a key, one has a string where the
// coin number belongs, and one hides a string inside the rim list of a nested record. The last
// shows that a single bad element rejects the whole profile.
INSTANTIATE_TEST_SUITE_P(BadInput, UnreadableProfileTest,
                         ::testing::Values("{\"playerName\":", R"({"playerCoin":"lots"})",
                                           R"({"carAndUpgrades":[{"rimIndex":[1,"x"]}]})"));

} // namespace
