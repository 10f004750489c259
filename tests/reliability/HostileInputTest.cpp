/*
 * Feeds broken, oversized and mistyped JSON to the readers of catalogues, profile, settings and
 * levels, and checks that it is refused, or replaced by a fallback, without leaving traces. A
 * table of generators builds each text around a field name, so every parameterized test can aim
 * the same damage at a field its own reader looks for. The fixture gives each case a reset runtime
 * and a new in-memory store, which is what lets a test claim that nothing was stored. Two plain
 * tests cover duplicate keys and levels with unusable values.
 */
#include "content/levels/LevelScene.h"
#include "game/data/CarData.h"
#include "game/data/Keys.h"
#include "game/data/LevelData.h"
#include "game/data/PlayerData.h"
#include "game/services/UserSettings.h"

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/json/JsonRecord.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/prefs/PlayerPrefs.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace {

// Texts an attacker or a broken disk hands a loader. Each must be refused with a message (or, for
// duplicate keys, read with the last value winning), never crash or hang, never half-fill.
struct Hostile {
    // Also becomes the end of the test's name, so it must be unique and hold only letters and
    // digits, as in Texts/HostileInput.(test)/WrongType.
    const char* name;
    // A function and not a finished string, because each test spoils a different field.
    std::function<std::string(const std::string& field)> text;  ///< a document with `field` spoiled
};

// Some entries are bad syntax; others, such as HugeString (8 << 20 = 8,388,608 characters),
// WrongType and NotAnObject, are well-formed and have to be refused for their type. 1e400 lies
// beyond the largest double, about 1.8e308. The 200,000 nested lists would exhaust the stack of a
// parser that recurses without a limit.
const Hostile kHostile[] = {
    {"InvalidUtf8", [](const std::string& f) { return "{\"" + f + "\":\"\xff\xfe\xc3\"}"; }},
    {"NumberBeyondDouble", [](const std::string& f) { return "{\"" + f + "\":1e400}"; }},
    {"NaNLiteral", [](const std::string& f) { return "{\"" + f + "\":NaN}"; }},
    {"Infinity", [](const std::string& f) { return "{\"" + f + "\":-Infinity}"; }},
    {"DeepNesting", [](const std::string& f) { return "{\"" + f + "\":" + std::string(200000, '[') + std::string(200000, ']') + "}"; }},
    {"HugeString", [](const std::string& f) { return "{\"" + f + "\":\"" + std::string(8 << 20, 'a') + "\"}"; }},
    {"WrongType", [](const std::string& f) { return "{\"" + f + "\":{\"a\":[true,null]}}"; }},
    {"Truncated", [](const std::string& f) { return "{\"" + f + "\":[1,2"; }},
    {"NulInside", [](const std::string& f) { return std::string("{\"") + f + "\":\0}"; }},
    {"NotAnObject", [](const std::string&) { return std::string("[1,2,3]"); }},
};

class HostileInput : public ::testing::TestWithParam<Hostile> {
protected:
    void SetUp() override
    {
        engine::Runtime::Reset();
        engine::Log::SetEcho(false);
        // The settings test searches the log, and a message left by an earlier case would satisfy
        // it.
        engine::Log::Clear();
        engine::Resources::SetContentRoot(PARKLINE_SOURCE_DIR "/content");
        engine::PlayerPrefs::Install(std::make_unique<engine::MemoryPreferenceStore>());
    }
    void TearDown() override
    {
        engine::Runtime::Reset();
        engine::PlayerPrefs::Install(nullptr);
    }
};

// GoogleTest finds this by argument type, so it must stay in Hostile's namespace; without it a
// failing case would be shown as raw bytes.
void PrintTo(const Hostile& h, std::ostream* out) { *out << h.name; }

TEST_P(HostileInput, CataloguesAndTheProfileRefuseItWholeWithAReason)
{
    CarData cars;
    // Two default cars give a known state to compare with: a reader that cleared or refilled the
    // list before failing would change the count.
    cars.cars.resize(2);
    const auto carsResult = engine::json::Parse(GetParam().text("cars"), cars);
    EXPECT_FALSE(carsResult.ok);
    EXPECT_FALSE(carsResult.error.empty());
    EXPECT_EQ(cars.cars.size(), 2u) << "a refused text changed the catalogue";

    LevelData levels;
    EXPECT_FALSE(engine::json::Parse(GetParam().text("levelList"), levels).ok);

    PlayerData profile;
    EXPECT_FALSE(engine::json::Parse(GetParam().text("carAndUpgrades"), profile).ok);
}

TEST_P(HostileInput, TheStoredSettingsFallBackAndStayStored)
{
    const std::string text = GetParam().text("SelectedQualityLevel");
    // Stored as a plain string, past the settings' own saving, the way damaged data would already
    // be lying there.
    engine::PlayerPrefs::SetString(Keys::UserSettings.name(), text);
    const UserSettings scene{false, true, 2};
    const UserSettings loaded = UserSettings::Load(scene);
    // Compared as JSON text, so one check covers every field that Dump writes.
    EXPECT_EQ(engine::json::Dump(loaded), engine::json::Dump(scene));
    EXPECT_EQ(engine::PlayerPrefs::GetString(Keys::UserSettings.name()), text) << "reading changed the store";
    EXPECT_TRUE(engine::Log::Contains("UserSettings"));
}

TEST_P(HostileInput, ALevelFileIsRefusedAndNothingIsBuiltOrStored)
{
    engine::Runtime::EmplaceSystem<engine::PhysicsSystem>();
    engine::Scene* scene = engine::SceneManager::GetActiveScene();
    // The spoiled field in a level that is otherwise whole.
    std::string text = GetParam().text("spots");
    // Inserted right after the brace, giving {"spawnPoint":{...},"spots":..., so that a missing
    // spawn point cannot be the reason for the refusal. The text that starts with a bracket has no
    // place for it and goes in as it is.
    if (text.front() == '{')
        text.insert(1, "\"spawnPoint\":{\"position\":[0,0,0]},");
    std::string error;
    EXPECT_FALSE(LevelScene::BuildFromText(*scene, 7, text, error));
    EXPECT_FALSE(error.empty());
    EXPECT_TRUE(scene->GetRootGameObjects().empty());
    EXPECT_TRUE(engine::PlayerPrefs::Store().Keys().empty()) << "a refused level wrote to the store";
}

INSTANTIATE_TEST_SUITE_P(Texts, HostileInput, ::testing::ValuesIn(kHostile),
                         [](const auto& info) { return std::string(info.param.name); });

// The last of two equal keys wins, as in every JSON reader the game's files are edited with.
TEST(HostileInputDuplicates, TheLastOfTwoEqualKeysWins)
{
    // The two values differ, so a reader that kept the first would end with 0 and fail.
    UserSettings settings;
    ASSERT_TRUE(engine::json::Parse(R"({"SelectedQualityLevel":0,"SelectedQualityLevel":2})", settings).ok);
    EXPECT_EQ(settings.SelectedQualityLevel, 2);
}

// Numbers that JSON allows but a level cannot use: each is refused with the field it is in.
TEST(HostileLevelNumbers, AreRefusedNamingTheField)
{
    // A plain TEST gets nothing from the fixture, so it sets up and clears the shared state
    // itself.
    engine::Runtime::Reset();
    engine::Log::SetEcho(false);
    engine::PlayerPrefs::Install(std::make_unique<engine::MemoryPreferenceStore>());
    engine::Runtime::EmplaceSystem<engine::PhysicsSystem>();
    struct Case {
        const char* level;
        // A fragment the error message must contain, usually the field's name in quotes.
        const char* says;
    };
    // Each row breaks one thing in an otherwise minimal level. 1e39 is a valid double but too
    // large for a float, which ends near 3.4e38; 2.5 is a valid number but not a whole one.
    const Case cases[] = {
        {R"({"spawnPoint":{"position":[0,0,1e300]},"spots":[{"name":"S","position":[0,0,9]}]})", "\"position\""},
        {R"({"spawnPoint":{"position":[0,0,0],"yaw":1e39},"spots":[{"name":"S","position":[0,0,9]}]})", "\"yaw\""},
        {R"({"spawnPoint":{"position":[0,0,0]},"spots":[{"name":"S","position":[0,0,9],"size":[3,2,"6"]}]})", "\"size\""},
        {R"({"spawnPoint":{"position":[0,0,0]},"spots":[{"name":"S","position":[0,0,9]}],
             "ramps":[{"foot":[0,0,0],"degrees":-1e200}]})", "\"degrees\""},
        {R"({"spawnPoint":{"position":[0,0,0]},"spots":[{"name":"S","position":[0,0,9]}],
             "props":[{"kind":"lamp","variant":2.5}]})", "\"variant\""},
        {R"({"spawnPoint":{"position":[0,0,0]},"spots":[]})", "\"spots\""},
        {R"({"spawnPoint":{"position":[0,0,0]},"spots":[{"name":"S","position":[0,0,9]}],"ramps":"steep"})",
         "\"ramps\" must be a list"},
        {R"({"spots":[{"name":"S","position":[0,0,9]}]})", "\"spawnPoint\" is missing"},
        {R"({"spawnPoint":{"position":[0,0,0]},"spots":[{"position":[0,0,9]}]})", "name"},
    };
    for (const Case& c : cases) {
        // Fresh for each case, so an earlier message cannot satisfy the search below.
        std::string error;
        EXPECT_FALSE(LevelScene::BuildFromText(*engine::SceneManager::GetActiveScene(), 3, c.level, error)) << c.level;
        EXPECT_NE(error.find(c.says), std::string::npos) << c.level << " gave: " << error;
    }
    // An environment that is not a name is quoted back in the message; a deep one must not be
    // printed level by level until the stack runs out.
    const std::string deep = R"({"spawnPoint":{"position":[0,0,0]},"spots":[{"name":"S","position":[0,0,9]}],"environment":)" +
                             std::string(300000, '[') + std::string(300000, ']') + "}";
    std::string error;
    EXPECT_FALSE(LevelScene::BuildFromText(*engine::SceneManager::GetActiveScene(), 3, deep, error));
    // The brackets balance, so the refusal has to come from the depth and not from the syntax. The
    // printed message is cut to 200 characters in case it quotes the input.
    EXPECT_NE(error.find("nested deeper"), std::string::npos) << error.substr(0, 200);
    // One check for the nine cases and the deep one together: a key written by any of them would
    // still be in the store.
    EXPECT_TRUE(engine::PlayerPrefs::Store().Keys().empty());
    // The checks above are EXPECTs, which do not leave the test, so this clearing runs even after
    // a failed one.
    engine::Runtime::Reset();
    engine::PlayerPrefs::Install(nullptr);
}

}  // namespace
