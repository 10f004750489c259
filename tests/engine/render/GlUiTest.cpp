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

// Each test hands Paint a callback that draws through a UiPainter, gets the finished frame back as
// a Bitmap, and probes pixels in it. Positions count from the bottom left with y upwards, both for
// drawing and for reading back. Besides the pixels, many tests read the overlay batch count of the
// last frame, so that count must be checked before another Paint replaces it.
class GlUi : public rendertest::GlTest {
protected:
    // The overlay lives for a single frame, so one Paint never shows the drawing of another. The
    // callback has run and been removed before this returns, which is why callers can capture
    // their locals by reference and read values it wrote, such as a measured width.
    Bitmap Paint(std::function<void(UiPainter&)> draw) {
        const int id = render->AddOverlay(std::move(draw));
        Bitmap image = Frame();
        render->RemoveOverlay(id);
        return image;
    }
    // Half brightness splits white from the black background. It is meant for white drawing only;
    // tests with colours compare them through ColorNear.
    static bool Painted(const Bitmap& image, glm::ivec2 p) { return Brightness(ScreenPixel(image, p.x, p.y)) > 0.5f; }
};

// One shape and the pixels that prove its outline. The rectangle is in local units, while both
// probe lists are in screen pixels after the transform.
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
    // Scale is folded into the sine and cosine, so the two columns below hold rotation and scale
    // together.
    const float c = std::cos(glm::radians(degrees)) * scale, s = std::sin(glm::radians(degrees)) * scale;
    glm::mat3 m(1.0f);
    // glm matrices are indexed by column: this is where the local x axis lands. At 90 degrees it
    // becomes (0, 1), so positive angles turn counter-clockwise on a screen with y upwards.
    m[0] = {c, s, 0};
    m[1] = {-s, c, 0};
    // The translation is the pivot minus its turned self, which keeps the pivot in place. For
    // pivot (160, 90) and 90 degrees the turned pivot is (-90, 160), so the translation is (250,
    // -70), and the bar's left end (110, 90) lands on (160, 40).
    m[2] = glm::vec3(pivot - glm::vec2(c * pivot.x - s * pivot.y, s * pivot.x + c * pivot.y), 1);
    return m;
}

class GlUiShapes : public GlUi, public ::testing::WithParamInterface<ShapeCase> {};

TEST_P(GlUiShapes, ShapesAreCutFromTheirRectangles) {
    const ShapeCase& c = GetParam();
    const Bitmap image = Paint([&](UiPainter& p) {
        // The transform has to be set before the rectangle is drawn, as it applies to what
        // follows.
        p.SetTransform(c.transform);
        p.DrawRect(c.rect, Color::white, c.style);
    });
    for (glm::ivec2 at : c.painted) EXPECT_TRUE(Painted(image, at)) << c.what << " at " << at.x << "," << at.y;
    for (glm::ivec2 at : c.untouched) EXPECT_FALSE(Painted(image, at)) << c.what << " at " << at.x << "," << at.y;
}

