// The GL interface painter, read back from the screen. The screen is black (no camera), so
// whatever is white was painted.

#include "RenderTestSupport.h"

#include "engine/render/Font.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/UiPainter.h"

#include <cmath>
#include <functional>
#include <vector>

using namespace engine;
using rendertest::ColorNear;

namespace {

class GlUi : public rendertest::GlTest {
protected:
    Bitmap Paint(std::function<void(UiPainter&)> draw) {
        const int id = render->AddOverlay(std::move(draw));
        Bitmap image = Frame();
        render->RemoveOverlay(id);
        return image;
    }
    static bool Painted(const Bitmap& image, glm::ivec2 p) { return Brightness(ScreenPixel(image, p.x, p.y)) > 0.5f; }
};

struct ShapeCase {
    const char* what;
    Rect rect;
    ShapeStyle style;
    std::vector<glm::ivec2> painted;
    std::vector<glm::ivec2> untouched;
    glm::mat3 transform{1.0f};  ///< local units to screen pixels
};

/// Turns by `degrees` about `pivot`, then scales by `scale` about it.
glm::mat3 About(glm::vec2 pivot, float degrees, float scale = 1.0f) {
    const float c = std::cos(glm::radians(degrees)) * scale, s = std::sin(glm::radians(degrees)) * scale;
    glm::mat3 m(1.0f);
    m[0] = {c, s, 0};
    m[1] = {-s, c, 0};
    m[2] = glm::vec3(pivot - glm::vec2(c * pivot.x - s * pivot.y, s * pivot.x + c * pivot.y), 1);
    return m;
}

class GlUiShapes : public GlUi, public ::testing::WithParamInterface<ShapeCase> {};

TEST_P(GlUiShapes, ShapesAreCutFromTheirRectangles) {
    const ShapeCase& c = GetParam();
    const Bitmap image = Paint([&](UiPainter& p) {
        p.SetTransform(c.transform);
        p.DrawRect(c.rect, Color::white, c.style);
    });
    for (glm::ivec2 at : c.painted) EXPECT_TRUE(Painted(image, at)) << c.what << " at " << at.x << "," << at.y;
    for (glm::ivec2 at : c.untouched) EXPECT_FALSE(Painted(image, at)) << c.what << " at " << at.x << "," << at.y;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GlUiShapes,
    ::testing::Values(
        ShapeCase{"plain rectangle", Rect(40, 40, 100, 60), {}, {{40, 40}, {139, 99}, {90, 70}}, {{39, 70}, {140, 70}, {90, 100}}},
        ShapeCase{"rounded corners", Rect(40, 40, 100, 60), {20.0f, 0, 0, {}}, {{90, 70}, {41, 70}, {90, 98}}, {{41, 41}, {138, 98}}},
        ShapeCase{"outline only", Rect(40, 40, 100, 60), {0, 4.0f, 0, {}}, {{41, 70}, {90, 42}, {137, 70}}, {{90, 70}, {46, 70}}},
        ShapeCase{"quarter, clockwise from the top", Rect(100, 40, 80, 80), {0, 0, 0, {0.25f, 90.0f, true}},
                  {{150, 100}, {170, 110}}, {{130, 100}, {150, 60}, {130, 60}}},
        ShapeCase{"quarter, counter-clockwise from the top", Rect(100, 40, 80, 80), {0, 0, 0, {0.25f, 90.0f, false}},
                  {{130, 100}}, {{150, 100}, {150, 60}}},
        ShapeCase{"three quarters of a circle from the right", Rect(100, 40, 80, 80), {40.0f, 0, 0, {0.75f, 0.0f, false}},
                  {{150, 90}, {130, 90}, {130, 70}}, {{150, 70}, {101, 41}}},
        ShapeCase{"a bar turned upright", Rect(110, 85, 100, 10), {}, {{160, 130}, {160, 50}}, {{200, 90}, {120, 90}},
                  About({160, 90}, 90.0f)},
        ShapeCase{"doubled, corners and all", Rect(20, 20, 40, 20), {10.0f, 0, 0, {}}, {{80, 60}, {41, 60}},
                  {{42, 42}, {119, 79}, {125, 60}}, About({0, 0}, 0.0f, 2.0f)},
        ShapeCase{"a slice keeps to the shape's own up when turned", Rect(100, 40, 80, 80), {0, 0, 0, {0.25f, 90.0f, true}},
                  {{150, 60}}, {{150, 100}, {130, 100}}, About({140, 80}, -90.0f)}));

TEST_F(GlUi, ClipsCutLaterDrawingAndNest) {
    const Bitmap image = Paint([](UiPainter& p) {
        p.PushClip(Rect(0, 0, 160, 180));
        p.PushClip(Rect(80, 0, 240, 90));
        EXPECT_EQ(p.currentClip(), Rect(80, 0, 80, 90));
        p.DrawRect(Rect(0, 0, kWidth, kHeight), Color::white);
        p.PopClip();
        p.PopClip();
        p.DrawRect(Rect(300, 160, 10, 10), Color::white);
    });
    EXPECT_TRUE(Painted(image, {100, 40}));
    EXPECT_FALSE(Painted(image, {40, 40}));
    EXPECT_FALSE(Painted(image, {100, 120}));
    EXPECT_FALSE(Painted(image, {200, 40}));
    EXPECT_TRUE(Painted(image, {305, 165}));  // after the pops nothing clips

    Paint([](UiPainter& p) {
        p.PopClip();
        p.PushClip(Rect(0, 0, 10, 10));
    });
    EXPECT_TRUE(Log::Contains("PopClip without PushClip"));
    EXPECT_TRUE(Log::Contains("1 clip(s) still pushed at the end of the frame"));
    EXPECT_TRUE(Painted(Paint([](UiPainter& p) { p.DrawRect(Rect(300, 160, 10, 10), Color::white); }), {305, 165}));
}

TEST_F(GlUi, SpritesShowUprightAndTakeTheTint) {
    const Sprite* flag = SpriteAtlas::shared().RegisterProcedural("test-flag", 16, 16, [](glm::vec2 p) {
        return p.y > 0.5f ? glm::vec4(1, 0, 0, 1) : glm::vec4(0, 0, 1, 1);
    });
    ASSERT_NE(flag, nullptr);
    const Bitmap image = Paint([&](UiPainter& p) {
        p.DrawSprite(Rect(100, 50, 64, 64), *flag);
        p.DrawSprite(Rect(200, 50, 64, 64), *flag, {0.5f, 1, 1, 1});
    });
    EXPECT_TRUE(ColorNear(ScreenPixel(image, 132, 100), {1, 0, 0, 1}, 0.02f));
    EXPECT_TRUE(ColorNear(ScreenPixel(image, 132, 60), {0, 0, 1, 1}, 0.02f));
    EXPECT_TRUE(ColorNear(ScreenPixel(image, 232, 100), {0.5f, 0, 0, 1}, 0.02f));

    const Bitmap parts = Paint([&](UiPainter& p) {
        p.DrawSprite(Rect(100, 50, 64, 64), *flag, Color::white, {}, Rect(0, 0.5f, 1, 0.5f));  // the upper half
        p.DrawSprite(Rect(200, 50, 64, 64), "no-such-sprite", {0, 1, 0, 1});
    });
    EXPECT_TRUE(ColorNear(ScreenPixel(parts, 132, 60), {1, 0, 0, 1}, 0.02f));
    EXPECT_TRUE(ColorNear(ScreenPixel(parts, 132, 100), {1, 0, 0, 1}, 0.02f));
    EXPECT_TRUE(ColorNear(ScreenPixel(parts, 232, 80), {0, 1, 0, 1}, 0.02f));  // plain tint
}

TEST_F(GlUi, TextIsDrawnWhereItIsMeasured) {
    const char* samples[] = {"Park here", "Satın al İĞ", "Купить Ёж"};
    for (const char* text : samples) {
        TextStyle style;
        style.size = 36.0f;
        style.color = Color::white;
        style.alignment = TextAnchor::MiddleLeft;
        const Rect box(20, 60, 290, 60);
        float measured = 0.0f;
        const Bitmap image = Paint([&](UiPainter& p) {
            measured = p.MeasureText(text, 36.0f);
            p.DrawText(text, box, style);
        });
        int minX = kWidth, maxX = -1, minY = kHeight, maxY = -1;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x)
                if (Painted(image, {x, y})) {
                    minX = std::min(minX, x), maxX = std::max(maxX, x);
                    minY = std::min(minY, y), maxY = std::max(maxY, y);
                }
        ASSERT_GE(maxX, 0) << text << ": nothing drawn";
        EXPECT_NEAR(minX, 20, 4) << text;
        EXPECT_NEAR(maxX, 20 + measured, 6) << text;
        EXPECT_GE(minY, 60) << text;
        EXPECT_LT(maxY, 120) << text;
    }
}

