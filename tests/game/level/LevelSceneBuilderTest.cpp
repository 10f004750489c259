#include "LevelTestContext.h"

#include "engine/physics/BoxCollider.h"
#include "engine/physics/LayerMask.h"

#include <algorithm>
#include <vector>

namespace {

class LevelSceneBuilder : public LevelTestContext {
protected:
    std::vector<engine::GameObject*> Cones() const {
        std::vector<engine::GameObject*> cones;
        for (engine::BoxCollider* box : engine::Object::FindObjectsOfType<engine::BoxCollider>())
            if (box->gameObject().name == "Duba") cones.push_back(&box->gameObject());
        std::sort(cones.begin(), cones.end(), [](engine::GameObject* a, engine::GameObject* b) {
            return a->transform().position().z < b->transform().position().z;
        });
        return cones;
    }

    static std::string WithCourse(const std::string& course) {
        return R"({"spawnPoint": {"position": [0, 0, 0]}, "spots": [{"name": "ParkSpot1", "position": [0, 0, 30]}], )" +
               course + "}";
    }
};

// The crash rule knocks over only what is named "Duba" and tagged "CrashObject"; the parking
// sensors only hear the layer "Level". A cone written any other way is a wall to one and air to
// the other.
TEST_F(LevelSceneBuilder, ARowOfConesIsEvenlySpacedWithBothEndsAndEveryConeIsARealCone) {
    std::string error;
    ASSERT_TRUE(LevelScene::BuildFromText(
        *scene, 1, WithCourse(R"("coneRows": [{"from": [2, 0, 0], "to": [2, 0, 5], "spacing": 2}])"), error))
        << error;
    const auto cones = Cones();
    // 5 m at no more than 2 m apart: three gaps of 5/3 m, four cones.
    ASSERT_EQ(cones.size(), 4u);
    for (std::size_t i = 0; i < cones.size(); ++i) {
        const glm::vec3 at = cones[i]->transform().position();
        EXPECT_NEAR(at.x, 2.0f, 1e-4f);
        EXPECT_NEAR(at.z, 5.0f * static_cast<float>(i) / 3.0f, 1e-4f);
        EXPECT_EQ(cones[i]->tag, "CrashObject");
        EXPECT_EQ(cones[i]->layer, engine::LayerMask::NameToLayer("Level"));
        auto* box = cones[i]->GetComponent<engine::BoxCollider>();
        EXPECT_FALSE(box->isTrigger);
        // Standing on the ground, not sunk into it.
        EXPECT_NEAR(box->bounds().min().y, 0.0f, 1e-3f);
    }
}

TEST_F(LevelSceneBuilder, AConeCourseThatCannotBeBuiltIsRefusedWithTheReason) {
    struct Case {
        const char* course;
        const char* says;
    };
    for (const Case c : {Case{R"("coneRows": [{"from": [0, 0, 0], "to": [0, 0, 4], "spacing": 0}])", "spacing"},
                         Case{R"("coneRows": [{"from": [0, 0, 0], "to": [0, 0, 4], "spacing": -1}])", "spacing"},
                         // A spacing in centimetres by mistake: 4000 cones.
                         Case{R"("coneRows": [{"from": [0, 0, 0], "to": [0, 0, 60], "spacing": 0.15}])", "200"},
                         Case{R"("obstacles": [{"name": "Pole", "shape": "pyramid"}])", "pyramid"},
                         Case{R"("markings": [{"position": [0, 0, 0]}])", "wrong shape"},
                         Case{R"("cones": [{"position": [0, 0]}])", "wrong shape"}}) {
        std::string error;
        EXPECT_FALSE(LevelScene::BuildFromText(*scene, 1, WithCourse(c.course), error)) << c.course;
        EXPECT_NE(error.find(c.says), std::string::npos) << c.course << " gave: " << error;
    }
    EXPECT_TRUE(Cones().empty());
    EXPECT_EQ(engine::Object::FindObjectOfType<ParkOnay>(true), nullptr);
}

// What the season's own files must hold for the level start and the park check to work, checked
// on the files themselves so a slip in an edit shows up here and not half-way through a drive.
TEST_F(LevelSceneBuilder, EverySeasonOneLevelBuildsWithOrderedSpotsAndClearBays) {
    LevelScene::Register();
    for (int n = 1; n <= 10; ++n) ASSERT_TRUE(engine::SceneManager::HasScene("Level" + std::to_string(n))) << n;
    for (int n = 1; n <= 10; ++n) {
        SCOPED_TRACE("Level" + std::to_string(n));
        engine::Runtime::Reset();
        engine::PhysicsSettings::RestoreDefaults();
        engine::PlayerPrefs::Install(std::make_unique<engine::MemoryPreferenceStore>());
        engine::Runtime::EmplaceSystem<engine::PhysicsSystem>();
        engine::Log::Clear();
        scene = engine::SceneManager::GetActiveScene();
        LevelScene::Build(*scene, n);
        for (const engine::Log::Entry& line : engine::Log::Entries())
            EXPECT_NE(line.level, engine::LogLevel::Error) << line.text;

        const auto spots = engine::Object::FindObjectsOfType<ParkOnay>(true);
        ASSERT_FALSE(spots.empty());
        std::vector<std::string> names;
        for (ParkOnay* s : spots) names.push_back(s->gameObject().name);
        std::sort(names.begin(), names.end());
        for (std::size_t i = 0; i < names.size(); ++i)
            EXPECT_EQ(names[i], "ParkSpot" + std::to_string(i + 1)) << "spots are visited in name order";

        for (engine::BoxCollider* box : engine::Object::FindObjectsOfType<engine::BoxCollider>()) {
            const engine::GameObject& o = box->gameObject();
            if (box->isTrigger || o.layer != engine::LayerMask::NameToLayer("Level")) continue;
            if (o.CompareTag("CrashObject")) {
                EXPECT_EQ(o.name, "Duba");
            }
            for (ParkOnay* s : spots)
                EXPECT_FALSE(s->GetComponent<engine::BoxCollider>()->bounds().Intersects(box->bounds()))
                    << o.name << " stands in " << s->gameObject().name;
        }
    }
}

}  // namespace
