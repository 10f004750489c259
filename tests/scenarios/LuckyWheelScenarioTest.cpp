// The lucky wheel played by the real program on one store: a free spin, a spin for a video, then
// the hour of rest — which goes on while the game is closed. The second run starts 20 minutes
// later on the local clock (moved with PARKLINE_CLOCK_OFFSET_SECONDS). Pictures of the wheel
// mid-spin and of the prize panel are kept under the build folder's artifacts/luckywheel/.

#include "ScenarioTest.h"
#include "tests/support/ScopedEnv.h"

#include "engine/prefs/SqlitePreferenceStore.h"
#include "engine/render/Bitmap.h"
#include "engine/render/PngFile.h"

#include <gtest/gtest.h>
#include <glm/glm.hpp>

#include <algorithm>
#include <filesystem>
#include <regex>
#include <string>

namespace fs = std::filesystem;

namespace {

// The first start: past the licence, no tours.
constexpr const char* kFirstStart =
    "set pref IsInGameTutorial int 1\n"
    "set pref MainTut int 1\n"
    "click AcceptEULA\n";
// The menu faded in, the wheel open.
constexpr const char* kOpenWheel =
    "wait 1.5\n"
    "click luckyWheelButton\n"
    "wait 0.5\n";

struct Region {
    float x0, y0, x1, y1;  // fractions of the picture, from the top-left
};

template <class F>
float FractionWhere(const engine::Bitmap& image, Region r, F&& test) {
    int hits = 0, total = 0;
    for (int y = static_cast<int>(r.y0 * image.height()); y < static_cast<int>(r.y1 * image.height()); y += 2)
        for (int x = static_cast<int>(r.x0 * image.width()); x < static_cast<int>(r.x1 * image.width()); x += 2, ++total)
            hits += test(image.Pixel(x, y)) ? 1 : 0;
    return total ? static_cast<float>(hits) / static_cast<float>(total) : 0.0f;
}

bool Vivid(const glm::vec4& c) {
    return std::max({c.r, c.g, c.b}) - std::min({c.r, c.g, c.b}) > 0.35f && std::max({c.r, c.g, c.b}) > 0.5f;
}
bool Gold(const glm::vec4& c) { return c.r > 0.85f && c.g > 0.6f && c.b < 0.35f; }
bool Dark(const glm::vec4& c) { return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b < 0.2f; }

class LuckyWheelScenario : public ScenarioTest {
protected:
    engine::PreferenceStore& Store() {
        opened = engine::SqlitePreferenceStore::Open(store());
        EXPECT_TRUE(opened.store) << opened.message;
        return *opened.store;
    }
    std::string Shot(const std::string& name) const { return "screenshot " + (out / name).string() + "\n"; }

