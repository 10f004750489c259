/*
 * Checks the scenery scenes that a level file can name in its "environment" field. Open registers
 * the environments, builds Level7 from JSON text made by LevelWith and runs long enough for the
 * named scene to be added on top. The parameterised tests then repeat the same checks for the
 * entries of EnvironmentScene::kAll: two scenes loaded, own lighting in force, no colliders, and
 * no scenery vertex on the lot. The remaining tests cover refused names, a level without an
 * environment, an environment opened alone, and the level files on disk.
 */
#include "LevelTestContext.h"
#include "content/environments/EnvironmentScene.h"
#include "content/props/LotDressing.h"
#include "game/services/SceneSet.h"

#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/RenderSettings.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

// Test names and failures show the environment by name.
void PrintTo(SceneSet::scenes which, std::ostream* out) {
    *out << SceneSet::NameOf(which);
}

namespace {

// A lot well beyond the campaign's usual 40 × 60 m: scenery laid out for the usual size, or
// for a size it did not measure, would stand on this one.
constexpr float kHalfX = 70.0f, kHalfZ = 95.0f;  // m

// The field is pasted into the JSON as it stands, so it must be either empty or a complete entry
// with its trailing comma. The halfSize in the text has to agree with kHalfX and kHalfZ, or
// OnTheLot would measure a different lot from the one built.
std::string LevelWith(const std::string& environmentField) {
    return R"({"ground": {"halfSize": [70, 95]},)" + environmentField +
           R"("spawnPoint": {"position": [0, 0, 0], "yaw": 0},
             "spots": [{"name": "ParkSpot1", "position": [0, 0, 15], "size": [3.2, 2.0, 6.4]}]})";
}

// The lot with its kerb and pavement: what a car can reach or a player parks beside.
bool OnTheLot(const glm::vec3& p) {
    const float rim = LotDressing::kKerbWidth + LotDressing::kPavement;
    // Height is ignored, so scenery hanging over the lot counts as standing on it.
    return std::abs(p.x) < kHalfX + rim && std::abs(p.z) < kHalfZ + rim;
}

// Adds a real scene load to the level fixture, because the environment arrives as a second scene
// beside the level's own.
class Environment : public LevelTestContext {
protected:
    // Level 7 as the game opens it (a Single load), naming `name` as its environment.
    void Open(const std::string& name) {
        EnvironmentScene::Register();
        const std::string text = LevelWith(R"("environment": ")" + name + R"(",)");
        // The text is captured by value because the builder is kept by the scene manager and may
        // run after Open has returned.
        engine::SceneManager::RegisterScene("Level7", [text](engine::Scene& s) {
            std::string error;
            ASSERT_TRUE(LevelScene::BuildFromText(s, 7, text, error)) << error;
        });
        ASSERT_TRUE(engine::SceneManager::LoadScene("Level7"));
        // Gives the level and then its environment time to come in; the tests look for both scenes
        // straight after Open.
        Run(0.2f);
    }
};

// Joins the fixture with a test parameter, so Open can be used for each listed environment in
// turn.
class EachEnvironment : public Environment, public ::testing::WithParamInterface<SceneSet::scenes> {};

TEST_P(EachEnvironment, IsAddedOnTopOfTheLevelAndBringsItsOwnSkyAndFog) {
    const std::string name = SceneSet::NameOf(GetParam());
    Open(name);
    ASSERT_EQ(engine::SceneManager::sceneCount(), 2);
    engine::Scene* level = engine::SceneManager::GetSceneByName("Level7");
    engine::Scene* surroundings = engine::SceneManager::GetSceneByName(name);
    ASSERT_NE(level, nullptr);
    ASSERT_NE(surroundings, nullptr);
    // The environment becomes the active scene, and the lighting check below depends on that.
    EXPECT_EQ(engine::SceneManager::GetActiveScene(), surroundings);
    EXPECT_NE(engine::Object::FindObjectOfType<GameManagement>(), nullptr) << "the level went away";

    // The lighting drawn is the environment's, not the level's own.
    const engine::RenderSettings* own = nullptr;
    const engine::RenderSettings* levels = nullptr;
    // Both scenes carry RenderSettings; the owning scene decides which pointer is filled, so the
    // order in which they are found does not matter.
    for (auto* s : engine::Object::FindObjectsOfType<engine::RenderSettings>())
        (s->gameObject().scene() == surroundings ? own : levels) = s;
    ASSERT_NE(own, nullptr);
    ASSERT_NE(levels, nullptr);
    // Addresses are compared, so another settings object with equal values would not pass.
    EXPECT_EQ(&engine::RenderSettings::Active(), static_cast<const engine::SceneLighting*>(own));
    EXPECT_NE(own->skyHorizonColor, levels->skyHorizonColor) << name << " has no sky of its own";
    // Fog still starts beyond the far edge of this (large) lot seen from its middle.
    EXPECT_GT(own->fogStartDistance, kHalfZ);
}

