// The interface toolkit's drawing calls as the renderer's painter receives them, and its text
// layout measured with the real fonts (what a headless run measures with, as the screen does).

#include "engine/core/Log.h"
#include "engine/render/NullUiPainter.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/WidgetPainterBridge.h"
#include "engine/ui/WidgetTextLayout.h"

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;

namespace {

/// Notes every draw with the transform in force.
class RecordingPainter final : public UiPainter {
public:
    // One record serves all kinds of draw. `text` holds the sprite's name or the drawn string, and
    // `rect` is the shape or the text box; fields a kind does not use keep their defaults.
    struct Call {
        std::string what;  ///< "rect", "sprite" or "text"
        glm::mat3 transform{1.0f};
        Rect rect;
        glm::vec4 color{0.0f};
        ShapeStyle style;
        Rect uv;
        std::string text;
        TextStyle textStyle;
    };
    // In the order drawn; tests index into it, so they assert the size first.
    std::vector<Call> calls;

    using UiPainter::DrawSprite;
    void DrawRect(const Rect& rect, const glm::vec4& color, const ShapeStyle& style) override {
        // The transform is copied at the moment of the call, because the painter's current one may
        // change before the test looks.
        calls.push_back({"rect", transform(), rect, color, style, {}, {}, {}});
    }
    void DrawSprite(const Rect& rect, const Sprite& sprite, const glm::vec4& tint, const ShapeStyle& style,
                    const Rect& uv) override {
        calls.push_back({"sprite", transform(), rect, tint, style, uv, sprite.name, {}});
    }
    // Has to be overridden, but leaves no record, so a texture draw would not show up in the
    // counts.
    void DrawTexture(const Rect&, const RenderTexture&, const glm::vec4&, const ShapeStyle&) override {}
    void DrawText(std::string_view utf8, const Rect& box, const TextStyle& style) override {
        // The view is copied into a string, since its characters need not outlive the call. The
        // colour comes from the style, as text has no separate tint.
        calls.push_back({"text", transform(), box, style.color, {}, {}, std::string(utf8), style});
    }
};

/// Scale about the origin, then a move.
glm::mat3 ScaleThenMove(float scale, glm::vec2 move) {
    // The constructor puts the scale on the whole diagonal, corner included; replacing the third
    // column sets the move and brings the corner back to 1. With 0.5 and (10, 20), the point (100,
    // 300) goes to (60, 170).
    glm::mat3 m(scale);
    m[2] = glm::vec3(move, 1.0f);
    return m;
}

class Bridge : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetEcho(false);
        // Opens a 640 by 360 screen, which is also the clip in force until a test pushes one.
        painter.Begin(640, 360);
    }
    void TearDown() override { painter.End(); }

    RecordingPainter painter;
    // Declared after `painter`, which it refers to: members are built in this order and destroyed
    // in reverse.
    WidgetPainterBridge bridge{painter};
    const glm::vec4 red{1, 0, 0, 1};
};

TEST_F(Bridge, ShapesAndPicturesKeepTheWidgetsMapAndStyle) {
    ASSERT_NE(SpriteAtlas::shared().RegisterProcedural("bridge-test-dot", 4, 4,
                                                       [](glm::vec2) { return glm::vec4(1); }),
              nullptr);
    // A turn of 0.5 radians cannot be folded into an upright rectangle, so the map has to reach
    // the painter unchanged and the rectangle has to stay in widget units.
    const glm::mat3 turned = glm::mat3(glm::rotate(glm::mat4(1.0f), 0.5f, glm::vec3(0, 0, 1)));
    const Rect rect(-50, -20, 100, 40);
    bridge.FillRoundedRect(turned, rect, 12.0f, red);
    // The uv covers y from 0.5 to 1, half of the picture, to show that a partial range is handed
    // on as given.
    bridge.DrawSprite(turned, rect, "bridge-test-dot", red, Rect(0, 0.5f, 1, 0.5f));
    // An unregistered name still has to produce a draw with the same map, rectangle and colour,
    // hence three calls below.
    bridge.DrawSprite(turned, rect, "no-such-picture", red, Rect(0, 0, 1, 1));
    ASSERT_EQ(painter.calls.size(), 3u);
    for (const auto& c : painter.calls) {
        EXPECT_EQ(c.transform, turned) << c.what;
        EXPECT_EQ(c.rect, rect) << c.what;
        EXPECT_EQ(c.color, red) << c.what;
    }
    EXPECT_EQ(painter.calls[0].what, "rect");
    EXPECT_FLOAT_EQ(painter.calls[0].style.cornerRadius, 12.0f);
    EXPECT_EQ(painter.calls[1].what, "sprite");
    EXPECT_EQ(painter.calls[1].text, "bridge-test-dot");
    EXPECT_EQ(painter.calls[1].uv, Rect(0, 0.5f, 1, 0.5f));
    EXPECT_EQ(painter.calls[2].what, "rect") << "an unknown picture is the plain colour";
}

