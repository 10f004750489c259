// The steering slider on the vehicle, and the controls as the level builds and switches them.

#include "SteeringTestContext.h"

#include "game/data/Keys.h"
#include "game/data/Prefs.h"
#include "game/vehicle/SliderWheel.h"

#include "engine/core/Rect.h"
#include "engine/core/Transform.h"

#include <stdexcept>
#include <string>
#include <utility>

namespace {

// Starts each test with a SliderWheel on the car, the slider shown and one frame already run. The
// drive model is switched off, so it cannot change the angleinput that the steering leaves.
class SteeringSliderTest : public SteeringTestContext {
protected:
    void SetUp() override {
        SteeringTestContext::SetUp();
        BuildLevel();
        // The slider has to be assigned before Show(2), which switches the control and at once
        // runs a frame.
        steering = drive->gameObject().AddComponent<SliderWheel>();
        steering->sliderUi = level->sliderUi;
        Show(2);
    }
    SliderWheel* steering = nullptr;
};

TEST_F(SteeringSliderTest, TheSliderValueIsTheSteeringTargetWithinTheVehiclesRange) {
    struct Case {
        float value;   // set on the slider
        float target;  // degrees, angleinput after a frame
    };
    const Case cases[] = {
        {-40.0f, -40.0f}, {-12.5f, -12.5f}, {0.0f, 0.0f}, {25.0f, 25.0f}, {40.0f, 40.0f},
        {90.0f, 40.0f},  // past the end: the bar stops at the vehicle's lock
        {-90.0f, -40.0f},
    };
    // The cases share one level, so each starts from the one before: 90 follows 40 and must leave
    // the target there, then -90 has to swing it the whole way to -40.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        level->sliderUi->SetValue(c.value);
        Frame();
        EXPECT_FLOAT_EQ(drive->angleinput, c.target);
        EXPECT_FLOAT_EQ(level->sliderUi->minValue(), -kMaxAngle);
        EXPECT_FLOAT_EQ(level->sliderUi->maxValue(), kMaxAngle);
    }
}

TEST_F(SteeringSliderTest, AFingerAtTheBarsEndsSteersFullLock) {
    const engine::Rect bar = level->sliderUi->GetComponent<engine::RectTransform>()->screenBounds();
    const float y = bar.center().y;
    Frame();  // the vehicle's range is on the bar
    // The finger lands 2 px inside the bar's end, yet exactly 40 is expected, so the slider's
    // travel must finish short of the bar's edge.
    Down({bar.max().x - 2.0f, y});
    EXPECT_FLOAT_EQ(drive->angleinput, kMaxAngle);
    Move({bar.min().x + 2.0f, y});
    EXPECT_FLOAT_EQ(drive->angleinput, -kMaxAngle);
    // No spring back: the slider stays where the finger left it.
    Up({bar.min().x + 2.0f, y});
    Frame();
    EXPECT_FLOAT_EQ(drive->angleinput, -kMaxAngle);
}

TEST_F(SteeringSliderTest, AnUpgradedSteerRangeWidensTheBar) {
    level->sliderUi->SetValue(40.0f);
    Frame();
    drive->maxAngle = 55.0f;
    // The new range needs this frame to reach the bar; a 55 set any earlier could still stop at
    // the old end, 40.
    Frame();
    level->sliderUi->SetValue(55.0f);
    Frame();
    EXPECT_FLOAT_EQ(drive->angleinput, 55.0f);
}

TEST_F(SteeringSliderTest, ALetGoSliderHoldsTargetAndBarAtZero) {
    level->sliderUi->SetValue(30.0f);
    Frame();
    // The slider already steers at 30 here, so the zeros below come from letting go and not from
    // the starting state.
    steering->basildi = false;
    Frame();
    EXPECT_EQ(drive->angleinput, 0.0f);
    EXPECT_EQ(level->sliderUi->value(), 0.0f);
}

TEST_F(SteeringSliderTest, AHiddenSliderLeavesTheOtherControlsTargetAlone) {
    level->sliderUi->SetValue(0.0f);
    Show(1);
    // Set after Show(1), which runs a frame of its own. The slider stands at 0, so if it still
    // steered while hidden it would turn this 12 into 0.
    drive->angleinput = 12.0f;  // the wheel's, say
    Frame();
    EXPECT_EQ(drive->angleinput, 12.0f);
}

class SteeringControlsTest : public SteeringTestContext {
protected:
    void SetUp() override {
        SteeringTestContext::SetUp();
        BuildLevel();
    }
    // Gives the screen rectangle of a named child, also while its control is hidden. A missing
    // child throws with its name, so the test fails there and not on a null pointer.
    engine::Rect Bounds(int control, const char* child) {
        const engine::Transform* found = level->controllerList.at(static_cast<std::size_t>(control))->transform().Find(child);
        if (!found) throw std::runtime_error(std::string("no ") + child);
        return found->GetComponent<engine::RectTransform>()->screenBounds();
    }
};

TEST_F(SteeringControlsTest, TheWheelAndTheSliderAreControlsOneAndTwo) {
    ASSERT_EQ(level->controllerList.size(), 3u);
    EXPECT_EQ(level->controllerList[1]->name, "controllerList1");
    EXPECT_EQ(level->controllerList[2]->name, "controllerList2");
    ASSERT_TRUE(level->sliderUi);
    EXPECT_EQ(&level->sliderUi->transform().parent()->gameObject(), level->controllerList[2].get());
    // Built hidden, so nothing flashes before the level start shows the stored choice.
    EXPECT_FALSE(level->controllerList[1]->activeSelf());
    EXPECT_FALSE(level->controllerList[2]->activeSelf());
}

TEST_F(SteeringControlsTest, OnlyTheChosenControlIsShownAndStored) {
    // Ending on 0 checks that both built controls go away again, not just that they swap with each
    // other.
    for (int chosen : {1, 2, 0}) {
        SCOPED_TRACE(chosen);
        Show(chosen);
        for (int i = 0; i < 3; ++i) EXPECT_EQ(level->controllerList[static_cast<std::size_t>(i)]->activeSelf(), i == chosen);
        EXPECT_EQ(Prefs::Get(Keys::ControllerIndex), chosen);
    }
}

TEST_F(SteeringControlsTest, BothControlsSitOnScreenUnderTheLeftThumb) {
    const engine::Rect screen = engine::UiScreen::rect();
    for (const auto& [control, name] : {std::pair{1, "steeringWheel"}, std::pair{2, "sliderUi"}}) {
        SCOPED_TRACE(name);
        const engine::Rect r = Bounds(control, name);
        EXPECT_GE(r.min().x, screen.min().x);
        EXPECT_GE(r.min().y, screen.min().y);
        // On the 1920×1080 screen the right edge may reach 768 and the top 540.
        EXPECT_LE(r.max().x, screen.size().x * 0.4f);  // left of the pedals and the lever
        EXPECT_LE(r.max().y, screen.size().y * 0.5f);
        EXPECT_GE(r.size().y, 120.0f);  // a thumb's width at phone size
    }
}

}  // namespace
