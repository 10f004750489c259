// The renderer of a run without a screen: the null renderer does no GL at all, and pictures can
// still be had on demand from an offscreen context.

#include "RenderTestSupport.h"

#include "engine/render/RenderTexture.h"
#include "engine/render/ScreenCapture.h"
#include "engine/render/UiPainter.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiScreen.h"
#include "engine/ui/WidgetPainter.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

using namespace engine;

namespace {

/// Libraries that only a GL call brings into the process (epoxy loads the GL and EGL libraries,
/// and they the driver, on first use).
std::string GlLibrariesLoaded() {
    // Each line of this file describes one mapped region of the process, with the path of the
    // mapped file at its end, so a loaded library shows up here however it was brought in.
    std::ifstream maps("/proc/self/maps");
    std::string line, found;
    for (const char* name : {"libGL", "libEGL", "_dri.so", "libgallium", "libglapi"}) {
        // Reading to the end for the previous name leaves the stream in a failed state. Without
        // clear() the seek would fail too, and each later name would find nothing.
        maps.clear();
        maps.seekg(0);
        while (std::getline(maps, line))
            if (line.find(name) != std::string::npos) {
                // Keeps the path from its first slash and drops the addresses before it; a line
                // without a slash is kept whole. The break limits each name to one entry, as a
                // library is usually mapped in several regions.
                found += line.substr(line.find('/') == std::string::npos ? 0 : line.find('/')) + "\n";
                break;
            }
    }
    return found;
}

/// A widget that notes what the painter of the frame measures, as Text does when it lays out.
class MeasuringProbe : public Graphic {
public:
    int paints = 0;
    float measured = 0.0f;
    glm::mat3 toScreen{1.0f};