TEST_F(Bridge, RadialFillsStartWhereTheToolkitCountsFrom) {
    // The toolkit: degrees clockwise from the widget's up. The painter: counter-clockwise from
    // its right.
    struct Case {
        float startDegrees;
        bool clockwise;
        float origin;
    };
    // The origin is 90 minus the start angle: 0 gives 90, 90 gives 0, 180 gives -90 and 270 gives
    // -180. The result is not wrapped into 0 to 360, and the direction flag passes through
    // unchanged.
    const Case cases[] = {{0, true, 90}, {90, true, 0}, {180, false, -90}, {270, true, -180}};
    for (const Case& c : cases) {
        // Each case leaves one call, so the list is emptied to keep index 0 the current one.
        painter.calls.clear();
        bridge.DrawRadialFill(glm::mat3(1.0f), Rect(0, 0, 80, 80), "", red, 0.3f, c.startDegrees,
                              c.clockwise);
        ASSERT_EQ(painter.calls.size(), 1u);
        const RadialFill& r = painter.calls[0].style.radial;
        EXPECT_FLOAT_EQ(r.amount, 0.3f) << c.startDegrees;
        EXPECT_FLOAT_EQ(r.originDegrees, c.origin) << c.startDegrees;
        EXPECT_EQ(r.clockwise, c.clockwise) << c.startDegrees;
    }
}

TEST_F(Bridge, ALineIsALineHighBoxFromItsTopLeftDrawnInPixelsWhenTheCanvasOnlyScales) {
    // The expected sizes come from the painter itself, so the bridge is held to the same font
    // measurements without fixed numbers.
    const float lineHeight = painter.LineHeight(40.0f, FontStyle::Bold);
    const float width = painter.MeasureText("Satın al", 40.0f, FontStyle::Bold);
    EXPECT_EQ(bridge.MeasureText("Satın al", 40.0f, true), glm::vec2(width, lineHeight));

    // A 1920×1080 canvas on a 960×540 screen, moved by (10, 20).
    bridge.DrawText(ScaleThenMove(0.5f, {10, 20}), {100, 300}, "Satın al", 40.0f, red, true);
    // Mirrored: drawn through the map, in canvas units.
    const glm::mat3 mirrored = glm::mat3(glm::scale(glm::mat4(1.0f), glm::vec3(-0.5f, 0.5f, 1.0f)));
    bridge.DrawText(mirrored, {100, 300}, "Satın al", 40.0f, red, true);
    ASSERT_EQ(painter.calls.size(), 2u);

    const auto& upright = painter.calls[0];
    // The map has been worked into the box and the size, so the painter draws with the identity
    // and the font size becomes 40 x 0.5 = 20.
    EXPECT_EQ(upright.transform, glm::mat3(1.0f));
    EXPECT_FLOAT_EQ(upright.textStyle.size, 20.0f);
    EXPECT_EQ(upright.textStyle.fontStyle, FontStyle::Bold);
    EXPECT_EQ(upright.textStyle.alignment, TextAnchor::UpperLeft);
    EXPECT_EQ(upright.color, red);
    // 100 x 0.5 + 10 = 60 for the left edge, and 300 x 0.5 + 20 = 170 for the top.
    EXPECT_FLOAT_EQ(upright.rect.x, 60.0f);
    EXPECT_FLOAT_EQ(upright.rect.yMax(), 170.0f) << "the top of the line box";
    EXPECT_NEAR(upright.rect.height, lineHeight * 0.5f, 1e-4f);
    EXPECT_NEAR(painter.MeasureText("Satın al", 20.0f, FontStyle::Bold), width * 0.5f, 1e-3f)
        << "what was measured in canvas units is what is drawn in pixels";

    const auto& flipped = painter.calls[1];
    // Here the map stays in force, so size and box keep their canvas values and the scaling is
    // left to the transform.
    EXPECT_EQ(flipped.transform, mirrored);
    EXPECT_FLOAT_EQ(flipped.textStyle.size, 40.0f);
    // The position given is the top left and y runs up, so the box starts one line height lower,
    // at 300 - lineHeight.
    EXPECT_EQ(flipped.rect, Rect({100, 300 - lineHeight}, {width, lineHeight}));

    // Comes after a draw through the mirrored map, which must not leak into whatever is painted
    // next.
    bridge.EndFrame();
    EXPECT_EQ(painter.transform(), glm::mat3(1.0f)) << "the next overlay starts unmapped";
}

