// The interface toolkit drawn by the renderer over a lit 3D scene, read back from a screenshot.

#include "RenderTestSupport.h"

#include "engine/render/Palette.h"
#include "engine/render/PngFile.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiScreen.h"

#include <filesystem>
#include <string>
#include <unistd.h>

using namespace engine;
using rendertest::ColorNear;

namespace {

// Checks that a canvas with a panel, two labels and a button is painted over a lit 3D scene. SetUp
// builds the scene, with a box where the button will lie, and the test then takes two pictures of
// it: one with the canvas disabled as a baseline, one with it enabled, saved as a PNG and read
// back. Counting matching pixels inside the widgets' own screen bounds ties the checks to the
// layout. Those bounds have y up, as has ScreenPixel, while Bitmap::Pixel counts rows from the
// top.
class GlCanvas : public rendertest::GlTest {
protected:
    static constexpr int kShotWidth = 640;
    static constexpr int kShotHeight = 360;

    void SetUp() override {
        GlTest::SetUp();
        if (IsSkipped()) return;
        Display::SetSize(kShotWidth, kShotHeight);
        AddSun({0.6f, -1.0f, 0.8f});
        camera = AddCamera({0, 2.5f, -6}, {0, 0.5f, 0});
        AddShape(PrimitiveType::Plane, {0, 0, 0}, glm::vec3(2), Palette::asphalt);
        box = AddShape(PrimitiveType::Cube, {0, 0.75f, 0}, glm::vec3(1.5f), Palette::spotGreen);
    }

    /// A widget of `size` reference pixels with its lower-left corner at `min` of the parent.
    static RectTransform& Place(Component& parent, const std::string& name, glm::vec2 min, glm::vec2 size) {
        RectTransform& rt = RectTransform::Of(parent.gameObject()).CreateChild(name);
        // With both anchors on one point sizeDelta is the size itself, and the zero pivot makes
        // anchoredPosition the lower-left corner.
        rt.anchorMin = rt.anchorMax = rt.pivot = glm::vec2(0.0f);
        rt.anchoredPosition = min;
        rt.sizeDelta = size;
        return rt;
    }
    static Text& Label(Component& parent, const std::string& name, glm::vec2 min, glm::vec2 size,
                       const char* text, const glm::vec4& colour) {
        Text& t = *Place(parent, name, min, size).gameObject().AddComponent<Text>();
        t.text = text;
        t.fontSize = 64;
        t.colour = colour;
        t.alignment = TextAnchor::MiddleLeft;
        return t;
    }

    /// Pixels of `rect` (screen pixels, y up) that `test` accepts.
    template <class Test>
    static int Count(const Bitmap& image, const Rect& rect, Test test) {
        int n = 0;
        // Skips the border, where edges may be blended with what lies behind: a rect from 10 to 20
        // is counted from 11 to 18, its width less 2.
        for (int y = static_cast<int>(rect.y) + 1; y < static_cast<int>(rect.yMax()) - 1; ++y)
            for (int x = static_cast<int>(rect.x) + 1; x < static_cast<int>(rect.xMax()) - 1; ++x)
                n += test(ScreenPixel(image, x, y)) ? 1 : 0;
        return n;
    }