    // Measures the same string at the same size as the tests do through the frame's painter, so
    // the two widths can be compared directly.
    void Paint(WidgetPainter& painter, const UiElement& element) override {
        ++paints;
        measured = painter.MeasureText("Satın al", 24.0f, false).x;
        toScreen = element.toScreen;
    }
};

class HeadlessRender : public rendertest::RuntimeTest {
protected:
    /// A little of everything the GL backend would have to draw.
    static std::shared_ptr<RenderTexture> BuildScene() {
        AddSun({1, -1, 0.5f});
        AddCamera({0, 2, -6}, {0, 0, 0})->gameObject().tag = "MainCamera";
        AddShape(PrimitiveType::Plane, {0, 0, 0}, glm::vec3(1), Color::white);
        AddShape(PrimitiveType::Cube, {0, 0.5f, 0}, glm::vec3(1), {0.2f, 0.5f, 1, 1}, {0.1f, 0, 0, 1});
        // The mirror gives the scene a second camera that draws into a texture; the overlay draws
        // that texture and ReadTexture tries to read it back.
        auto mirror = RenderTexture::Create(64, 32, "Mirror");
        AddCamera({0, 1, 1}, {0, 1, -5}, "MirrorCamera")->targetTexture = mirror;
        return mirror;
    }
    /// A canvas authored for 1920×1080 with a panel, a best-fitting label and a probe.
    static MeasuringProbe& BuildCanvas() {
        GameObject* go = GameObject::Create("Canvas");
        go->AddComponent<Canvas>();
        go->AddComponent<CanvasScaler>();
        RectTransform& root = RectTransform::Of(*go);
        root.CreateChild("panel").gameObject().AddComponent<engine::Image>()->cornerRadius = 12;
        Text& label = *root.CreateChild("label").gameObject().AddComponent<Text>();
        label.text = "Купить автомобиль";
        label.resizeTextForBestFit = true;
        // The probe belongs to its game object; the caller gets only a reference and must not use
        // it once the runtime has been reset.
        return *root.CreateChild("probe").gameObject().AddComponent<MeasuringProbe>();
    }
    static void RunNullRendererAndExit();
};

// Runs in the child process of a death test, where a failed EXPECT would not reach the parent.
// Problems are therefore gathered as text and reported through stderr and the exit code.
void HeadlessRender::RunNullRendererAndExit() {
    Runtime::Reset();
    Log::SetEcho(false);
    // No backend factory is set here, unlike in the screenshot test below, so the whole run stays
    // on the null renderer.
    auto& render = Runtime::AddSystem(std::make_unique<RenderSystem>());
    auto mirror = BuildScene();
    const MeasuringProbe& probe = BuildCanvas();
    int overlayCalls = 0;
    float measured = 0.0f;
    render.AddOverlay([&](UiPainter& p) {
        ++overlayCalls;
        measured = p.MeasureText("Satın al", 24.0f);
        // Nothing checks the result of these three draws; they are here so that a GL call made by
        // any of them would show in the library list.
        p.DrawRect(Rect(0, 0, 10, 10), Color::white, {4, 0, 0, {}});
        p.DrawText("Привет", Rect(0, 0, 100, 40), TextStyle{});
        p.DrawTexture(Rect(0, 0, 10, 10), *mirror);
    });
    for (int i = 0; i < 5; ++i) Runtime::RunFrame(1.0f / 60.0f);

    // The process id keeps parallel runs apart, so the later exists() check cannot find a file
    // written by another run.
    const auto path = std::filesystem::temp_directory_path() / ("parkline-null-" + std::to_string(::getpid()) + ".png");
    const auto shot = ScreenCapture::CaptureScreenshot(path);
    Bitmap image;
    std::string error;
    const bool readTexture = render.ReadTexture(*mirror, image, error);
    // Taken after the frames, the screenshot and the texture read, so that a library loaded by any
    // of them is caught.
    const std::string loaded = GlLibrariesLoaded();

    std::string problems;
    if (overlayCalls != 5) problems += "overlays ran " + std::to_string(overlayCalls) + " times, not 5\n";
    // Written as a negated comparison so that NaN counts as a problem as well as zero.
    if (!(measured > 0.0f)) problems += "text measured " + std::to_string(measured) + "\n";
    if (probe.paints != 5) problems += "canvases were painted " + std::to_string(probe.paints) + " times, not 5\n";
    if (probe.measured != measured) problems += "the canvas measured " + std::to_string(probe.measured) + "\n";
    if (shot.ok || std::filesystem::exists(path)) problems += "a screenshot was reported or written\n";
    if (shot.message.find("no graphics") == std::string::npos) problems += "screenshot message: " + shot.message + "\n";
    if (readTexture) problems += "a render texture was read\n";
    if (!loaded.empty()) problems += "GL libraries were loaded:\n" + loaded;
    std::fputs(problems.c_str(), stderr);
    Runtime::Reset();
    // Leaves at once without running static destructors or exit handlers; the parent expects code
    // 0, which means that no problem was noted.
    std::_Exit(problems.empty() ? 0 : 1);
}

TEST_F(HeadlessRender, TheNullRendererRunsSceneAndInterfaceWithoutTouchingGl) {
    // In a fresh process: a test before this one may have loaded GL into ours.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The empty pattern matches whatever the child prints, so the exit code alone decides.
    EXPECT_EXIT(RunNullRendererAndExit(), ::testing::ExitedWithCode(0), "");
}

TEST_F(HeadlessRender, CanvasesAreLaidOutOnThePictureAndMeasuredWithTheScreensFaces) {
    auto& render = Runtime::AddSystem(std::make_unique<RenderSystem>());
    MeasuringProbe& probe = BuildCanvas();
    Display::SetSize(640, 360);  // a third of the reference layout
    EXPECT_EQ(UiScreen::size, glm::vec2(640, 360));
    for (int i = 0; i < 3; ++i) Runtime::RunFrame(1.0f / 60.0f);
    EXPECT_EQ(probe.paints, 3);
    EXPECT_FLOAT_EQ(probe.measured, render.painter().MeasureText("Satın al", 24.0f));
    // The first matrix entry is the horizontal scale: 640 / 1920 = 1/3. The height gives the same
    // ratio, 360 / 1080, so it does not matter which side the scaler goes by.
    EXPECT_NEAR(probe.toScreen[0][0], 1.0f / 3.0f, 1e-5f);

    probe.gameObject().GetComponentInParent<Canvas>()->SetEnabled(false);
    Runtime::RunFrame(1.0f / 60.0f);
    EXPECT_EQ(probe.paints, 3) << "a disabled canvas is not painted";
}

TEST_F(HeadlessRender, ScreenshotsBringUpOffscreenGraphicsAndDrawOnlyWhenAsked) {
    auto& render = Runtime::AddSystem(std::make_unique<RenderSystem>());
    int factoryCalls = 0;
    // On failure the reason goes into error and null is returned; on success the backend takes
    // over ownership of the context.
    render.SetBackendFactory([&](std::string& error) -> std::unique_ptr<RenderBackend> {
        ++factoryCalls;
        auto context = EglOffscreenContext::Create(error);
        if (!context) return nullptr;
        return GlRenderBackend::Create(std::move(context), error);
    });
    BuildScene();
    for (int i = 0; i < 3; ++i) Runtime::RunFrame(1.0f / 60.0f);
    // Three frames have run, yet none was drawn: drawing waits until somebody asks for the
    // picture.
    EXPECT_EQ(render.framesDrawn(), 0u);

    Bitmap image;
    std::string error;
    ASSERT_TRUE(render.ReadScreen(image, error)) << error;
    EXPECT_EQ(factoryCalls, 1);
    EXPECT_EQ(render.framesDrawn(), 1u);
    EXPECT_EQ(image.width(), kWidth);
    // The sky is there: the frame was really drawn, not an empty buffer.
    EXPECT_GT(Brightness(image.Pixel(kWidth / 2, 2)), 0.3f);

    ASSERT_TRUE(render.ReadScreen(image, error)) << error;
    EXPECT_EQ(render.framesDrawn(), 1u);  // the same frame, not drawn again
    for (int i = 0; i < 3; ++i) Runtime::RunFrame(1.0f / 60.0f);
    EXPECT_EQ(render.framesDrawn(), 1u);  // still on demand only
    ASSERT_TRUE(render.ReadScreen(image, error)) << error;
    // Three more frames passed since the last read but cost a single draw, from 1 to 2, and the
    // backend made by the first read is used again.
    EXPECT_EQ(render.framesDrawn(), 2u);
    EXPECT_EQ(factoryCalls, 1);
}

TEST_F(HeadlessRender, OverlaysRunInOrderAndMayAddOrRemoveOthersWhileTheyRun) {
    auto& render = Runtime::AddSystem(std::make_unique<RenderSystem>());
    std::string calls;
    int late = 0;
    render.AddOverlay([&](UiPainter&) { calls += "a"; }, 5);
    const int b = render.AddOverlay([&](UiPainter&) { calls += "b"; }, 5);
    // Order -1 puts this overlay ahead of the two at 5 although it was added last, so it can
    // remove b before b's turn comes.
    render.AddOverlay([&](UiPainter& p) {
        calls += "c";
        EXPECT_EQ(p.canvasSize(), glm::ivec2(kWidth, kHeight));
        // The id in late doubles as a flag: it is zero until d has been added, so the change
        // happens in the first frame only. This relies on AddOverlay returning a non-zero id.
        if (late == 0) {
            render.RemoveOverlay(b);
            late = render.AddOverlay([&](UiPainter&) { calls += "d"; }, -10);
        }
    }, -1);
    Runtime::RunFrame(1.0f / 60.0f);
    EXPECT_EQ(calls, "ca");  // b was removed before its turn; d waits for the next frame
    calls.clear();
    Runtime::RunFrame(1.0f / 60.0f);
    EXPECT_EQ(calls, "dca");
    // late keeps its old value after the removal, so c does not add d again and the next frame
    // gives "ca".
    render.RemoveOverlay(late);
    calls.clear();
    Runtime::RunFrame(1.0f / 60.0f);
    EXPECT_EQ(calls, "ca");
}

TEST_F(HeadlessRender, AFailingGraphicsFactoryIsReportedOnceAndNothingIsWritten) {
    auto& render = Runtime::AddSystem(std::make_unique<RenderSystem>());
    int calls = 0;
    render.SetBackendFactory([&](std::string& error) -> std::unique_ptr<RenderBackend> {
        ++calls;
        error = "no display here";
        return nullptr;
    });
    const auto path = std::filesystem::temp_directory_path() / ("parkline-nogl-" + std::to_string(::getpid()) + ".png");
    const auto first = render.CaptureScreenshot(path);
    EXPECT_FALSE(first.ok);
    EXPECT_NE(first.message.find("no display here"), std::string::npos) << first.message;
    // The second attempt must fail as well, but without asking the factory again: calls stays at
    // 1.
    EXPECT_FALSE(render.CaptureScreenshot(path).ok);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(std::filesystem::exists(path));
}

}  // namespace