// Rect is x, y, width, height: 40, 40, 100, 60 covers pixels 40 to 139 across and 40 to 99 up, so
// 139 is painted and 140 is not. A style lists corner radius, outline width, softness, then the
// slice as share, start angle and clockwise flag; angle 0 points right and 90 up. With radius 20
// the corner's circle is centred on (60, 60), and pixel (41, 41) lies about 26 away, so it is cut
// off. Under doubling the radius of 10 becomes 20 as well, which cuts (42, 42).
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
        // A nested clip is the intersection with the one around it: x runs from max(0, 80) to
        // min(160, 320) and y from 0 to min(180, 90).
        EXPECT_EQ(p.currentClip(), Rect(80, 0, 80, 90));
        p.DrawRect(Rect(0, 0, kWidth, kHeight), Color::white);
        p.PopClip();
        p.PopClip();
        // Lies outside both clips, so it shows only if the pops restored unclipped drawing.
        p.DrawRect(Rect(300, 160, 10, 10), Color::white);
    });
    EXPECT_TRUE(Painted(image, {100, 40}));
    // Each dark probe breaks a different bound: (40, 40) is only in the outer clip, (100, 120) is
    // above the inner one, and (200, 40) is only in the inner one.
    EXPECT_FALSE(Painted(image, {40, 40}));
    EXPECT_FALSE(Painted(image, {100, 120}));
    EXPECT_FALSE(Painted(image, {200, 40}));
    EXPECT_TRUE(Painted(image, {305, 165}));  // after the pops nothing clips

    // Unbalanced calls in both directions: a pop with nothing pushed, and a push never popped.
    // Both are reported in the log and the frame still completes.
    Paint([](UiPainter& p) {
        p.PopClip();
        p.PushClip(Rect(0, 0, 10, 10));
    });
    EXPECT_TRUE(Log::Contains("PopClip without PushClip"));
    EXPECT_TRUE(Log::Contains("1 clip(s) still pushed at the end of the frame"));
    // The clip left over from the previous frame covered only the 10 by 10 corner, so this square
    // would vanish if it carried over.
    EXPECT_TRUE(Painted(Paint([](UiPainter& p) { p.DrawRect(Rect(300, 160, 10, 10), Color::white); }), {305, 165}));
}

TEST_F(GlUi, SpritesShowUprightAndTakeTheTint) {
    // The callback gets positions from 0 to 1 with y upwards, so the picture is red above and blue
    // below. A sprite drawn upside down would swap the two.
    const Sprite* flag = SpriteAtlas::shared().RegisterProcedural("test-flag", 16, 16, [](glm::vec2 p) {
        return p.y > 0.5f ? glm::vec4(1, 0, 0, 1) : glm::vec4(0, 0, 1, 1);
    });
    ASSERT_NE(flag, nullptr);
    const Bitmap image = Paint([&](UiPainter& p) {
        p.DrawSprite(Rect(100, 50, 64, 64), *flag);
        // The tint multiplies the picture: red (1, 0, 0) times (0.5, 1, 1) gives the (0.5, 0, 0)
        // expected below.
        p.DrawSprite(Rect(200, 50, 64, 64), *flag, {0.5f, 1, 1, 1});
    });
    // The sprites span y 50 to 114 with the middle at 82, so 100 falls in the upper half and 60 in
    // the lower.
    EXPECT_TRUE(ColorNear(ScreenPixel(image, 132, 100), {1, 0, 0, 1}, 0.02f));
    EXPECT_TRUE(ColorNear(ScreenPixel(image, 132, 60), {0, 0, 1, 1}, 0.02f));
    EXPECT_TRUE(ColorNear(ScreenPixel(image, 232, 100), {0.5f, 0, 0, 1}, 0.02f));

    const Bitmap parts = Paint([&](UiPainter& p) {
        // The last rectangle picks a part of the sprite in fractions of its size. That part is
        // stretched over the whole target, so y 60, blue in the first image, is now red.
        p.DrawSprite(Rect(100, 50, 64, 64), *flag, Color::white, {}, Rect(0, 0.5f, 1, 0.5f));  // the upper half
        p.DrawSprite(Rect(200, 50, 64, 64), "no-such-sprite", {0, 1, 0, 1});
    });
    EXPECT_TRUE(ColorNear(ScreenPixel(parts, 132, 60), {1, 0, 0, 1}, 0.02f));
    EXPECT_TRUE(ColorNear(ScreenPixel(parts, 132, 100), {1, 0, 0, 1}, 0.02f));
    EXPECT_TRUE(ColorNear(ScreenPixel(parts, 232, 80), {0, 1, 0, 1}, 0.02f));  // plain tint
}

