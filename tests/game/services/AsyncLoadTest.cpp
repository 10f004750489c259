/*
 * Drives AsyncLoad through the real LoadingScene to pin down when the target scene takes over and
 * what happens when no such scene is registered. OpenLoading stores the target's name, opens the
 * loading scene and steps one frame; the tests then advance by fixed frames with Run and read the
 * active scene. The target travels in the static AsyncLoad::levelName, so it is set before the
 * loading scene opens and put back in TearDown.
 */
#include "content/LoadingScene.h"
#include "game/services/AsyncLoad.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Slider.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// The real loading scene in the real runtime, with one small scene to go to.
class LoadingSceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Runtime::Reset();
        engine::Log::SetEcho(false);
        engine::Log::Clear();
        engine::SceneManager::RegisterScene(LoadingScene::kName, LoadingScene::Build);
        engine::SceneManager::RegisterScene("Target", [](engine::Scene& s) {
            engine::GameObject::Create("TargetMarker", &s);
        });
    }
    void TearDown() override {
        AsyncLoad::levelName = "MainMenu";
        engine::Runtime::Reset();
    }
    // Opens "Loading" and runs until it is the active scene.
    void OpenLoading(const std::string& target) {
        AsyncLoad::levelName = target;
        ASSERT_TRUE(engine::SceneManager::LoadScene(LoadingScene::kName));
        engine::Runtime::RunFrame(kFrame);
        ASSERT_EQ(Active(), "Loading");
    }
    static void Run(int frames) {
        for (int i = 0; i < frames; ++i) engine::Runtime::RunFrame(kFrame);
    }
    static std::string Active() { return engine::SceneManager::GetActiveScene()->name(); }
};

TEST_F(LoadingSceneTest, TheBarFillsForAboutTwoSecondsThenTheTargetReplacesTheLoadingScene) {
    OpenLoading("Target");
    Run(60);
    auto* load = engine::Object::FindObjectOfType<AsyncLoad>();
    ASSERT_NE(load, nullptr);
    ASSERT_TRUE(load->progressSlider);
    // One second of v += (1 − v) × 2/60 from 0.
    const float expected = 1.0f - std::pow(1.0f - 2.0f * kFrame, 60.0f);
    // The expected value is 1 − (58/60)^60, about 0.869. The bar gains roughly 0.0044 a frame
    // there, so 0.03 forgives a few frames of start-up.
    EXPECT_NEAR(load->progressSlider->value(), expected, 0.03f);
    EXPECT_EQ(Active(), "Loading");
    Run(50);  // 110 frames: still short of 0.98
    EXPECT_EQ(Active(), "Loading");
    // The gap (58/60)^n drops below 0.02 near n = 116: 110 frames give 0.976 and 120 give 0.983,
    // so the switch falls within these ten.
    Run(10);
    EXPECT_EQ(Active(), "Target");
    EXPECT_EQ(engine::SceneManager::sceneCount(), 1);
    EXPECT_EQ(engine::SceneManager::GetSceneByName("Loading"), nullptr);
    EXPECT_NE(engine::GameObject::Find("TargetMarker"), nullptr);
}

TEST_F(LoadingSceneTest, AnUnknownTargetIsLoggedOnceAndTheLoadingSceneStays) {
    OpenLoading("NoSuchScene");
    // Well past the 120 frames a known target needs, so a load retried on every frame would show
    // as extra mentions.
    Run(200);
    EXPECT_EQ(Active(), "Loading");
    EXPECT_TRUE(engine::Log::Contains("NoSuchScene"));
    int mentions = 0;
    for (const std::string& line : engine::Log::Lines())
        if (line.find("NoSuchScene") != std::string::npos) ++mentions;
    EXPECT_EQ(mentions, 1);
    auto* load = engine::Object::FindObjectOfType<AsyncLoad>();
    ASSERT_NE(load, nullptr);
    EXPECT_TRUE(load->failed());
}

}  // namespace
