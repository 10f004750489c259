/*
 * Feeds level definitions to the scene builder and checks that unusable ones are refused with a
 * reason and leave no game objects behind. It also checks that registration makes the numbered
 * levels known to the scene manager.
 */
#include "LevelTestContext.h"

namespace {

class LevelFile : public LevelTestContext {};

TEST_F(LevelFile, ABrokenDefinitionIsRefusedWithTheFieldNamed) {
    struct Case {
        const char* text;
        const char* says;
    };
    // The third case shows that an empty spot list is refused like a missing one. In the last case
    // the position has one number instead of three, so the key is present but unusable.
    for (const Case c : {Case{"{ not json", "not JSON"},
                         Case{R"({"spawnPoint": {"position": [0, 0, 0]}})", "\"spots\""},
                         Case{R"({"spawnPoint": {}, "spots": []})", "\"spots\""},
                         Case{R"({"spots": [{"name": "ParkSpot1"}]})", "\"spawnPoint\""},
                         Case{R"({"spawnPoint": {"position": [0]}, "spots": [{"name": "ParkSpot1"}]})",
                              "wrong shape"}}) {
        std::string error;
        EXPECT_FALSE(LevelScene::BuildFromText(*scene, 1, c.text, error)) << c.text;
        EXPECT_NE(error.find(c.says), std::string::npos) << c.text << " gave: " << error;
    }
    // Nothing half-built is left to start: no controller, no spot.
    EXPECT_EQ(engine::Object::FindObjectOfType<GameManagement>(), nullptr);
    EXPECT_EQ(engine::Object::FindObjectOfType<ParkOnay>(true), nullptr);
    EXPECT_EQ(engine::Object::FindObjectOfType<DataManager>(true), nullptr);
}

TEST_F(LevelFile, AuthoredLevelsAreRegisteredAsScenes) {
    LevelScene::Register();
    for (int n = 1; n <= 50; ++n)
        EXPECT_TRUE(engine::SceneManager::HasScene("Level" + std::to_string(n))) << n;
    // Checking one past the end pins the range at exactly 1 to 50.
    EXPECT_FALSE(engine::SceneManager::HasScene("Level51"));
}

}  // namespace
