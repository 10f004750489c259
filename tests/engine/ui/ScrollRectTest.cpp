// A scrolling list: dragging and the wheel move the content, which stays inside its limits.

#include "UiTestSupport.h"

#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollRect.h"

using namespace engine;
using namespace uitest;

namespace {

class ScrollRectTest : public UiLoopTest {
protected:
    void SetUp() override {
        UiLoopTest::SetUp();
        // A 400 × 300 viewport at (100, 100) over a 400 × 1000 column of level buttons.
        Canvas& canvas = MakeCanvas();
        RectTransform& viewport = Box(canvas, "levelList", {100, 100}, {400, 300});
        viewport.gameObject().AddComponent<Image>();
        viewport.gameObject().AddComponent<RectMask>();
        scroll = viewport.gameObject().AddComponent<ScrollRect>();
        scroll->horizontal = false;
        content = &viewport.CreateChild("Content");
        content->anchorMin = {0, 1};
        content->anchorMax = {1, 1};
        content->pivot = {0.5f, 1};
        content->sizeDelta = {0, 1000};
        scroll->content = content;
        first = &MakeButton(*content, "levelButtons0", {0, 900}, {400, 100});
        first->onClick.AddListener([this] { ++clicks; });
        Frames(1);
    }
    void DragFinger(glm::vec2 from, glm::vec2 to) {
        script->PointerDown(from, 1);
        script->NextFrame();
        for (int i = 1; i <= 4; ++i) {
            script->PointerMove(from + (to - from) * (static_cast<float>(i) / 4.0f), 1);
            script->NextFrame();
        }
        script->PointerUp(to, 1);
        Frames(7);
    }

    ScrollRect* scroll = nullptr;
    RectTransform* content = nullptr;
    Button* first = nullptr;
    int clicks = 0;
};

TEST_F(ScrollRectTest, DragStartingOnAButtonScrollsAndDoesNotClick) {
    DragFinger({300, 350}, {300, 550});  // up by 200
    EXPECT_FLOAT_EQ(content->anchoredPosition.y, 200.0f);
    EXPECT_EQ(clicks, 0);
    script->Tap({300, 300}, 1);
    Frames(2);
    EXPECT_EQ(clicks, 0) << "the first row has moved up, out of the viewport";
}

TEST_F(ScrollRectTest, ContentIsHeldInsideItsLimits) {
    DragFinger({300, 350}, {300, 150});  // pulling down past the top
    EXPECT_FLOAT_EQ(content->anchoredPosition.y, 0.0f);
    DragFinger({300, 150}, {300, 2000});  // far past the bottom: 1000 − 300 at most
    EXPECT_FLOAT_EQ(content->anchoredPosition.y, 700.0f);
    EXPECT_FLOAT_EQ(content->anchoredPosition.x, 0.0f) << "horizontal scrolling is off";
    script->Scroll({0, 1});  // wheel away from the player: back towards the top
    script->PointerMove({300, 250}, 0);
    Frames(1);
    EXPECT_FLOAT_EQ(content->anchoredPosition.y, 700.0f - scroll->scrollSensitivity);

    content->sizeDelta = {0, 200};  // shorter than the viewport: rests at the top
    scroll->Clamp();
    EXPECT_FLOAT_EQ(content->anchoredPosition.y, 0.0f);
}

}  // namespace
