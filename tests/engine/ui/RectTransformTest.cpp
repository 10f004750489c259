// Layout: anchors, pivot, offsets, the parent chain and the canvas scale.

#include "UiTestSupport.h"

#include "engine/ui/Affine2D.h"

using namespace engine;
using namespace uitest;

namespace {

// Checks where rectangles end up, from a single placement inside a given parent up to whole chains
// under a scaled canvas. PlaceIn is tested on its own with a parent rectangle passed in, while the
// later tests build a canvas, set UiScreen::size and read screen bounds, corners or local points.
// These tests run no frames, so positions and scale must be right as soon as a field has been
// written. The y axis points up, and a rectangle's min is its lower-left corner.
class RectTransformTest : public UiTest {};

// Compares with a small tolerance, since anchor fractions and scales leave rounding errors in the
// floats.
void ExpectRect(const Rect& actual, glm::vec2 min, glm::vec2 size) {
    EXPECT_NEAR(actual.x, min.x, 1e-3f);
    EXPECT_NEAR(actual.y, min.y, 1e-3f);
    EXPECT_NEAR(actual.width, size.x, 1e-3f);
    EXPECT_NEAR(actual.height, size.y, 1e-3f);
}

TEST_F(RectTransformTest, AnchorsPivotAndOffsetsPlaceTheRectangleInItsParent) {
    // The parent is 400 × 200 with its lower-left corner at the origin of its space.
    const Rect parent{{0, 0}, {400, 200}};
    struct Case {
        const char* label;
        glm::vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
        glm::vec2 expectedMin, expectedSize;  // in the parent's space
    };
    // Size is the anchor span times the parent's size, plus sizeDelta. With a 10 inset, the width
    // is 400 − 20 = 380. For the top-right pin, the anchor lies at (400, 200), the offset takes
    // the pivot to (395, 195), and a 60 × 30 box hanging from its own top-right corner starts at
    // (335, 165).
    const Case cases[] = {
        {"centred box", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {150, 75}, {100, 50}},
        {"centred box moved", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {10, -20}, {100, 50}, {160, 55}, {100, 50}},
        {"pinned to the top-right by its own top-right", {1, 1}, {1, 1}, {1, 1}, {-5, -5}, {60, 30}, {335, 165}, {60, 30}},
        {"pivot at lower-left on the centre anchor", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {100, 50}, {200, 100}, {100, 50}},
        {"full stretch", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {0, 0}, {400, 200}},
        {"stretch with 10 inset on every side", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -20}, {10, 10}, {380, 180}},
        {"bottom bar: stretched across, 40 high", {0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, 40}, {0, 0}, {400, 40}},
        {"left half", {0, 0}, {0.5f, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {0, 0}, {200, 200}},
    };
    GameObject* holder = GameObject::Create("holder");
    auto& rt = RectTransform::Of(*holder);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        rt.anchorMin = c.anchorMin;
        rt.anchorMax = c.anchorMax;
        rt.pivot = c.pivot;
        rt.anchoredPosition = c.anchoredPosition;
        rt.sizeDelta = c.sizeDelta;
        const RectTransform::Frame f = rt.PlaceIn(parent);
        // The frame's rectangle is in local units around the pivot, so its corner has to go
        // through the matrix before it can be compared in the parent's space.
        const glm::vec2 lo = Affine2D::Apply(f.toParentOrScreen, f.rect.min());
        ExpectRect({lo, f.rect.size()}, c.expectedMin, c.expectedSize);
        // A 100 wide box with its pivot at 0.5 starts at local x = −50, and with its pivot at 0 it
        // starts at 0.
        EXPECT_NEAR(f.rect.x, -c.pivot.x * c.expectedSize.x, 1e-3f) << "the pivot is the local origin";
    }
}