TEST_F(GlUi, TextIsDrawnWhereItIsMeasured) {
    // The samples go beyond ASCII, and their capitals with marks above reach higher than plain
    // ones, which tests the vertical bounds too.
    const char* samples[] = {"Park here", "Satın al İĞ", "Купить Ёж"};
    for (const char* text : samples) {
        TextStyle style;
        style.size = 36.0f;
        style.color = Color::white;
        style.alignment = TextAnchor::MiddleLeft;
        const Rect box(20, 60, 290, 60);
        float measured = 0.0f;
        const Bitmap image = Paint([&](UiPainter& p) {
            // The size here must stay equal to style.size, or the measured width would belong to
            // different text.
            measured = p.MeasureText(text, 36.0f);
            p.DrawText(text, box, style);
        });
        // The bounds start inverted, so the first painted pixel sets all four. If nothing is
        // painted maxX stays -1, which the assertion after the loop catches.
        int minX = kWidth, maxX = -1, minY = kHeight, maxY = -1;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x)
                if (Painted(image, {x, y})) {
                    minX = std::min(minX, x), maxX = std::max(maxX, x);
                    minY = std::min(minY, y), maxY = std::max(maxY, y);
                }
        ASSERT_GE(maxX, 0) << text << ": nothing drawn";
        // The tolerances leave room for the blank space a font keeps at the sides of its glyphs,
        // so ink need not begin or end exactly at the measured edges.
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
    // An alpha of 0.4/255 is under half a step and yields no batch. At 1/255 the panel has to be
    // drawn, yet it is far too dim to count as painted, so the pixel check holds in all three
    // cases.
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

TEST_F(GlUi, QuadsThatDrawAlikeShareADrawUnlessAQuadBetweenOverlapsThem) {
    // A picture of its own, apart from the sprite atlas, so drawing it cannot share a draw with a
    // sprite.
    auto mirror = RenderTexture::Create(32, 32);
    auto* camera = AddCamera({0, 0, -5}, {0, 0, 0});
    camera->targetTexture = mirror;
    const Sprite* dot = SpriteAtlas::shared().RegisterProcedural("test-dot", 4, 4, [](glm::vec2) { return glm::vec4(1); });
    ASSERT_NE(dot, nullptr);
    TextStyle text;
    text.color = Color::white;
    const ShapeStyle rounded{2, 0, 0, {}}, outlined{0, 1, 0, {}}, soft{0, 0, 3, {}}, slice{0, 0, 0, {0.3f, 90, true}};
    struct Case {
        // The expected draws follow one rule: a quad joins an earlier draw of its kind, picture
        // and clip unless something queued in between overlaps it.
        const char* what;
        std::function<void(UiPainter&)> draw;
        int draws;
    };
    // A free shape, a clipped one at x 20, and a free one again at `lastX`.
    const auto clippedBetween = [](float lastX) {
        // lastX is captured by value because the returned callback outlives this call. The clipped
        // shape spans x 20 to 30: at 40 the last shape clears it and joins the first, giving 2
        // draws, while at 25 it overlaps and needs a third.
        return [lastX](UiPainter& p) {
            p.DrawRect(Rect(0, 0, 10, 10), Color::white);
            p.PushClip(Rect(0, 0, 100, 100));
            p.DrawRect(Rect(20, 0, 10, 10), Color::white);
            p.PopClip();
            p.DrawRect(Rect(lastX, 0, 10, 10), Color::white);
        };
    };
    const Case cases[] = {
        {"plain shapes of every style and colour", [&](UiPainter& p) {
             for (int i = 0; i < 40; ++i) {
                 // Corner, outline, softness and colour can differ from quad to quad within one
                 // draw.
                 const ShapeStyle* styles[] = {&rounded, &outlined, &soft};
                 p.DrawRect(Rect(i * 7.0f, 10, 6, 6), {1, i / 40.0f, 0, 1}, *styles[i % 3]);
             }
         }, 1},
        {"a line of text and another", [&](UiPainter& p) {
             p.DrawText("Park here", Rect(0, 0, 300, 40), text);
             p.DrawText("Satın al", Rect(0, 50, 300, 40), text);
         }, 1},
        {"panels side by side with their labels", [&](UiPainter& p) {
             for (int i = 0; i < 3; ++i) {
                 // Panels are 60 apart and 50 wide, so a panel never touches the previous label
                 // and can join the first panel's draw: one draw for panels, one for labels.
                 p.DrawRect(Rect(i * 60.0f, 10, 50, 30), Color::white, rounded);
                 p.DrawText("Ş", Rect(i * 60.0f, 10, 50, 30), text);
             }
         }, 2},
        {"panels stacked over each other's labels", [&](UiPainter& p) {
             for (int i = 0; i < 3; ++i) {
                 // At 10 apart each panel overlaps the label before it and must be painted after
                 // it. Nothing can be merged, hence 3 times 2 draws.
                 p.DrawRect(Rect(i * 10.0f, 10, 50, 30), Color::white, rounded);
                 p.DrawText("Ş", Rect(i * 10.0f, 10, 50, 30), text);
             }
         }, 6},
        {"sprites of one page, tinted", [&](UiPainter& p) {
             for (int i = 0; i < 10; ++i) p.DrawSprite(Rect(i * 12.0f, 0, 10, 10), *dot, {1, 1, i / 10.0f, 1}, rounded);
         }, 1},
        {"each kind and picture once", [&](UiPainter& p) {
             p.DrawRect(Rect(0, 0, 10, 10), Color::white);
             p.DrawTexture(Rect(20, 0, 10, 10), *mirror);
             p.DrawText("Ş", Rect(30, 0, 20, 20), text);
             p.DrawSprite(Rect(40, 0, 10, 10), *dot);
             p.DrawRect(Rect(60, 0, 10, 10), Color::white, slice);
             // The sixth quad overlaps nothing queued since the first one and joins it, leaving
             // five draws.
             p.DrawRect(Rect(80, 0, 10, 10), Color::white);
         }, 5},
        {"the mirror, a sprite, the mirror", [&](UiPainter& p) {
             p.DrawTexture(Rect(0, 0, 10, 10), *mirror);
             p.DrawSprite(Rect(20, 0, 10, 10), *dot);
             p.DrawTexture(Rect(40, 0, 10, 10), *mirror);
         }, 2},
        {"the mirror, a sprite over it, the mirror over that", [&](UiPainter& p) {
             p.DrawTexture(Rect(0, 0, 10, 10), *mirror);
             p.DrawSprite(Rect(5, 0, 10, 10), *dot);
             // Spans x 10 to 20 and so overlaps the sprite at 5 to 15. Joining the first mirror's
             // draw would put it under the sprite.
             p.DrawTexture(Rect(10, 0, 10, 10), *mirror);
         }, 3},
        // Each quad reaches a pixel past its rectangle (the edge's anti-aliasing): these meet
        // edge to edge, sharing no pixel.
        {"shapes meeting a sprite edge to edge", [&](UiPainter& p) {
             // With the extra pixel this shape ends at 11, where the sprite begins, and the sprite
             // ends at 23, where the last shape begins.
             p.DrawRect(Rect(0, 0, 10, 10), Color::white);
             p.DrawSprite(Rect(12, 0, 10, 10), *dot);
             p.DrawRect(Rect(24, 0, 10, 10), Color::white);
         }, 2},
        {"slices of plain colour", [&](UiPainter& p) {
             for (int i = 0; i < 5; ++i) p.DrawRect(Rect(i * 20.0f, 0, 16, 16), Color::white, slice);
         }, 1},
        {"a sliced sprite after a sliced colour", [&](UiPainter& p) {
             p.DrawRect(Rect(0, 0, 16, 16), Color::white, slice);
             // Both are slices, but one shows a picture and the other plain colour, so they need
             // separate draws.
             p.DrawSprite(Rect(20, 0, 16, 16), *dot, Color::white, slice);
         }, 2},
        {"a clipped shape between two free ones", clippedBetween(40), 2},
        {"a clipped shape under a free one, between two free ones", clippedBetween(25), 3},
        {"a clip pushed and popped with nothing drawn in it", [&](UiPainter& p) {
             p.DrawRect(Rect(0, 0, 10, 10), Color::white);
             // Changing the clip does not end a draw by itself; what counts is the clip in force
             // when a quad is drawn.
             p.PushClip(Rect(0, 0, 100, 100));
             p.PopClip();
             p.DrawRect(Rect(40, 0, 10, 10), Color::white);
         }, 1},
        {"a glyph and a panel too faint to see between shapes", [&](UiPainter& p) {
             TextStyle faint = text;
             // Changes a copy, since the other cases share the captured style.
             faint.color.a = 0.0f;
             p.DrawRect(Rect(0, 0, 10, 10), Color::white);
             p.DrawText("Ş", Rect(30, 0, 20, 20), faint);
             // Both faint quads are dropped before batching, so neither adds a draw of its own.
             p.DrawSprite(Rect(40, 0, 10, 10), *dot, {1, 1, 1, 0.1f / 255.0f});
             p.DrawRect(Rect(60, 0, 10, 10), Color::white);
         }, 1},
    };
    for (const Case& c : cases) {
        Paint(c.draw);
        EXPECT_EQ(render->lastFrameStats().overlayBatches, c.draws) << c.what;
    }
}

TEST_F(GlUi, QuadsOfDifferentKindsKeepThePaintingOrder) {
    // From the bottom: a ring (radial slice), a panel (plain shape), a glyph, a badge (sprite), and
    // a ring again on top. Each covers part of the one before, so a program switch that drew one
    // kind out of turn shows as the wrong colour.
    const Sprite* blue = SpriteAtlas::shared().RegisterProcedural("test-blue", 8, 8, [](glm::vec2) {
        return glm::vec4(0, 0, 1, 1);
    });
    ASSERT_NE(blue, nullptr);
    TextStyle text;
    text.size = 120.0f;
    text.color = Color::white;
    text.alignment = TextAnchor::MiddleCenter;
    const Rect textBox(100, 30, 120, 120);
    const ShapeStyle ring{60.0f, 0, 0, {0.5f, 90.0f, true}};  // the right half of a disc
    auto layers = [&](UiPainter& p) {
        p.DrawRect(Rect(100, 30, 120, 120), {1, 0, 0, 1}, ring);
        // Covers the ring's lower right part and reaches under the last ring, which ties the order
        // of all three together.
        p.DrawRect(Rect(150, 20, 120, 60), {0, 1, 0, 1});
        p.DrawText("I", textBox, text);
        p.DrawSprite(Rect(150, 80, 20, 20), *blue);
        // At 0.99 of a turn this is still a slice, the same kind as the first ring.
        p.DrawRect(Rect(250, 60, 40, 40), {1, 1, 0, 1}, {20.0f, 0, 0, {0.99f, 0.0f, false}});
    };
    // The glyph on its own serves as a mask: wherever it is fully white here, it must be white in
    // the layered image too.
    const Bitmap glyphAlone = Paint([&](UiPainter& p) { p.DrawText("I", textBox, text); });
    const Bitmap image = Paint(layers);
    // The last ring cannot join the first one's draw, because it overlaps the panel painted
    // between them.
    EXPECT_EQ(render->lastFrameStats().overlayBatches, 5);

    int glyphPixels = 0, hidden = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            // Skips the glyph's soft edge pixels, which blend with whatever lies beneath and so
            // differ between the two images.
            if (Brightness(ScreenPixel(glyphAlone, x, y)) < 0.99f) continue;
            // The badge is meant to hide the glyph here; the probe at (160, 90) checks that spot
            // instead.
            const bool underBadge = x >= 150 && x < 170 && y >= 80 && y < 100;
            if (underBadge) continue;
            ++glyphPixels;
            if (!ColorNear(ScreenPixel(image, x, y), {1, 1, 1, 1}, 0.02f)) ++hidden;
        }
    EXPECT_GT(glyphPixels, 100);  // the glyph is a tall bar through the ring and the panel
    EXPECT_EQ(hidden, 0) << "of " << glyphPixels << " glyph pixels";
    struct Probe {
        const char* what;
        glm::ivec2 at;
        glm::vec4 color;
    };
    // The disc is centred on (160, 90) with radius 60. (200, 120) is 50 away in its right half and
    // above the panel's top at 80, while (130, 120) falls in the left half that the slice leaves
    // out.
    for (const Probe& probe : {Probe{"the ring alone", {200, 120}, {1, 0, 0, 1}},
                               Probe{"the panel over the ring", {200, 50}, {0, 1, 0, 1}},
                               Probe{"the panel alone", {250, 30}, {0, 1, 0, 1}},
                               Probe{"the badge over the glyph", {160, 90}, {0, 0, 1, 1}},
                               Probe{"the last ring over the panel's corner", {262, 72}, {1, 1, 0, 1}},
                               Probe{"nothing left of the ring's start", {130, 120}, {0, 0, 0, 1}}})
        EXPECT_TRUE(ColorNear(ScreenPixel(image, probe.at.x, probe.at.y), probe.color, 0.02f)) << probe.what;
}