TEST_F(GlUi, AFullScreenPanelTooFaintToChangeAPixelCostsNothing) {
    // Half a step of an 8-bit channel is the faintest alpha that can still change a pixel.
    struct Case {
        float alpha;
        int batches;
    };
    for (const Case c : {Case{0.4f / 255.0f, 0}, Case{0.0f, 0}, Case{1.0f / 255.0f, 1}}) {
        const Bitmap image = Paint([&](UiPainter& p) { p.DrawRect(Rect(0, 0, kWidth, kHeight), {1, 1, 1, c.alpha}); });
        EXPECT_EQ(render->lastFrameStats().overlayBatches, c.batches) << "alpha " << c.alpha * 255.0f << "/255";
        EXPECT_FALSE(Painted(image, {10, 10}));
    }
    // A faint panel among visible ones leaves them alone.
    const Bitmap image = Paint([&](UiPainter& p) {
        p.DrawRect(Rect(0, 0, kWidth, kHeight), {1, 1, 1, 0.2f / 255.0f});
        p.DrawRect(Rect(0, 0, 40, 40), Color::white);
    });
    EXPECT_TRUE(Painted(image, {20, 20}));
}

TEST_F(GlUi, OnlyAChangeOfPictureEndsABatch) {
    auto mirror = RenderTexture::Create(32, 32);
    auto* camera = AddCamera({0, 0, -5}, {0, 0, 0});
    camera->targetTexture = mirror;
    TextStyle style;
    style.color = Color::white;
    Paint([&](UiPainter& p) {
        for (int i = 0; i < 50; ++i) {
            p.DrawRect(Rect(i * 6.0f, 10, 5, 5), Color::white, {2, 0, 0, {}});
            p.DrawText("Ş", Rect(i * 6.0f, 30, 20, 20), style);
        }
    });
    EXPECT_EQ(render->lastFrameStats().overlayBatches, 1);
    const Sprite* dot = SpriteAtlas::shared().RegisterProcedural("test-dot", 4, 4, [](glm::vec2) { return glm::vec4(1); });
    ASSERT_NE(dot, nullptr);
    Paint([&](UiPainter& p) {
        p.DrawRect(Rect(0, 0, 10, 10), Color::white);
        p.DrawTexture(Rect(20, 0, 10, 10), *mirror);
        p.DrawText("Ş", Rect(30, 0, 20, 20), style);
        p.DrawSprite(Rect(40, 0, 10, 10), *dot);
        p.DrawRect(Rect(60, 0, 10, 10), Color::white);
    });
    EXPECT_EQ(render->lastFrameStats().overlayBatches, 2);  // the mirror's picture, then the atlas page
}

}  // namespace
