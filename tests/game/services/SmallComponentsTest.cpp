/*
 * Tests four small components by stepping the runtime with fixed frame times and reading their
 * public state. Each test builds its own objects, runs a chosen stretch of time and compares the
 * result, allowing a small tolerance where the exact frame of a change does not matter. Time scale
 * is global, so the fixture restores it before and after each test.
 */
#include "game/services/CloseAnimator.h"
#include "game/services/DoubleEarnButtonSlider.h"
#include "game/services/FPSDisplay.h"
#include "game/services/tisiri.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include <string>
#include <vector>

namespace {

constexpr float kFrame = 1.0f / 60.0f;

class SmallComponents : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Runtime::Reset();
        engine::Log::SetEcho(false);
        engine::Time::timeScale = 1.0f;
    }
    void TearDown() override {
        engine::Time::timeScale = 1.0f;
        engine::Runtime::Reset();
    }
    // Turns seconds into the nearest whole number of frames. Without the added half, 2.9 s at 60
    // frames a second could come out just under 174 and be cut to 173.
    static void Run(float seconds, float frame = kFrame) {
        for (int i = 0, n = static_cast<int>(seconds / frame + 0.5f); i < n; ++i) engine::Runtime::RunFrame(frame);
    }
};

// The offer of the finish screen: shown, it counts 5 s down on its bar and hides itself.
TEST_F(SmallComponents, TheDoubleEarnOfferDrainsItsBarAndHidesAfterFiveSeconds) {
    engine::GameObject* offer = engine::GameObject::Create("doubleCoinButton");
    // The offer is hidden before the component is added, so the second that follows shows that a
    // hidden offer does not count down.
    offer->SetActive(false);
    auto* countdown = offer->AddComponent<DoubleEarnButtonSlider>();
    auto* bar = engine::RectTransform::Of(*offer).CreateChild("timeSlider").gameObject().AddComponent<engine::Slider>();
    countdown->timeSlider = engine::Ref<engine::Slider>(bar);
    Run(1.0f);
    EXPECT_FALSE(countdown->isEnabled);
    EXPECT_FLOAT_EQ(countdown->maxTime, 5.0f) << "hidden, the offer keeps its time";

    offer->SetActive(true);
    EXPECT_TRUE(countdown->isEnabled);
    EXPECT_FLOAT_EQ(bar->maxValue(), 5.0f);
    Run(2.0f);
    // Two of five seconds have gone, so about 3 should remain; two frames of slack cover which
    // frame the count begins on.
    EXPECT_NEAR(bar->value(), 3.0f, 2.0f * kFrame);
    EXPECT_TRUE(offer->activeSelf());
    // A paused game does not drain it.
    engine::Time::timeScale = 0.0f;
    Run(3.0f);
    EXPECT_TRUE(offer->activeSelf());
    engine::Time::timeScale = 1.0f;
    // Shown and unpaused time is now 2.0 + 2.9 = 4.9 s, just short of the limit; the next 0.2 s
    // takes it to 5.1. Had the 3 s pause counted, the offer would already be gone.
    Run(2.9f);
    EXPECT_TRUE(offer->activeSelf());
    Run(0.2f);
    EXPECT_FALSE(offer->activeSelf());
    EXPECT_FALSE(countdown->isEnabled);

    // Shown again after running out: nothing left, gone with the next frame.
    offer->SetActive(true);
    Run(kFrame);
    EXPECT_FALSE(offer->activeSelf());
}

