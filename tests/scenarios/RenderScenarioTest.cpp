// Pictures of Level1 as the player sees it, taken by the real program through its offscreen GL
// context: at the start, reversing, and on the finish screen. Each picture is kept under the build
// folder's artifacts/render/ and checked for what must be in it.

#include "ScenarioTest.h"

#include "engine/render/Bitmap.h"
#include "engine/render/PngFile.h"

#include <gtest/gtest.h>
#include <glm/glm.hpp>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// A box of the picture in fractions of its width and height, from the top-left.
struct Region {
    float x0, y0, x1, y1;
};

float Luminance(const glm::vec4& c) { return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b; }

template <class F>
float FractionWhere(const engine::Bitmap& image, Region r, F&& test) {
    const int x0 = static_cast<int>(r.x0 * image.width()), x1 = static_cast<int>(r.x1 * image.width());
    const int y0 = static_cast<int>(r.y0 * image.height()), y1 = static_cast<int>(r.y1 * image.height());
    int hits = 0, total = 0;
    for (int y = y0; y < y1; y += 2)
        for (int x = x0; x < x1; x += 2, ++total) hits += test(image.Pixel(x, y)) ? 1 : 0;
    return total ? static_cast<float>(hits) / static_cast<float>(total) : 0.0f;
}

glm::vec3 MedianColour(const engine::Bitmap& image, Region r) {
    std::vector<float> channel[3];
    for (int y = static_cast<int>(r.y0 * image.height()); y < static_cast<int>(r.y1 * image.height()); y += 2)
        for (int x = static_cast<int>(r.x0 * image.width()); x < static_cast<int>(r.x1 * image.width()); x += 2) {
            const glm::vec4 c = image.Pixel(x, y);
            for (int i = 0; i < 3; ++i) channel[i].push_back(c[i]);
        }
    glm::vec3 median(0.0f);
    for (int i = 0; i < 3; ++i) {
        if (channel[i].empty()) continue;
        std::nth_element(channel[i].begin(), channel[i].begin() + channel[i].size() / 2, channel[i].end());
        median[i] = channel[i][channel[i].size() / 2];
    }
    return median;
}

float LuminanceSpread(const engine::Bitmap& image) {
    float sum = 0.0f, sumSq = 0.0f;
    int n = 0;
    for (int y = 0; y < image.height(); y += 4)
        for (int x = 0; x < image.width(); x += 4, ++n) {
            const float l = Luminance(image.Pixel(x, y));
            sum += l;
            sumSq += l * l;
        }
    const float mean = sum / static_cast<float>(n);
    return std::sqrt(std::max(0.0f, sumSq / static_cast<float>(n) - mean * mean));
}

class RenderScenario : public ScenarioTest {
protected:
    void SetUp() override { fs::create_directories(out); }

    // Plays `script` in Level1 and reads back the pictures it took. Skips when this machine has no
    // offscreen GL context to draw with.
    std::vector<engine::Bitmap> Take(const std::string& script, const std::vector<std::string>& names) {
        // The chase view from behind the car, as the menu's first start stores it.
        const ProcessResult run = PlayScript(kLessonDone + std::string("set pref CameraIndex int 1\n") + script, {"--scene", "Level1"});
        if (run.exitCode != 0 && run.err.find("offscreen") != std::string::npos) {
            skipped = true;
            return {};
        }
        EXPECT_EQ(run.exitCode, 0) << run.err;
        std::vector<engine::Bitmap> pictures;
        for (const std::string& name : names) {
            auto read = engine::PngFile::Read(out / name);
            EXPECT_TRUE(read.image) << name << ": " << read.message;
            pictures.push_back(read.image ? std::move(*read.image) : engine::Bitmap());
        }
        return pictures;
    }
    std::string Shot(const std::string& name) const { return "screenshot " + (out / name).string() + "\n"; }