TEST_F(GlUi, LabelsStayOverTheirPanelsWhenThePanelsShareADraw) {
    // Three panels side by side, each with a black bar of a label: two draws, the panels first.
    // A label drawn before its panel would be painted over.
    TextStyle text;
    text.size = 60.0f;
    text.color = {0, 0, 0, 1};
    text.alignment = TextAnchor::MiddleCenter;
    const Bitmap image = Paint([&](UiPainter& p) {
        for (int i = 0; i < 3; ++i) {
            const Rect panel(20.0f + i * 100.0f, 40, 80, 80);
            p.DrawRect(panel, Color::white);
            p.DrawText("I", panel, text);
        }
    });
    EXPECT_EQ(render->lastFrameStats().overlayBatches, 2);
    for (int i = 0; i < 3; ++i) {
        // Both counts are needed: a label painted over leaves no dark pixels, while a missing
        // panel leaves black background that would pass for a label.
        int dark = 0, white = 0;
        // Scans 70 by 70 pixels, 5 in from the panel's edges, or 4900 in all. Grey edge pixels of
        // the glyph fall in neither count.
        for (int y = 45; y < 115; ++y)
            for (int x = 25 + i * 100; x < 95 + i * 100; ++x) {
                const float b = Brightness(ScreenPixel(image, x, y));
                dark += b < 0.1f;
                white += b > 0.9f;
            }
        EXPECT_GT(dark, 100) << "the label of panel " << i;
        EXPECT_GT(white, 2000) << "panel " << i;
    }
}