    Camera* camera = nullptr;
    GameObject* box = nullptr;
};

TEST_F(GlCanvas, TheInterfaceIsDrawnOverTheSceneAndItsTextIsThere) {
    GameObject* canvasObject = GameObject::Create("Canvas");
    Canvas& canvas = *canvasObject->AddComponent<Canvas>();
    canvasObject->AddComponent<CanvasScaler>();  // authored for 1920×1080, shown at a third
    // At a third of its size the panel starts at y 200 on screen, above the button, which spans
    // about x 253 to 387 and y 127 to 193.
    Image& panel = *Place(canvas, "panel", {40, 600}, {1000, 440}).gameObject().AddComponent<Image>();
    panel.colour = Palette::panel;
    panel.cornerRadius = 24;
    Text& turkish = Label(panel, "turkish", {40, 240}, {920, 160}, "Şoför İĞ ağır", Palette::text);
    Text& cyrillic = Label(panel, "cyrillic", {40, 40}, {920, 160}, "Ёжик в тумане", Palette::text);
    // The button sits where the camera sees the box.
    RectTransform& buttonRect = Place(canvas, "playButton", {760, 380}, {400, 200});
    Image& buttonImage = *buttonRect.gameObject().AddComponent<Image>();
    buttonImage.colour = Palette::accent;
    buttonImage.cornerRadius = 30;
    buttonRect.gameObject().AddComponent<Button>();

    ASSERT_EQ(UiScreen::size, glm::vec2(kShotWidth, kShotHeight))
        << "the interface is laid out on the picture";
    const Rect button = buttonRect.screenBounds();
    // Without this overlap a button full of accent colour would not show that the interface hides
    // the scene.
    ASSERT_TRUE(button.Contains(glm::vec2(camera->WorldToScreenPoint(box->transform().position()))));

    canvas.SetEnabled(false);
    const Bitmap scene = Frame();
    const auto isButton = [](const glm::vec4& c) { return ColorNear(c, Palette::accent, 0.03f) == true; };
    const auto isInk = [](const glm::vec4& c) { return Brightness(c) > 0.8f; };
    EXPECT_EQ(Count(scene, button, isButton), 0) << "without the canvas the box shows there";
    // The green box must be visible here, or the zero count above could come from an empty
    // picture.
    EXPECT_GT(scene.Pixel(kShotWidth / 2, kShotHeight / 2).g, 0.3f);

    canvas.SetEnabled(true);
    Frame();
    const auto path = std::filesystem::path(::testing::TempDir()) /
                      ("parkline-canvas-over-scene-" + std::to_string(::getpid()) + ".png");
    // The checks below read this file, so they cover the capture and the PNG round trip as well as
    // the drawing.
    ASSERT_TRUE(render->CaptureScreenshot(path).ok);
    const PngFile::ReadResult read = PngFile::Read(path);
    ASSERT_TRUE(read.image) << read.message;
    const Bitmap& shot = *read.image;
    ASSERT_EQ(shot.width(), kShotWidth);

    // Inside its rounded corners the button covers the box completely.
    const Rect inner(button.x + 12, button.y + 12, button.width - 24, button.height - 24);
    const int innerPixels = static_cast<int>((inner.width - 2) * (inner.height - 2));
    EXPECT_GE(Count(shot, inner, isButton), innerPixels - 2);
    EXPECT_TRUE(ColorNear(ScreenPixel(shot, 40, kShotHeight - 40), Palette::panel, 0.03f));

    for (const Text* label : {&turkish, &cyrillic}) {
        SCOPED_TRACE(label->text);
        const Rect area = label->rectTransform().screenBounds();
        const int ink = Count(shot, area, isInk);
        EXPECT_GT(ink, 150) << "letters are drawn";
        // A label covers about 307 by 53 pixels, so the limit is near 8177.
        EXPECT_LT(ink, static_cast<int>(area.width * area.height) / 2) << "as letters, not a filled box";
    }
    // Between the labels the panel is bare: the ink is the letters, not the sky behind.
    const Rect gap = Rect::MinMax(
        cyrillic.rectTransform().screenBounds().x, cyrillic.rectTransform().screenBounds().yMax(),
        turkish.rectTransform().screenBounds().xMax(), turkish.rectTransform().screenBounds().y);
    // The labels are 40 reference pixels apart, about 13 on screen; a thinner strip could leave
    // Count no rows and make the zero below meaningless.
    ASSERT_GT(gap.height, 10.0f);
    EXPECT_EQ(Count(shot, gap, isInk), 0);
    EXPECT_GT(Count(scene, gap, isInk), 0) << "the sky is bright there without the panel";
    std::filesystem::remove(path);
}

}  // namespace