    // The chase view: a picture with contrast, the car standing out from the asphalt in the middle
    // of the lower half, and the driving controls drawn at the bottom corners.
    static void ExpectChaseView(const engine::Bitmap& image, const char* what) {
        ASSERT_FALSE(image.empty()) << what;
        EXPECT_GT(LuminanceSpread(image), 0.08f) << what << ": the picture is nearly flat";
        const glm::vec3 asphalt = MedianColour(image, {0.02f, 0.50f, 0.22f, 0.62f});
        auto notAsphalt = [&](const glm::vec4& c) { return glm::distance(glm::vec3(c), asphalt) > 0.12f; };
        EXPECT_LT(FractionWhere(image, {0.02f, 0.50f, 0.22f, 0.62f}, notAsphalt), 0.2f)
            << what << ": the side of the view is not open ground";
        // The car stands out from the asphalt in the middle of the lower half, and the ground
        // beside it and below the steering buttons is open (a camera inside or too near the car
        // fills those with the body too).
        EXPECT_GT(FractionWhere(image, {0.44f, 0.45f, 0.56f, 0.66f}, notAsphalt), 0.6f)
            << what << ": no car in the middle of the view";
        for (Region beside : {Region{0.78f, 0.40f, 0.84f, 0.60f}, Region{0.33f, 0.82f, 0.40f, 0.98f}})
            EXPECT_LT(FractionWhere(image, beside, notAsphalt), 0.2f)
                << what << ": the ground beside the car is covered (" << beside.x0 << ", " << beside.y0 << ")";
        // Controls: dark rounded panels with light captions (steering at the left, pedals and lever
        // at the right).
        auto panel = [](const glm::vec4& c) { return Luminance(c) < 0.3f; };
        auto caption = [](const glm::vec4& c) { return Luminance(c) > 0.85f; };
        for (Region r : {Region{0.05f, 0.68f, 0.32f, 0.9f}, Region{0.6f, 0.66f, 0.95f, 0.93f}}) {
            EXPECT_GT(FractionWhere(image, r, panel), 0.3f) << what << ": a control panel is missing";
            EXPECT_GT(FractionWhere(image, r, caption), 0.005f) << what << ": a control has no caption";
        }
    }

    fs::path out = fs::path(PARKLINE_ARTIFACT_DIR) / "render";
    bool skipped = false;
};

TEST_F(RenderScenario, LevelOneAtTheStartAndReversingShowsTheCarAndTheControls) {
    auto pictures = Take("wait 3.5\n" + Shot("Level1-start.png") +
                             "slider gearSlider 2\npress gas\nwait 1.2\n" + Shot("Level1-reverse.png") + "quit\n",
                         {"Level1-start.png", "Level1-reverse.png"});
    if (skipped) GTEST_SKIP() << "no offscreen GL context on this machine";
    ASSERT_EQ(pictures.size(), 2u);
    ExpectChaseView(pictures[0], "start");
    ExpectChaseView(pictures[1], "reverse");
}

TEST_F(RenderScenario, TheFinishScreenCoversTheViewWithItsPanel) {
    auto pictures = Take("wait 3.5\nslider gearSlider 0\npress gas\nwait 3\nrelease gas\n"
                         "press fren\nwait 2\nrelease fren\nslider gearSlider 3\nwait 2.5\n"
                         "expect active finishScreen true\n" + Shot("Level1-finish.png") + "quit\n",
                         {"Level1-finish.png"});
    if (skipped) GTEST_SKIP() << "no offscreen GL context on this machine";
    ASSERT_EQ(pictures.size(), 1u);
    const engine::Bitmap& image = pictures[0];
    ASSERT_FALSE(image.empty());
    EXPECT_GT(LuminanceSpread(image), 0.05f);
    // The driving controls are gone from the bottom corners; the finish panel fills the middle.
    auto caption = [](const glm::vec4& c) { return Luminance(c) > 0.85f; };
    const float middleCaptions = FractionWhere(image, {0.3f, 0.25f, 0.7f, 0.75f}, caption);
    EXPECT_GT(middleCaptions, 0.005f) << "the finish panel shows no text";
}

}  // namespace