TEST_F(SmallComponents, TheFrameRateReadoutConvergesOnTheTrueRate) {
    engine::GameObject* object = engine::GameObject::Create("FPSDisplay");
    auto* text = object->AddComponent<engine::Text>();
    auto* readout = object->AddComponent<FPSDisplay>();
    Run(0.05f, 1.0f / 30.0f);
    // One readout at start: a tenth of the way from 0 to 1/30 s.
    EXPECT_NEAR(readout->deltaTime, 0.1f / 30.0f, 1e-5f);
    // Each readout closes a tenth of the gap, so after 100 about 0.00003 of it is left, far too
    // little to show in a text with one decimal.
    Run(30.0f, 1.0f / 30.0f);  // 100 readouts
    EXPECT_EQ(text->text, "33.3 ms (30 fps)");
    // After a change the readout follows within a few dozen updates (0.9^n of the gap left).
    Run(3.0f, 1.0f / 60.0f);
    // Thirty seconds gave 100 readouts, so 3 s gives about ten, leaving 0.9^10, roughly 0.35 of
    // the gap. That lies between the two bounds: still above the new frame time, but less than
    // half the gap away.
    const float left = readout->deltaTime - 1.0f / 60.0f;
    EXPECT_GT(left, 0.0f);
    EXPECT_LT(left, (1.0f / 30.0f - 1.0f / 60.0f) * 0.5f);
    Run(30.0f, 1.0f / 60.0f);
    EXPECT_EQ(text->text, "16.7 ms (60 fps)");
}

TEST_F(SmallComponents, TheFrameRateFormatRoundsAndSurvivesNoFrameTime) {
    struct Case {
        float seconds;
        const char* text;
    };
    // The rate is rounded, not cut: 1 / 0.0166667 is slightly under 60 and must read 60. A frame
    // time of zero must give 0 fps and not the result of a division by zero.
    for (const Case& c : {Case{0.0166667f, "16.7 ms (60 fps)"}, Case{0.1f, "100.0 ms (10 fps)"},
                          Case{0.00625f, "6.3 ms (160 fps)"}, Case{0.0f, "0.0 ms (0 fps)"}})
        EXPECT_EQ(FPSDisplay::Format(c.seconds), c.text) << c.seconds;
}

TEST_F(SmallComponents, TheFlashFlipsItsScaleEveryTenthOfASecond) {
    engine::GameObject* glint = engine::GameObject::Create("tisiri");
    glint->AddComponent<tisiri>();
    std::vector<glm::vec2> seen;
    for (int i = 0; i < 90; ++i) {
        engine::Runtime::RunFrame(kFrame);
        const glm::vec2 s(glint->transform().localScale());
        // Only changes are recorded, so the list shows the order of positions however many frames
        // each one lasts.
        if (seen.empty() || seen.back() != s) seen.push_back(s);
    }
    // 1.5 s: at rest (which is the first position), then the four positions round and again.
    const std::vector<glm::vec2> expected{{1, 1}, {-1, 1}, {1, -1}, {-1, -1}, {1, 1}, {-1, 1}, {1, -1}, {-1, -1},
                                          {1, 1}, {-1, 1}};
    // At least ten positions are needed and only the first ten are compared, so the exact number
    // of flips in 90 frames may vary.
    ASSERT_GE(seen.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(seen[i], expected[i]) << i;
    EXPECT_EQ(glint->transform().localScale().z, 1.0f);
}

// A stand-in clip: moves its object a little every frame while enabled.
class Slide : public engine::Behaviour {
public:
    // Each update adds exactly 1 to x, so the position counts the updates that have run.
    void Update() override { transform().SetLocalPosition(transform().localPosition() + glm::vec3(1, 0, 0)); }
};

TEST_F(SmallComponents, CloseAnimatorFreezesTheAnimationWhereItStands) {
    engine::GameObject* object = engine::GameObject::Create("popup");
    object->AddComponent<Slide>();
    auto* close = object->AddComponent<CloseAnimator>();
    Run(10 * kFrame);
    // The component has its animation only once frames have run, so this is checked before the
    // call that uses it.
    ASSERT_TRUE(close->anim);
    close->CloseCurrentAnimation();
    const float at = object->transform().localPosition().x;
    // Ten frames should give about 10; the loose bound only proves that the object was moving
    // before it was stopped.
    EXPECT_GT(at, 5.0f);
    Run(10 * kFrame);
    // Exact equality is right here, since a single further update would add a whole unit.
    EXPECT_EQ(object->transform().localPosition().x, at);

    // With nothing to stop, the call must log and return instead of using an empty reference.
    engine::GameObject* bare = engine::GameObject::Create("bare");
    auto* lone = bare->AddComponent<CloseAnimator>();
    Run(kFrame);
    lone->CloseCurrentAnimation();
    EXPECT_TRUE(engine::Log::Contains("no animation to stop"));
}

}  // namespace