TEST_F(GlUi, WithinADrawALaterQuadPaintsOverAnEarlierOne) {
    // Red, then a shape elsewhere that joins its draw, then green over the red, which joins it too.
    const Bitmap image = Paint([&](UiPainter& p) {
        p.DrawRect(Rect(20, 20, 60, 60), {1, 0, 0, 1});
        p.DrawRect(Rect(200, 20, 60, 60), {0, 0, 1, 1});
        p.DrawRect(Rect(50, 50, 60, 60), {0, 1, 0, 1});
    });
    EXPECT_EQ(render->lastFrameStats().overlayBatches, 1);
    // (65, 65) lies in both the red square, 20 to 80, and the green one, 50 to 110, so it shows
    // which came last. (30, 30) is in the red one alone.
    EXPECT_TRUE(ColorNear(ScreenPixel(image, 65, 65), {0, 1, 0, 1}, 0.02f));
    EXPECT_TRUE(ColorNear(ScreenPixel(image, 30, 30), {1, 0, 0, 1}, 0.02f));
}

TEST_F(GlUi, EachQuadKeepsTheClipItWasDrawnUnder) {
    // The clip changes between kinds and back; every quad must be cut by its own.
    const Sprite* blue = SpriteAtlas::shared().RegisterProcedural("test-blue-clip", 8, 8, [](glm::vec2) {
        return glm::vec4(0, 0, 1, 1);
    });
    ASSERT_NE(blue, nullptr);
    const Bitmap image = Paint([&](UiPainter& p) {
        p.PushClip(Rect(0, 0, 100, kHeight));
        // Every large quad asks for far more than its clip allows, so a quad cut by the wrong clip
        // spills into another strip.
        p.DrawRect(Rect(0, 0, kWidth, kHeight), {0, 1, 0, 1});
        p.PopClip();
        p.PushClip(Rect(100, 0, 100, kHeight));
        p.DrawSprite(Rect(0, 0, kWidth, kHeight), *blue);
        // Same kind as the green quad but under another clip. Cut by the first clip instead, it
        // would turn the probe at (50, 10) red.
        p.DrawRect(Rect(0, 0, kWidth, 20), {1, 0, 0, 1});
        p.PopClip();
        p.DrawRect(Rect(250, 0, 20, 20), {1, 1, 0, 1});
    });
    struct Probe {
        glm::ivec2 at;
        glm::vec4 color;
    };
    // The strips are green for x below 100 and blue from 100 to 200, with red along the bottom of
    // the second. Past 200 only the yellow square is drawn, so both probes at 220 must stay black.
    for (const Probe& probe : {Probe{{50, 90}, {0, 1, 0, 1}}, Probe{{50, 10}, {0, 1, 0, 1}}, Probe{{150, 90}, {0, 0, 1, 1}},
                               Probe{{150, 10}, {1, 0, 0, 1}}, Probe{{220, 10}, {0, 0, 0, 1}}, Probe{{220, 90}, {0, 0, 0, 1}},
                               Probe{{260, 10}, {1, 1, 0, 1}}})
        EXPECT_TRUE(ColorNear(ScreenPixel(image, probe.at.x, probe.at.y), probe.color, 0.02f))
            << "at " << probe.at.x << "," << probe.at.y;
}

