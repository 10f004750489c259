// Bars: clamping and whole numbers, the change event (nested too), the fill and handle, and
// setting the value with a finger.

#include "UiTestSupport.h"

#include "engine/ui/Slider.h"

#include <cmath>

using namespace engine;
using namespace uitest;

namespace {

// Covers a slider from both sides: values set by code and values set by a finger. The first
// fixture calls the setters directly and reads the value, the events and the anchors of the fill
// and handle without running frames. SliderDragTest scripts a pointer and runs the loop, so that a
// press position is turned into a value along the track. Both routes end in the same clamping,
// rounding and change event, and a result equal to the current value raises nothing.
class SliderTest : public UiTest {
protected:
    // A 400 × 40 track at (100, 100) with a fill and a 40-wide handle, both in children.
    Slider& MakeSlider(Component& parent, const std::string& name = "gearSlider") {
        RectTransform& root = Box(parent, name, {100, 100}, {400, 40});
        root.gameObject().AddComponent<Image>();
        Slider& slider = *root.gameObject().AddComponent<Slider>();
        // The stretched areas match the track's size, so an anchor of 0.25 on the fill or handle
        // means a quarter of the track.
        RectTransform& fillArea = root.CreateChild("FillArea");
        fillArea.Stretch();
        RectTransform& fill = fillArea.CreateChild("Fill");
        fill.Stretch();
        fill.gameObject().AddComponent<Image>();
        RectTransform& handleArea = root.CreateChild("HandleArea");
        handleArea.Stretch();
        RectTransform& handle = handleArea.CreateChild("Handle");
        handle.sizeDelta = {40, 0};
        handle.gameObject().AddComponent<Image>();
        slider.fillRect = &fill;
        slider.handleRect = &handle;
        return slider;
    }
};

TEST_F(SliderTest, ValueStaysInRangeAndRoundsToWholeNumbers) {
    Canvas& canvas = MakeCanvas();
    Slider& s = MakeSlider(canvas);
    s.SetMaxValue(3.0f);
    struct Case {
        bool whole;
        float set, expected;
    };
    // The order of the rows matters. NaN must leave the value alone, so the 3 expected there is
    // the result of the 7 clamped one row earlier.
    const Case cases[] = {
        {false, 1.25f, 1.25f}, {false, -2.0f, 0.0f}, {false, 7.0f, 3.0f}, {false, NAN, 3.0f},  // NaN is ignored
        {true, 1.25f, 1.0f},   {true, 1.5f, 2.0f},   {true, 2.49f, 2.0f}, {true, 9.0f, 3.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "whole " << c.whole << ", set " << c.set);
        s.SetWholeNumbers(c.whole);
        s.SetValue(c.set);
        EXPECT_FLOAT_EQ(s.value(), c.expected);
    }
}

TEST_F(SliderTest, ChangesRaiseTheEventOnceAndRangeChangesMoveTheValue) {
    Canvas& canvas = MakeCanvas();
    Slider& s = MakeSlider(canvas, "sliderUi");
    std::vector<float> seen;
    s.onValueChanged.AddListener([&](float v) { seen.push_back(v); });
    // The value is 0 at this point and lies inside both new limits, so widening the range raises
    // no event.
    s.SetMinValue(-30.0f);
    s.SetMaxValue(30.0f);
    s.SetValue(20.0f);
    s.SetValue(20.0f);  // the same value: nothing
    s.SetMaxValue(10.0f);  // a narrower steering range pulls the value in
    // Moves the value without adding to seen, which is why −5 is missing from the list below.
    s.SetValueWithoutNotify(-5.0f);
    s.SetMinValue(-40.0f);  // a wider range leaves it where it is
    EXPECT_EQ(seen, (std::vector<float>{20.0f, 10.0f}));
    EXPECT_FLOAT_EQ(s.value(), -5.0f);
    // The range is now −40 to 10, so −5 lies 35 of 50 units along.
    EXPECT_FLOAT_EQ(s.normalizedValue(), 0.7f);
}

TEST_F(SliderTest, AHandlerThatMovesTheLeverAgainRaisesTheEventNested) {
    // The reverse gear: asked for R while rolling forward, the lever goes to N inside the handler.
    Canvas& canvas = MakeCanvas();
    Slider& lever = MakeSlider(canvas);
    lever.SetMaxValue(3.0f);
    lever.SetWholeNumbers(true);
    std::string log;
    lever.onValueChanged.AddListener([&](float v) {
        log += "(" + std::to_string(static_cast<int>(v));
        // The inner call raises its event before the outer handler has finished, so its brackets
        // land inside the outer pair. It passes 1, which fails this test and ends the recursion.
        if (v == 2.0f) lever.SetValue(1.0f);
        log += ")";
    });
    lever.SetValue(2.0f);
    EXPECT_EQ(log, "(2(1))");
    EXPECT_FLOAT_EQ(lever.value(), 1.0f);
}

TEST_F(SliderTest, FillAndHandleShowTheValueInEachDirection) {
    Canvas& canvas = MakeCanvas();
    Slider& s = MakeSlider(canvas);
    struct Case {
        Slider::Direction direction;
        glm::vec2 fillMin, fillMax, handleAnchor;
    };
    const Case cases[] = {
        {Slider::Direction::LeftToRight, {0, 0}, {0.25f, 1}, {0.25f, 0}},
        {Slider::Direction::RightToLeft, {0.75f, 0}, {1, 1}, {0.75f, 0}},
        {Slider::Direction::BottomToTop, {0, 0}, {1, 0.25f}, {0, 0.25f}},
        {Slider::Direction::TopToBottom, {0, 0.75f}, {1, 1}, {0, 0.75f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.direction));
        s.direction = c.direction;
        s.SetValue(0.25f);
        // Direction is a plain field and writing it redraws nothing by itself, so the anchors are
        // refreshed explicitly.
        s.UpdateVisuals();
        EXPECT_EQ(s.fillRect->anchorMin, c.fillMin);
        EXPECT_EQ(s.fillRect->anchorMax, c.fillMax);
        // Compares the handle on the axis it travels along: x for the two horizontal directions
        // and y for the others. The comparison relies on the horizontal ones coming first in the
        // enum.
        EXPECT_EQ(s.handleRect->anchorMin[c.direction <= Slider::Direction::RightToLeft ? 0 : 1],
                  c.handleAnchor[c.direction <= Slider::Direction::RightToLeft ? 0 : 1]);
        // Back to 0, so that setting 0.25 in the next case is a real change again.
        s.SetValue(0.0f);
    }
    s.direction = Slider::Direction::LeftToRight;
    s.SetValue(0.5f);
    // The track runs from x = 100 to 500, so half of it is at 300.
    EXPECT_NEAR(s.fillRect->screenBounds().max().x, 300.0f, 1e-3f) << "the fill reaches the middle of the track";
    EXPECT_NEAR(s.handleRect->screenCenter().x, 300.0f, 1e-3f);
}

class SliderDragTest : public UiLoopTest {};

TEST_F(SliderDragTest, PressSetsTheValueUnderTheFingerAndDragFollowsFromTheFirstPixel) {
    Canvas& canvas = MakeCanvas();
    RectTransform& root = Box(canvas, "gearSlider", {100, 100}, {400, 40});
    root.gameObject().AddComponent<Image>();
    Slider& lever = *root.gameObject().AddComponent<Slider>();
    lever.SetMaxValue(3.0f);
    lever.SetWholeNumbers(true);
    std::vector<float> seen;
    lever.onValueChanged.AddListener([&](float v) { seen.push_back(v); });
    Frames(1);

    script->PointerDown({400, 120}, 1);  // three quarters along: 2.25 → 2
    Frames(1);
    EXPECT_FLOAT_EQ(lever.value(), 2.0f);
    script->PointerMove({404, 120}, 1);  // 4 px, under the drag threshold, but a slider follows at once
    script->NextFrame();
    script->PointerMove({480, 120}, 1);  // 3.8 → 3
    script->NextFrame();
    script->PointerMove({9000, 120}, 1);  // far past the end
    script->NextFrame();
    script->PointerUp({9000, 120}, 1);
    Frames(4);
    // The move to 404 gives 0.76 × 3 = 2.28, which still rounds to 2, and 480 gives 0.95 × 3 =
    // 2.85, which rounds to 3. The far move clamps to the same 3, so four pointer positions raise
    // two events.
    EXPECT_EQ(seen, (std::vector<float>{2.0f, 3.0f}));

    lever.interactable = false;
    // At this spot a working lever would drop to 0, since 10 of 400 pixels comes to 0.075.
    script->Tap({110, 120}, 1);
    Frames(2);
    EXPECT_FLOAT_EQ(lever.value(), 3.0f) << "a lever that is not interactable does not move";
}

TEST_F(SliderDragTest, PressingTheHandleDoesNotMakeItJump) {
    Canvas& canvas = MakeCanvas();
    RectTransform& root = Box(canvas, "slider", {100, 100}, {400, 40});
    Slider& s = *root.gameObject().AddComponent<Slider>();
    RectTransform& handle = root.CreateChild("Handle");
    handle.sizeDelta = {40, 40};
    // The root has no graphic here, so the handle is what catches the press.
    handle.gameObject().AddComponent<Image>();
    s.handleRect = &handle;
    s.SetValue(0.5f);  // handle centred at x = 300
    Frames(1);
    // Taking the finger's position directly would give 210 / 400 = 0.525. The grip offset of 10
    // has to be kept for the whole drag, so that 350 later means (350 − 10 − 100) / 400 = 0.6.
    script->PointerDown({310, 120}, 1);  // on the handle, 10 right of its centre
    Frames(1);
    EXPECT_FLOAT_EQ(s.value(), 0.5f);
    script->PointerMove({350, 120}, 1);
    Frames(1);
    EXPECT_NEAR(s.value(), 0.6f, 1e-4f) << "moved by the finger's 40 px of a 400 px track";
}

}  // namespace