TEST_F(RectTransformTest, OffsetsMoveOneCornerAndKeepTheOther) {
    GameObject* holder = GameObject::Create("holder");
    auto& rt = RectTransform::Of(*holder);
    rt.Stretch();
    // With the pivot off centre, a change of size alone would shift both edges by unequal amounts:
    // 40 less width moves the left edge by 10 and the right by 30. The setter must correct the
    // position too, or the opposite corner would drift.
    rt.pivot = {0.25f, 0.75f};
    rt.SetOffsetMin({40, 0});  // a safe-area inset on the left
    EXPECT_EQ(rt.offsetMin(), glm::vec2(40, 0));
    EXPECT_EQ(rt.offsetMax(), glm::vec2(0, 0));
    rt.SetOffsetMax({-10, -20});
    EXPECT_EQ(rt.offsetMin(), glm::vec2(40, 0));
    EXPECT_EQ(rt.offsetMax(), glm::vec2(-10, -20));
    // What remains is 400 − 40 − 10 = 350 wide and 200 − 20 = 180 high.
    const RectTransform::Frame f = rt.PlaceIn({{0, 0}, {400, 200}});
    ExpectRect({Affine2D::Apply(f.toParentOrScreen, f.rect.min()), f.rect.size()}, {40, 0}, {350, 180});
}

TEST_F(RectTransformTest, CanvasScaleFollowsTheScreenFromTheReferenceResolution) {
    struct Case {
        const char* label;
        glm::vec2 screen;
        float match;
        float expectedScale;
    };
    // For 1024 × 768 the width ratio is 0.533 and the height ratio 0.711. Halfway in log space is
    // their geometric mean, about 0.616, not the plain average of 0.622.
    const Case cases[] = {
        {"reference screen", {1920, 1080}, 0.5f, 1.0f},
        {"16:9 at 1280 × 720", {1280, 720}, 0.5f, 2.0f / 3.0f},
        {"16:9 at 3840 × 2160", {3840, 2160}, 0.0f, 2.0f},
        {"4:3 following the width", {1024, 768}, 0.0f, 1024.0f / 1920.0f},
        {"4:3 following the height", {1024, 768}, 1.0f, 768.0f / 1080.0f},
        {"4:3 halfway, in log space", {1024, 768}, 0.5f, std::sqrt(1024.0f / 1920.0f * 768.0f / 1080.0f)},
    };
    Canvas& canvas = MakeCanvas();
    auto* scaler = canvas.GetComponent<CanvasScaler>();
    RectTransform& box = Box(canvas, "box", {0, 0}, {1920, 1080});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        UiScreen::size = c.screen;
        scaler->matchWidthOrHeight = c.match;
        EXPECT_NEAR(canvas.scaleFactor(), c.expectedScale, 1e-4f);
        // The canvas's own rectangle is in scaled units and centred on its origin. At 1024 × 768
        // following the width, it is 1920 × 1440 with its lower-left corner at (−960, −720).
        ExpectRect(canvas.GetComponent<RectTransform>()->rect(), -c.screen / c.expectedScale * 0.5f,
                   c.screen / c.expectedScale);
        // A reference-sized box from the canvas's corner covers the screen exactly in the
        // direction followed.
        const Rect onScreen = box.screenBounds();
        EXPECT_NEAR(onScreen.x, 0.0f, 1e-2f);
        EXPECT_NEAR(onScreen.width, 1920.0f * c.expectedScale, 1e-2f);
        EXPECT_NEAR(onScreen.height, 1080.0f * c.expectedScale, 1e-2f);
    }
}