TEST_F(Bridge, ClipsAreScreenRectsThatNest) {
    bridge.PushClipRect(Rect(0, 0, 300, 200));
    bridge.PushClipRect(Rect(100, 100, 400, 400));
    // The second rectangle spans 100 to 500 on both axes; cut by the first, 300 wide and 200 high,
    // it leaves x 100 to 300 and y 100 to 200.
    EXPECT_EQ(painter.currentClip(), Rect(100, 100, 200, 100));
    bridge.PopClipRect();
    bridge.PopClipRect();
    // Each push needs its pop; after both, the clip is the whole screen given to Begin.
    EXPECT_EQ(painter.currentClip(), Rect(0, 0, 640, 360));
}

// Layout and best fit as a headless run measures them: with the faces the screen draws with.
TEST(BridgeTextLayout, BestFitAndWrappingFollowTheRealFaces) {
    Log::SetEcho(false);
    // The same painter measures for the bridge and for the checks below, so both use one set of
    // font metrics.
    NullUiPainter null;
    WidgetPainterBridge bridge(null);
    WidgetTextLayout::Settings s;
    // Best fit picks a font size between the two limits, 8 and 90, so that the wrapped text fits
    // its box.
    s.bestFit = true;
    s.minSize = 8;
    s.maxSize = 90;
    struct Case {
        const char* text;
        glm::vec2 box;
    };
    const Case cases[] = {
        {"Satın al", {120, 40}},
        {"Купить автомобиль", {160, 60}},
        {"Compre o carro agora mesmo", {200, 80}},
        {"Şoför İĞ ağır yük", {150, 120}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const auto r = WidgetTextLayout::Arrange(c.text, Rect({0, 0}, c.box), s, bridge);
        ASSERT_FALSE(r.lines.empty());
        // Above the lower limit, so the size was found by fitting and did not just stop at the
        // minimum.
        EXPECT_GT(r.fontSize, 8.0f);
        // The lines at the chosen size must fit the height together, and below each must fit the
        // width alone; the small allowance is for float rounding.
        EXPECT_LE(static_cast<float>(r.lines.size()) * null.LineHeight(r.fontSize), c.box.y + 1e-3f);
        for (const auto& line : r.lines)
            EXPECT_LE(null.MeasureText(line.text, r.fontSize), c.box.x + 1e-3f) << line.text;
    }
    // The same count of letters, of very different widths in the face: a rule that counted
    // characters would give them one size.
    const auto narrow = WidgetTextLayout::Arrange("iiiiiiii", Rect(0, 0, 200, 200), s, bridge);
    const auto wide = WidgetTextLayout::Arrange("WWWWWWWW", Rect(0, 0, 200, 200), s, bridge);
    // Eight letters each in the same box, so only their measured widths can account for the gap in
    // size.
    EXPECT_GT(narrow.fontSize, wide.fontSize * 1.5f);
}

}  // namespace