    engine::SqlitePreferenceStore::OpenResult opened;
    fs::path out = fs::path(PARKLINE_ARTIFACT_DIR) / "luckywheel";
};

TEST_F(LuckyWheelScenario, FreeSpinThenAVideoSpinThenTheWaitGoesOnWhileTheGameIsClosed) {
    fs::create_directories(out);
    // The back key takes whichever prize the wheel gave (coins or a car).
    const ProcessResult first = PlayScript(std::string(kFirstStart) + kOpenWheel +
                                           "expect active freeIcon true\n"
                                           "click spinButtonLarge\n"
                                           "wait 2\n" + Shot("wheel-mid-spin.png") +
                                           "wait 4.5\n"
                                           "expect active rewardPanel true\n" + Shot("wheel-prize.png") +
                                           "key tap Escape\n"
                                           "wait 0.5\n"
                                           "expect active rewardPanel false\n"
                                           "expect pref SpinCount 1\n"
                                           "expect active videoIcon true\n"
                                           "expect active freeIcon false\n"
                                           // The video (a few seconds of sponsor screen), then the spin it paid for.
                                           "click spinButtonLarge\n"
                                           "wait 12.5\n"
                                           "expect active rewardPanel true\n"
                                           "key tap Escape\n"
                                           "wait 0.5\n"
                                           "expect pref SpinCount 2\n"
                                           "expect active spinAgainText true\n"
                                           "expect active videoIcon false\n"
                                           "quit\n");
    ASSERT_EQ(first.exitCode, 0) << first.err;
    {
        engine::PreferenceStore& prefs = Store();
        EXPECT_EQ(prefs.GetInt("SpinCount"), 2);
        // Just under the hour: counted from the start of the video, which took seconds.
        const float left = prefs.GetFloat("SpinTimer");
        EXPECT_LT(left, 3600.0f);
        EXPECT_GT(left, 3560.0f);
        // ISO 8601 local time, the same whatever the device's language.
        EXPECT_TRUE(std::regex_match(prefs.GetString("DateTimeNow"),
                                     std::regex(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d)")))
            << prefs.GetString("DateTimeNow");
        EXPECT_TRUE(prefs.HasKey("ExpectedResult"));
        opened.store.reset();
    }

    // Twenty minutes later: about forty minutes to go, and a spin only asks to wait.
    ScopedEnv later("PARKLINE_CLOCK_OFFSET_SECONDS", "1200");
    const ProcessResult second = PlayScript(std::string(kOpenWheel) +
                                            "expect active spinAgainText true\n"
                                            "expect pref SpinCount 2\n" + Shot("wheel-countdown.png") +
                                            "click spinButtonLarge\n"
                                            "expect active TimerFailPopup true\n"
                                            "quit\n",
                                            {}, "later.txt");
    ASSERT_EQ(second.exitCode, 0) << second.err;
    const float left = Store().GetFloat("SpinTimer");
    EXPECT_LT(left, 2400.0f);
    EXPECT_GT(left, 2340.0f);
}

TEST_F(LuckyWheelScenario, TheWheelMidSpinAndThePrizePanelAreDrawn) {
    fs::create_directories(out);
    const ProcessResult run = PlayScript(std::string(kFirstStart) + kOpenWheel + Shot("wheel-rest.png") +
                                         "click spinButtonLarge\nwait 2\n" + Shot("wheel-spinning.png") +
                                         "wait 4.5\n" + Shot("wheel-prize-panel.png") + "quit\n");
    if (run.exitCode != 0 && run.err.find("offscreen") != std::string::npos)
        GTEST_SKIP() << "no offscreen GL context on this machine";
    ASSERT_EQ(run.exitCode, 0) << run.err;
    auto read = [&](const char* name) {
        auto image = engine::PngFile::Read(out / name);
        EXPECT_TRUE(image.image) << name << ": " << image.message;
        return image.image ? std::move(*image.image) : engine::Bitmap();
    };
    const engine::Bitmap rest = read("wheel-rest.png");
    const engine::Bitmap spinning = read("wheel-spinning.png");
    const engine::Bitmap prize = read("wheel-prize-panel.png");
    ASSERT_FALSE(rest.empty() || spinning.empty() || prize.empty());

    const Region wheel{0.22f, 0.25f, 0.50f, 0.80f};   // inside the rim, left of centre
    const Region spinButton{0.68f, 0.42f, 0.88f, 0.53f};
    // The coloured segments fill the wheel, at rest and spinning.
    EXPECT_GT(FractionWhere(rest, wheel, Vivid), 0.6f);
    EXPECT_GT(FractionWhere(spinning, wheel, Vivid), 0.6f);
    // The big gold spin button is there at rest and gone while the wheel turns.
    EXPECT_GT(FractionWhere(rest, spinButton, Gold), 0.5f);
    EXPECT_LT(FractionWhere(spinning, spinButton, Gold), 0.05f);
    // The prize card covers the middle and dims the wheel; its coin or car is drawn on it.
    const Region card{0.32f, 0.26f, 0.68f, 0.74f};
    EXPECT_GT(FractionWhere(prize, card, Dark), 0.5f);
    EXPECT_LT(FractionWhere(prize, wheel, Vivid), 0.2f);
    EXPECT_GT(FractionWhere(prize, {0.44f, 0.38f, 0.56f, 0.55f}, [](const glm::vec4& c) { return !Dark(c); }), 0.1f);
}

TEST_F(LuckyWheelScenario, AClockOffsetThatIsNotANumberIsRefusedAndTheStoreIsLeftAlone) {
    ScopedEnv bad("PARKLINE_CLOCK_OFFSET_SECONDS", "20 minutes");
    const ProcessResult run = PlayScript("quit\n");
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.err.find("PARKLINE_CLOCK_OFFSET_SECONDS"), std::string::npos) << run.err;
    EXPECT_FALSE(fs::exists(store()));
}

}  // namespace