TEST_F(RectTransformTest, ExpandNeverCropsTheReferenceLayoutAndShrinkNeverLeavesAMargin) {
    Canvas& canvas = MakeCanvas();
    auto* scaler = canvas.GetComponent<CanvasScaler>();
    RectTransform& layout = Box(canvas, "layout", {0, 0}, {1920, 1080});
    layout.Pin({0.5f, 0.5f}, {1920, 1080});
    // At 1024 × 768, Expand takes the smaller ratio and shows the layout at 1024 × 576, while
    // Shrink takes the larger one and shows it at about 1365 × 768. The other two screens are
    // wider and much taller than the reference, so both axes get their turn as the tight one.
    for (glm::vec2 screen : {glm::vec2(1024, 768), glm::vec2(2560, 1080), glm::vec2(1080, 1920)}) {
        UiScreen::size = screen;
        scaler->screenMatchMode = CanvasScaler::ScreenMatchMode::Expand;
        const Rect fitted = layout.screenBounds();
        EXPECT_LE(fitted.width, screen.x + 1e-2f);
        EXPECT_LE(fitted.height, screen.y + 1e-2f);
        // One side has to touch the screen's edge. Without this check, a scale that is far too
        // small would pass the two limits above.
        EXPECT_TRUE(std::abs(fitted.width - screen.x) < 1e-2f || std::abs(fitted.height - screen.y) < 1e-2f);
        scaler->screenMatchMode = CanvasScaler::ScreenMatchMode::Shrink;
        const Rect covering = layout.screenBounds();
        EXPECT_GE(covering.width, screen.x - 1e-2f);
        EXPECT_GE(covering.height, screen.y - 1e-2f);
    }
    // In this mode the factor is taken as given, whatever the screen size.
    scaler->uiScaleMode = CanvasScaler::ScaleMode::ConstantPixelSize;
    scaler->scaleFactor = 2.0f;
    EXPECT_EQ(canvas.scaleFactor(), 2.0f);
    scaler->scaleFactor = 0.0f;
    EXPECT_GT(canvas.scaleFactor(), 0.0f) << "a zero scale would make every widget a point";
}

TEST_F(RectTransformTest, WorldCornersFollowTheChainWithRotationAndMirroring) {
    Canvas& canvas = MakeCanvas();
    RectTransform& panel = Box(canvas, "panel", {100, 100}, {400, 400});
    RectTransform& wheel = panel.CreateChild("wheel");  // centred 100 × 100, so at (300, 300) on screen
    EXPECT_EQ(wheel.screenCenter(), glm::vec2(300, 300));

    // The corner at local (−50, −50) turns to (−50, 50), which is (250, 350) on screen around the
    // centre (300, 300).
    wheel.transform().SetLocalEulerAngles({0, 0, -90});  // a quarter turn clockwise
    const auto corners = wheel.GetWorldCorners();
    EXPECT_NEAR(corners[0].x, 250, 1e-3f);  // bottom-left of the rectangle is now top-left on screen
    EXPECT_NEAR(corners[0].y, 350, 1e-3f);
    EXPECT_NEAR(corners[2].x, 350, 1e-3f);
    EXPECT_NEAR(corners[2].y, 250, 1e-3f);

    wheel.transform().SetLocalEulerAngles({0, 0, 0});
    // Corners keep their index when mirrored, so corner 0, the local bottom-left, now has the
    // larger x.
    wheel.transform().SetLocalScale({-1, 1, 1});  // a flip about the pivot
    const auto flipped = wheel.GetWorldCorners();
    EXPECT_NEAR(flipped[0].x, 350, 1e-3f);
    EXPECT_NEAR(flipped[2].x, 250, 1e-3f);

    // A zero scale has no inverse, so the answer is an empty optional rather than a point made
    // from a division by zero.
    wheel.transform().SetLocalScale({0, 1, 1});
    EXPECT_FALSE(wheel.ScreenToLocal({300, 300}).has_value()) << "scaled to nothing";
}

TEST_F(RectTransformTest, ScreenPointsMapIntoLocalUnitsOnAScaledCanvas) {
    UiScreen::size = {960, 540};  // half the reference: every unit is half a pixel
    Canvas& canvas = MakeCanvas();
    RectTransform& box = Box(canvas, "box", {200, 100}, {300, 100});
    EXPECT_EQ(box.screenBounds(), (Rect{{100, 50}, {150, 50}}));
    // (175, 75) is 75 and 25 pixels from the box's corner at (100, 50). Divided by the scale of
    // 0.5, that gives 150 and 50 units.
    const std::optional<glm::vec2> local = box.ScreenToLocal({175, 75});
    ASSERT_TRUE(local.has_value());
    EXPECT_NEAR(local->x, 150, 1e-3f);  // pivot at the lower-left: local = units from that corner
    EXPECT_NEAR(local->y, 50, 1e-3f);
    // The box ends at x = 250 and y = 100 on screen, so these two points lie one pixel inside and
    // one pixel outside its right edge.
    EXPECT_TRUE(box.ContainsScreenPoint({249, 99}));
    EXPECT_FALSE(box.ContainsScreenPoint({251, 75}));
}

}  // namespace
