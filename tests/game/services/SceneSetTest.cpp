/*
 * Checks how SceneSet brings in an environment scene and changes the active scene, with tiny
 * scenes built in code. SetUp registers builders by name, and loading a name runs its builder,
 * which creates one object with a configured SceneSet. The work is spread over several frames, so
 * each test loads a scene, runs frames and then looks at the scene manager.
 */
#include "game/services/SceneSet.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A level carrying a SceneSet for "Camping", and a "Camping" scene carrying one naming itself.
class SceneSetTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Runtime::Reset();
        engine::Log::SetEcho(false);
        engine::Log::Clear();
        engine::SceneManager::RegisterScene("Camping", [](engine::Scene& s) {
            // Passing the scene places the object in the one being built, whichever scene is
            // active at that moment.
            auto* set = engine::GameObject::Create("SceneSet", &s)->AddComponent<SceneSet>();
            set->mapSceneName = SceneSet::scenes::Camping;
        });
        engine::SceneManager::RegisterScene("Level5", [](engine::Scene& s) {
            auto* set = engine::GameObject::Create("SceneSet", &s)->AddComponent<SceneSet>();
            // This flag sets the level apart from the environment: the level's set asks for
            // another scene, while Camping's set names the scene it is in.
            set->isMainScene = true;
            set->mapSceneName = SceneSet::scenes::Camping;
        });
    }
    void TearDown() override { engine::Runtime::Reset(); }
    static void Run(int frames) {
        for (int i = 0; i < frames; ++i) engine::Runtime::RunFrame(1.0f / 60.0f);
    }
};

TEST_F(SceneSetTest, TheLevelAddsItsEnvironmentWhichThenBecomesTheActiveScene) {
    ASSERT_TRUE(engine::SceneManager::LoadScene("Level5"));
    Run(1);
    // After the first frame the level is still active; the change to the environment comes within
    // the next three.
    EXPECT_EQ(engine::SceneManager::GetActiveScene()->name(), "Level5");
    Run(3);
    // Two loaded scenes show that the environment was added beside the level and did not replace
    // it.
    EXPECT_EQ(engine::SceneManager::sceneCount(), 2);
    ASSERT_NE(engine::SceneManager::GetSceneByName("Level5"), nullptr);
    ASSERT_NE(engine::SceneManager::GetSceneByName("Camping"), nullptr);
    EXPECT_EQ(engine::SceneManager::GetActiveScene()->name(), "Camping");
}

TEST_F(SceneSetTest, AnEnvironmentSceneThatIsNotLoadedIsLoggedAndNothingChanges) {
    engine::SceneManager::RegisterScene("Lonely", [](engine::Scene& s) {
        auto* set = engine::GameObject::Create("SceneSet", &s)->AddComponent<SceneSet>();
        // No scene called Industrial is registered by this fixture, so the set names something
        // that cannot be found among the loaded scenes.
        set->mapSceneName = SceneSet::scenes::Industrial;
    });
    ASSERT_TRUE(engine::SceneManager::LoadScene("Lonely"));
    Run(3);
    EXPECT_EQ(engine::SceneManager::GetActiveScene()->name(), "Lonely");
    // The log has to name the absent scene, so that a wrong setting can be traced.
    EXPECT_TRUE(engine::Log::Contains("Industrial"));
}

}  // namespace