TEST_F(GlUi, APictureRepaintedMidFrameShowsAsItWasWhenEachQuadWasDrawn) {
    // Quads wait until the end of the frame to be drawn; the ones queued before a sprite is
    // repainted in place must still show the old picture.
    auto shade = [](glm::vec4 c) { return [c](glm::vec2) { return c; }; };
    const Sprite* badge = SpriteAtlas::shared().RegisterProcedural("test-badge", 8, 8, shade({1, 0, 0, 1}));
    ASSERT_NE(badge, nullptr);
    const Bitmap image = Paint([&](UiPainter& p) {
        p.DrawSprite(Rect(20, 20, 40, 40), *badge);
        // A quad without a picture, queued before the repaint, has to survive it as well.
        p.DrawRect(Rect(70, 20, 40, 40), {0, 1, 0, 1});
        // Registering the same name and size again repaints the sprite. The pointer obtained at
        // the start is used once more below and must then show the new picture.
        SpriteAtlas::shared().RegisterProcedural("test-badge", 8, 8, shade({0, 0, 1, 1}));
        p.DrawSprite(Rect(120, 20, 40, 40), *badge);
    });
    EXPECT_TRUE(ColorNear(ScreenPixel(image, 40, 40), {1, 0, 0, 1}, 0.02f));
    EXPECT_TRUE(ColorNear(ScreenPixel(image, 90, 40), {0, 1, 0, 1}, 0.02f));
    EXPECT_TRUE(ColorNear(ScreenPixel(image, 140, 40), {0, 0, 1, 1}, 0.02f));
}