TEST_P(EachEnvironment, StandsOffTheLotAndHasNoColliders) {
    const std::string name = SceneSet::NameOf(GetParam());
    Open(name);
    engine::Scene* surroundings = engine::SceneManager::GetSceneByName(name);
    ASSERT_NE(surroundings, nullptr);
    // Inactive objects are searched too, since a collider that is switched off now could be
    // switched on later.
    for (auto* c : engine::Object::FindObjectsOfType<engine::Collider>(true))
        EXPECT_NE(c->gameObject().scene(), surroundings)
            << name << ": a collider on " << c->gameObject().name;

    std::size_t vertices = 0;
    for (auto* f : engine::Object::FindObjectsOfType<engine::MeshFilter>(true)) {
        if (f->gameObject().scene() != surroundings || !f->sharedMesh) continue;
        // Mesh positions are local to their object, so they are taken into world space before
        // being held against the lot.
        const glm::mat4 toWorld = f->transform().localToWorldMatrix();
        for (const glm::vec3& p : f->sharedMesh->positions()) {
            const glm::vec3 w(toWorld * glm::vec4(p, 1.0f));
            ++vertices;
            if (OnTheLot(w)) {
                ADD_FAILURE() << name << ": scenery at (" << w.x << ", " << w.y << ", " << w.z
                              << ") is on the lot";
                // One offending vertex is enough; going on could report thousands of the same
                // mesh.
                return;
            }
        }
    }
    // Guards against a hollow pass: an environment with no meshes would never enter the loop above
    // and so could not fail it.
    EXPECT_GT(vertices, 1000u) << name << " is all but empty";
}

INSTANTIATE_TEST_SUITE_P(All, EachEnvironment, ::testing::ValuesIn(EnvironmentScene::kAll),
                         [](const ::testing::TestParamInfo<SceneSet::scenes>& info) {
                             // The scene name becomes part of the test name, so it may contain
                             // only letters, digits and underscores.
                             return SceneSet::NameOf(info.param);
                         });

TEST_F(Environment, AnUnknownEnvironmentIsRefusedWithTheNamesThatExist) {
    // In turn: wrong case, a name that is not in the list, a number where text belongs, and an
    // empty name. An empty name is therefore an error, unlike leaving the key out.
    for (const char* field : {R"("environment": "small_city",)", R"("environment": "Beach",)",
                              R"("environment": 4,)", R"("environment": "",)"}) {
        std::string error;
        EXPECT_FALSE(LevelScene::BuildFromText(*scene, 7, LevelWith(field), error)) << field;
        EXPECT_NE(error.find("unknown environment"), std::string::npos) << field << " gave: " << error;
        // One existing name in the message stands for the list the author of a level file needs.
        EXPECT_NE(error.find("Bus_Terminal"), std::string::npos) << field << " gave: " << error;
    }
    // A refused file must leave nothing half built: neither the level's manager nor a SceneSet.
    EXPECT_EQ(engine::Object::FindObjectOfType<GameManagement>(), nullptr);
    EXPECT_EQ(engine::Object::FindObjectOfType<SceneSet>(true), nullptr);
}

TEST_F(Environment, ALevelWithoutOneStaysAloneUnderItsOwnSky) {
    // The environments are registered even though none is named, so an unwanted load could succeed
    // and would be noticed in the scene count.
    EnvironmentScene::Register();
    Build(7, Entry(60, 40, 20), LevelWith(""));
    Run(0.2f);
    EXPECT_EQ(engine::SceneManager::sceneCount(), 1);
    EXPECT_EQ(engine::SceneManager::GetActiveScene(), scene);
    EXPECT_EQ(engine::Object::FindObjectOfType<SceneSet>(true), nullptr);
    EXPECT_FALSE(engine::Log::Contains("SceneSet"));
}

TEST_F(Environment, OpenedOnItsOwnItBuildsAroundTheUsualLotAndMakesItselfActive) {
    EnvironmentScene::Register();
    // Here no level is loaded beforehand to supply a lot size.
    ASSERT_TRUE(engine::SceneManager::LoadScene("Camping"));
    Run(0.1f);
    ASSERT_NE(engine::SceneManager::GetSceneByName("Camping"), nullptr);
    EXPECT_EQ(engine::SceneManager::GetActiveScene()->name(), "Camping");
    EXPECT_NE(engine::GameObject::Find("EnvironmentLook"), nullptr);
}

// The season plan of the campaign: a level file naming an environment names its season's. The
// first season's files must name one; later files are checked once they carry the key.
TEST(CampaignEnvironments, EachLevelFileNamesItsSeasonsSurroundings) {
    // The upper bound belongs to the earlier group: level 10 is still Small_City and 11 is
    // Big_City. The fourth group of ten is split, with 31 to 35 at Bus_Terminal and 36 to 40 at
    // Industrial.
    auto planned = [](int n) -> std::string {
        if (n <= 10) return "Small_City";
        if (n <= 20) return "Big_City";
        if (n <= 30) return "Supermarket";
        if (n <= 35) return "Bus_Terminal";
        if (n <= 40) return "Industrial";
        return "Camping";
    };
    const std::filesystem::path dir = std::filesystem::path(PARKLINE_SOURCE_DIR) / "content/levels";
    for (int n = 1; n <= LevelScene::kMaxLevel; ++n) {
        std::ifstream in(dir / ("Level" + std::to_string(n) + ".json"));
        // Level files that do not exist are passed over, so the numbering may have gaps.
        if (!in) continue;
        std::stringstream text;
        text << in.rdbuf();
        // With exceptions turned off, malformed JSON comes back as a discarded value, and the next
        // line can name the level at fault.
        const auto level = nlohmann::json::parse(text.str(), nullptr, false);
        ASSERT_FALSE(level.is_discarded()) << "Level" << n;
        if (!level.contains("environment")) {
            EXPECT_GT(n, 10) << "Level" << n << " names no environment";
            continue;
        }
        EXPECT_EQ(level.at("environment"), planned(n)) << "Level" << n;
    }
}

}  // namespace
