// What the interface asks the painter to draw, in which order, with which colours and clips.

#include "UiTestSupport.h"

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasPainter.h"
#include "engine/ui/RecordingWidgetPainter.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/Text.h"

using namespace engine;
using namespace uitest;

namespace {

using Kind = RecordingWidgetPainter::Kind;

class CanvasPainterTest : public UiTest {
protected:
    // Returns the recorder's own list, which a new paint fills afresh: tests that paint twice
    // count on finding only the latest commands. Copy what must outlast the next call. The clip
    // depth is checked here so that all the tests cover it.
    const std::vector<RecordingWidgetPainter::Command>& Paint() {
        CanvasPainter::PaintAll(painter);
        EXPECT_EQ(painter.clipDepth(), 0u) << "every clip pushed is popped";
        return painter.commands();
    }
    std::vector<std::string> Order() {
        std::vector<std::string> names;
        // For an image drawn with a sprite the content is the sprite's name, for a text it is the
        // string, so the names read as the drawing order.
        for (const auto& c : Paint()) names.push_back(c.content);
        return names;
    }

    RecordingWidgetPainter painter;
};

// Gives an image a sprite name by which its command can be recognised, and returns the same image
// so that the call can wrap Panel.
Image& Named(Image& image, const std::string& sprite) {
    image.sprite = sprite;
    return image;
}

TEST_F(CanvasPainterTest, CanvasesDrawBySortingOrderAndWidgetsInHierarchyOrder) {
    Canvas& hud = MakeCanvas("Hud", 5);
    Canvas& back = MakeCanvas("Back", 0);
    Canvas& popup = MakeCanvas("Popup", 5);  // same order as Hud: scene order decides
    Image& panel = Named(Panel(back, "panel", {0, 0}, {100, 100}), "panel");
    Named(Panel(panel, "child", {0, 0}, {10, 10}), "child");
    Named(Panel(back, "later", {0, 0}, {100, 100}), "later");
    Named(Panel(hud, "hud", {0, 0}, {10, 10}), "hud");
    Named(Panel(popup, "popup", {0, 0}, {10, 10}), "popup");
    // Back has the lowest order and goes first. Inside it the child follows its parent directly,
    // before the parent's next sibling.
    EXPECT_EQ(Order(), (std::vector<std::string>{"panel", "child", "later", "hud", "popup"}));

    // Three changes at once: popup moves ahead of back, the inactive panel takes its child out
    // with it, and the disabled hud canvas draws none of its widgets.
    popup.sortingOrder = -1;
    panel.gameObject().SetActive(false);
    hud.SetEnabled(false);
    EXPECT_EQ(Order(), (std::vector<std::string>{"popup", "later"}));
}

TEST_F(CanvasPainterTest, GroupAlphaMultipliesDownAndTintComesFromTheControl) {
    Canvas& canvas = MakeCanvas();
    RectTransform& outer = Box(canvas, "outer", {0, 0}, {500, 500});
    outer.gameObject().AddComponent<CanvasGroup>()->alpha = 0.5f;
    RectTransform& inner = Box(outer, "inner", {0, 0}, {500, 500});
    inner.gameObject().AddComponent<CanvasGroup>()->alpha = 0.5f;
    Image& image = *inner.gameObject().AddComponent<Image>();
    image.colour = {1, 0, 0, 0.8f};
    image.tint = {0.5f, 1, 1, 1};

    ASSERT_EQ(Paint().size(), 1u);
    const glm::vec4 drawn = painter.commands()[0].colour;
    EXPECT_FLOAT_EQ(drawn.r, 0.5f);
    // The two groups multiply to 0.5 × 0.5 = 0.25, which scales the image's own alpha of 0.8. The
    // red above is colour times tint, 1 × 0.5.
    EXPECT_FLOAT_EQ(drawn.a, 0.8f * 0.25f);

    // Cut off from the outer group, the image keeps only the inner 0.5.
    inner.gameObject().GetComponent<CanvasGroup>()->ignoreParentGroups = true;
    EXPECT_FLOAT_EQ(Paint()[0].colour.a, 0.8f * 0.5f);
    outer.gameObject().GetComponent<CanvasGroup>()->alpha = 0.0f;
    // The inner group must listen to its parents again, or the outer alpha of 0 would not reach
    // the image.
    inner.gameObject().GetComponent<CanvasGroup>()->ignoreParentGroups = false;
    EXPECT_TRUE(Paint().empty()) << "a fully transparent group draws nothing";
}

TEST_F(CanvasPainterTest, MasksClipTheirSubtreeOnlyAndNest) {
    Canvas& canvas = MakeCanvas();
    RectTransform& viewport = Box(canvas, "viewport", {100, 100}, {300, 200});
    viewport.gameObject().AddComponent<RectMask>();
    RectTransform& inner = Box(viewport, "inner", {200, 0}, {300, 300});
    inner.gameObject().AddComponent<RectMask>();
    Named(*inner.gameObject().AddComponent<Image>(), "row");
    // Drawn after the masked subtree, so a clip left open by it would show up on this command.
    Named(Panel(canvas, "outside", {0, 0}, {10, 10}), "outside");

    const auto& commands = Paint();
    ASSERT_EQ(commands.size(), 2u);
    EXPECT_TRUE(commands[0].clipped);
    // Positions are relative to the parent, so inner starts at x = 100 + 200 = 300. The viewport
    // spans x 100 to 400 and y 100 to 300, inner spans x 300 to 600 and y 100 to 400; they share x
    // 300 to 400 and y 100 to 300.
    EXPECT_EQ(commands[0].clip, (Rect{{300, 100}, {100, 200}})) << "viewport ∩ inner";
    EXPECT_FALSE(commands[1].clipped);
}

TEST_F(CanvasPainterTest, FilledImagesShowTheirPart) {
    Canvas& canvas = MakeCanvas();
    Image& bar = Named(Panel(canvas, "bar", {0, 0}, {200, 20}), "bar");
    bar.type = Image::Type::Filled;
    bar.fillMethod = Image::FillMethod::Horizontal;
    bar.fillAmount = 0.25f;
    Image& fromRight = Named(Panel(canvas, "right", {0, 100}, {200, 20}), "right");
    fromRight.type = Image::Type::Filled;
    fromRight.fillMethod = Image::FillMethod::Horizontal;
    fromRight.fillOrigin = 1;
    fromRight.fillAmount = 0.25f;
    Image& ring = Named(Panel(canvas, "ring", {300, 0}, {100, 100}), "ring");
    // No fill method is chosen for the ring; the radial command expected below comes from the
    // default.
    ring.type = Image::Type::Filled;
    ring.fillOrigin = 2;  // top
    ring.fillAmount = 1.5f;
    ring.fillClockwise = false;
    Image& empty = Named(Panel(canvas, "empty", {0, 0}, {10, 10}), "empty");
    empty.type = Image::Type::Filled;
    empty.fillAmount = 0.0f;

    const auto& commands = Paint();
    ASSERT_EQ(commands.size(), 3u) << "an empty fill draws nothing";
    EXPECT_EQ(commands[0].ScreenBounds(), (Rect{{0, 0}, {50, 20}}));
    // The texture is cut by the same share as the box, 0.25 of the width, so the picture is not
    // squeezed into the shorter bar.
    EXPECT_EQ(commands[0].uv, (Rect{{0, 0}, {0.25f, 1}}));
    // Filled from the right, the 50 px that remain start at 200 - 50 = 150, and the texture part
    // starts at 1 - 0.25 = 0.75.
    EXPECT_EQ(commands[1].ScreenBounds(), (Rect{{150, 100}, {50, 20}}));
    EXPECT_EQ(commands[1].uv, (Rect{{0.75f, 0}, {0.25f, 1}}));
    EXPECT_EQ(commands[2].kind, Kind::RadialFill);
    EXPECT_FLOAT_EQ(commands[2].amount, 1.0f) << "clamped";
    // Radial angles are counted from the top, so origin 2 starts at 0.
    EXPECT_FLOAT_EQ(commands[2].startDegrees, 0.0f);
    EXPECT_FALSE(commands[2].clockwise);
}

TEST_F(CanvasPainterTest, PlainPanelsAreRoundedRectsAndTextIsLaidOutInItsBox) {
    UiScreen::size = {960, 540};  // scale 0.5
    Canvas& canvas = MakeCanvas();
    Image& panel = Panel(canvas, "panel", {0, 0}, {400, 100});
    panel.cornerRadius = 16;
    Text& label = *Box(canvas, "label", {0, 0}, {400, 100}).gameObject().AddComponent<Text>();
    label.text = "Park here";
    label.fontSize = 40;
    label.alignment = TextAnchor::MiddleCenter;
    label.caret = true;

    const auto& commands = Paint();
    ASSERT_EQ(commands.size(), 3u);
    EXPECT_EQ(commands[0].kind, Kind::RoundedRect);
    EXPECT_FLOAT_EQ(commands[0].cornerRadius, 16);
    // Bounds are in screen pixels: 400 × 100 canvas units at scale 0.5.
    EXPECT_EQ(commands[0].ScreenBounds(), (Rect{{0, 0}, {200, 50}}));
    EXPECT_EQ(commands[1].kind, Kind::Text);
    EXPECT_EQ(commands[1].content, "Park here");
    EXPECT_FLOAT_EQ(commands[1].size, 40) << "in canvas units; the painter applies the scale";
    // 9 characters × 20 = 180 wide, 48 high, centred in 400 × 100.
    EXPECT_EQ(commands[1].rect, (Rect{{110, 26}, {180, 48}}));
    EXPECT_EQ(commands[2].kind, Kind::RoundedRect) << "the caret";
    // The caret stands at the end of the text: 110 + 180 = 290.
    EXPECT_FLOAT_EQ(commands[2].rect.x, 290);
}

}  // namespace