/// What a slice showed when it was cut by the angle of each pixel: the turn from the start
/// direction in the slice's sense, in [0, 2pi), against the slice's share of a full turn.
bool InSliceByAngle(glm::dvec2 local, const RadialFill& fill) {
    const double twoPi = 6.283185307179586;
    const double a = std::atan2(local.y, local.x);
    // Negating the difference makes clockwise turns count upwards. For a pixel at 45 degrees and a
    // start of 90, clockwise gives a turn of 45 and counter-clockwise gives -45. A quarter slice
    // therefore holds it only in the clockwise case.
    double turned = std::fmod((a - fill.originDegrees * twoPi / 360.0) * (fill.clockwise ? -1.0 : 1.0), twoPi);
    // fmod keeps the sign of its first argument, so -45 degrees has to be moved up to 315 before
    // it is compared.
    if (turned < 0.0) turned += twoPi;
    return turned <= fill.amount * twoPi;
}

TEST_F(GlUi, RadialSlicesCoverWhatTheAngleOfEachPixelSays) {
    const Rect disc(80, 10, 160, 160);
    const glm::dvec2 center(160, 90);
    // The shares lie on both sides of half a turn, where a slice stops being convex, and the
    // starts include a slanted one and a negative one.
    for (const float amount : {0.1f, 0.3f, 0.5f, 0.55f, 0.75f, 0.97f})
        for (const float origin : {0.0f, 90.0f, 215.0f, -30.0f})
            for (const bool clockwise : {true, false}) {
                const RadialFill fill{amount, origin, clockwise};
                // No corner radius is given, so the filled area is the full square. The probe
                // circles of 30 and 70 stay within its half side of 80.
                const Bitmap image = Paint([&](UiPainter& p) { p.DrawRect(disc, Color::white, {0, 0, 0, fill}); });
                // Probes on two circles, away from the slice's straight edges by a couple of pixels.
                int wrong = 0;
                glm::dvec2 firstWrong(0.0);
                for (const double radius : {30.0, 70.0})
                    for (int step = 0; step < 72; ++step) {
                        const double angle = step * 5.0 * 3.141592653589793 / 180.0;
                        const glm::dvec2 at = glm::floor(center + radius * glm::dvec2(std::cos(angle), std::sin(angle)));
                        // Measures from the pixel's centre, hence the half: pixel (190, 90) gives
                        // (30.5, 0.5).
                        const glm::dvec2 local = at + 0.5 - center;
                        // Clockwise slices end at a smaller angle: a tenth of a turn from 90 ends
                        // at 54.
                        const double startDegrees = origin, endDegrees = origin + (clockwise ? -360.0 : 360.0) * amount;
                        bool nearEdge = false;
                        for (const double edge : {startDegrees, endDegrees}) {
                            const glm::dvec2 d(std::cos(glm::radians(edge)), std::sin(glm::radians(edge)));
                            // With d of unit length the cross product is the distance to the
                            // edge's line. The dot product limits the exclusion to the side the
                            // edge is on, so pixels on its extension beyond the centre are still
                            // tested.
                            if (std::abs(d.x * local.y - d.y * local.x) < 2.0 && glm::dot(d, local) > 0.0) nearEdge = true;
                        }
                        if (nearEdge) continue;
                        // The counter goes up only on a mismatch, and its old value of zero marks
                        // the first one, whose position is kept for the message.
                        if (Painted(image, glm::ivec2(at)) != InSliceByAngle(local, fill) && !wrong++) firstWrong = at;
                    }
                EXPECT_EQ(wrong, 0) << "amount " << amount << ", from " << origin
                                    << (clockwise ? " clockwise" : " counter-clockwise") << ", first at " << firstWrong.x
                                    << "," << firstWrong.y;
            }
}

