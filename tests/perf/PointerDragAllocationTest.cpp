// Steering is a finger dragging a control for the whole of a drive, so every frame of it finds
// the widget under the finger and sends the drag. The fault to catch is a drag frame that
// allocates: a list of the widgets under the point, of an object's handlers, of its graphics.

#include <gtest/gtest.h>

#include "tests/engine/ui/UiTestSupport.h"
#include "tests/perf/AllocationCounter.h"

#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"

using namespace engine;

namespace {

class PointerDragAllocationTest : public uitest::UiTest {};

TEST_F(PointerDragAllocationTest, DraggingASliderAllocatesNothing) {
    Canvas& canvas = MakeCanvas();
    Panel(canvas, "background", {0, 0}, {1920, 1080});
    RectTransform& track = Box(canvas, "steering", {100, 100}, {400, 40});
    track.gameObject().AddComponent<Image>();
    Slider& slider = *track.gameObject().AddComponent<Slider>();
    RectTransform& handle = track.CreateChild("Handle");
    handle.sizeDelta = {40, 0};
    handle.gameObject().AddComponent<Image>();
    slider.handleRect = &handle;
    int changes = 0;
    slider.onValueChanged.AddListener([&](float) { ++changes; });
    EventSystem& events = Runtime::EmplaceSystem<EventSystem>();

    // The press and the first moves may set up what the finger keeps (its pointer record).
    events.PointerDown(1, {120, 120});
    events.PointerMove(1, {160, 120});
    events.PointerMove(1, {200, 120});
    const int before = changes;

    perftest::AllocationCounter::Start();
    for (int x = 210; x < 480; x += 10) events.PointerMove(1, {static_cast<float>(x), 120.0f});
    const long made = perftest::AllocationCounter::Stop();

    EXPECT_GT(changes, before) << "the drag did not reach the slider";
    EXPECT_GT(slider.normalizedValue(), 0.8f);
    EXPECT_EQ(made, 0) << "allocations in 27 drag frames";
    events.PointerUp(1, {470, 120});
}

}  // namespace
