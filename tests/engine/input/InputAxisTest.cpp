// The keyboard axes: raw direction and the smoothing a driving game feels through.

#include "engine/input/InputAxis.h"
#include "engine/input/InputState.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

// One frame moves a 3 units/s axis by 3 * 0.1 = 0.3, the step behind the expected values below.
constexpr float kFrame = 0.1f;  // s; long frames keep the arithmetic readable

InputAxis Horizontal() { return InputAxis({"Horizontal", KeyCode::RightArrow, KeyCode::LeftArrow}); }

TEST(InputAxis, RampsUpAtSensitivityAndFallsBackAtGravity) {
    InputAxis axis = Horizontal();  // sensitivity and gravity 3 units/s
    axis.Advance(true, false, kFrame);
    EXPECT_FLOAT_EQ(axis.value(), 0.3f);
    EXPECT_FLOAT_EQ(axis.raw(), 1.0f);
    // Climbs 0.3, 0.6, 0.9 and would then reach 1.2, so the later frames all push against the cap
    // at 1.
    for (int i = 0; i < 10; ++i) axis.Advance(true, false, kFrame);
    EXPECT_FLOAT_EQ(axis.value(), 1.0f) << "never past full deflection";

    // The raw value drops to 0 at once, while the smoothed one only gives up one gravity step: 1 -
    // 0.3 = 0.7.
    axis.Advance(false, false, kFrame);
    EXPECT_FLOAT_EQ(axis.value(), 0.7f);
    EXPECT_FLOAT_EQ(axis.raw(), 0.0f);
    // Falls 0.7, 0.4, 0.1; the next full step would land on -0.2 and has to stop at 0 instead.
    for (int i = 0; i < 10; ++i) axis.Advance(false, false, kFrame);
    EXPECT_FLOAT_EQ(axis.value(), 0.0f) << "comes to rest, no overshoot";
}

TEST(InputAxis, ReversingSnapsToZeroBeforeRampingTheOtherWay) {
    InputAxis axis = Horizontal();
    for (int i = 0; i < 10; ++i) axis.Advance(true, false, kFrame);
    // The snap and the first step the other way happen in the same Advance: 1 becomes 0, then 0 -
    // 0.3 = -0.3.
    axis.Advance(false, true, kFrame);
    EXPECT_FLOAT_EQ(axis.value(), -0.3f) << "from +1 straight through 0";

    // Same keys and rates with only snap turned off, so the reversal has to travel back from 1: 1
    // - 0.3 = 0.7.
    InputAxis::Settings noSnap = Horizontal().settings();
    noSnap.snap = false;
    InputAxis slow(noSnap);
    for (int i = 0; i < 10; ++i) slow.Advance(true, false, kFrame);
    slow.Advance(false, true, kFrame);
    EXPECT_FLOAT_EQ(slow.value(), 0.7f);
}

TEST(InputAxis, BothKeysHeldCancelOut) {
    InputAxis axis = Horizontal();
    axis.Advance(true, true, kFrame);
    EXPECT_FLOAT_EQ(axis.raw(), 0.0f);
    EXPECT_FLOAT_EQ(axis.value(), 0.0f);
}

TEST(InputAxis, StateDrivesHorizontalAndVerticalFromArrowsAndWasd) {
    struct Case {
        KeyCode key;
        const char* axis;
        float raw;
    };
    const Case cases[] = {
        {KeyCode::RightArrow, "Horizontal", 1.0f}, {KeyCode::D, "Horizontal", 1.0f},
        {KeyCode::LeftArrow, "Horizontal", -1.0f}, {KeyCode::A, "Horizontal", -1.0f},
        {KeyCode::UpArrow, "Vertical", 1.0f},      {KeyCode::W, "Vertical", 1.0f},
        {KeyCode::DownArrow, "Vertical", -1.0f},   {KeyCode::S, "Vertical", -1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(KeyCodeName(c.key));
        // A fresh state per case, so no key or ramp from the previous case adds to this one.
        InputState state;
        state.BeginFrame({InputEvent::Key(InputEvent::Kind::KeyDown, c.key)}, kFrame);
        EXPECT_EQ(state.GetAxisRaw(c.axis), c.raw);
        EXPECT_FLOAT_EQ(*state.GetAxis(c.axis), 0.3f * c.raw);
        // Comparing through string_view compares the text; == on two const char* would compare
        // addresses.
        const char* other = std::string_view(c.axis) == "Horizontal" ? "Vertical" : "Horizontal";
        EXPECT_EQ(state.GetAxisRaw(other), 0.0f);
    }
}

TEST(InputAxis, MouseAxesAreThisFramesMovementAndUnknownNamesAreNothing) {
    InputState state;
    // The first move only gives the pointer a position. The second differs from it by (30, -20),
    // which the axes report as a tenth: 3 and -2.
    state.BeginFrame({InputEvent::Pointer(InputEvent::Kind::PointerMove, 0, {100, 100})}, kFrame);
    state.BeginFrame({InputEvent::Pointer(InputEvent::Kind::PointerMove, 0, {130, 80})}, kFrame);
    EXPECT_FLOAT_EQ(*state.GetAxis("Mouse X"), 3.0f);
    EXPECT_FLOAT_EQ(*state.GetAxis("Mouse Y"), -2.0f);
    state.BeginFrame({}, kFrame);
    EXPECT_FLOAT_EQ(*state.GetAxis("Mouse X"), 0.0f);
    EXPECT_FALSE(state.GetAxis("Steering").has_value());
}

}  // namespace