TEST_F(GlUi, AnEmptySliceShowsNothingAndAFullOneAll) {
    // The centre sits on a pixel centre, so the start line runs through a column of pixel centres.
    const Rect square(100.5f, 40.5f, 80, 80);
    for (const float amount : {0.0f, -0.5f}) {
        const Bitmap image = Paint([&](UiPainter& p) { p.DrawRect(square, Color::white, {0, 0, 0, {amount, 90.0f, true}}); });
        EXPECT_EQ(render->lastFrameStats().overlayBatches, 0) << "amount " << amount;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x)
                ASSERT_FALSE(Painted(image, {x, y})) << "amount " << amount << " at " << x << "," << y;
    }
    for (const float amount : {1.0f, 1.5f}) {
        const Bitmap image = Paint([&](UiPainter& p) { p.DrawRect(square, Color::white, {0, 0, 0, {amount, 90.0f, true}}); });
        // One probe in each quadrant around the centre (140.5, 80.5). If 1.5 wrapped round to half
        // a turn, the two probes at x 110 would stay dark.
        for (const glm::ivec2 at : {glm::ivec2{110, 110}, glm::ivec2{170, 110}, glm::ivec2{110, 50}, glm::ivec2{170, 50}})
            EXPECT_TRUE(Painted(image, at)) << "amount " << amount << " at " << at.x << "," << at.y;
    }
}

}  // namespace
