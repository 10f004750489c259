#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "ScenarioTest.h"

#include "engine/render/PngFile.h"

#include <glm/glm.hpp>

namespace fs = std::filesystem;

namespace {

// Rewarded videos in the real program: the local provider's sponsor screen runs its 5 s countdown
// on simulated time, so a script waits it out ("wait 6") or closes it early with its "×".
class RewardedVideoScenario : public ScenarioTest {
protected:
    static constexpr const char* kWatched =
        "expect active RewardedVideoScreen true\n"
        "wait 6\n"
        "expect active RewardedVideoScreen false\n";

    // A player past the licence, the menu lesson and the first-level lesson, in the menu.
    static std::string InTheMenu(float coins) {
        return "set pref MainTut int 1\n"
               "set pref IsInGameTutorial int 1\n"
               "click AcceptEULA\n"
               "wait 1.2\n"
               "set pref PlayerCoin float " + std::to_string(coins) + "\n";
    }

    static std::string WinLevelOne() { return kWinLevelOne; }

    // The wall stands 26 m ahead of Level1's start; seven seconds of gas reach it.
    static std::string HitTheWall() {
        return "expect scene Level1\n"
               "wait 3.5\n"
               "slider gearSlider 0\n"
               "press gas\nwait 7\nrelease gas\n"
               "expect active continuePanel true\n";
    }

    ProcessResult PlayLevel(const std::string& script) {
        return PlayScript(std::string(kLessonDone) + script, {"--scene", "Level1"});
    }
};

// The coin-fail popup opens when a purchase finds too few coins; its watch button pays 1000.
TEST_F(RewardedVideoScenario, ACoinVideoFromTheCoinFailPopupPaysOnceAndShowsThePopup) {
    auto run = PlayScript(InTheMenu(0.0f) +
                          "click rightArrowButton\n"
                          "wait 0.5\n"
                          "click garageButton\n"
                          "wait 0.5\n"
                          "click CarUpgradesAndPurchase/buyButton\n"
                          "expect active CoinFailPopup true\n"
                          "click WatchForCoinButton\n" +
                          kWatched +
                          "expect pref PlayerCoin 1000\n"
                          "expect active coinGainedPopup true\n"
                          "wait 3\n"
                          "expect pref PlayerCoin 1000\n");
    ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
}

TEST_F(RewardedVideoScenario, AContinueByVideoAfterTheFirstCrashResumesTheLevel) {
    auto run = PlayLevel(HitTheWall() +
                         "click ShowRewardedForContinue\n" +
                         kWatched +
                         "expect active continuePanel false\n"
                         "expect active finishScreen false\n"
                         "expect active gameScreen true\n"
                         // Driving again from the trail: the lever answers and the level runs on.
                         "slider gearSlider 2\n"
                         "press gas\nwait 1\nrelease gas\n"
                         "expect active failGroup false\n");
    ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
}

TEST_F(RewardedVideoScenario, DoubleCoinsAfterA700WinShow1400AndPay1400More) {
    auto run = PlayLevel("set pref PlayerCoin float 100\n" + WinLevelOne() +
                         "expect text coinText 700\n"
                         "expect pref PlayerCoin 800\n"
                         "click doubleCoinButton\n" +
                         kWatched +
                         "expect pref PlayerCoin 2200\n"
                         "wait 4\n"
                         "expect text coinText 1400\n"
                         "expect active doubleCoinButton false\n"
                         "expect pref PlayerCoin 2200\n");
    ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
}

TEST_F(RewardedVideoScenario, AGasVideoRefillsTheTankInTheLevel) {
    auto run = PlayLevel(std::string("set pref CurrentGasoline0 float 0.05\n"
                                     "expect scene Level1\n"
                         "wait 3.5\n"
                         "slider gearSlider 0\n"
                         "press gas\nwait 2\nrelease gas\n"
                         "expect active fuelEmptyPanel true\n"
                                     "click fuelEmptyPanel/ShowRewardedForGasoline\n") +
                         kWatched +
                         "expect active fuelEmptyPanel false\n"
                         "expect pref CurrentGasoline0 35\n");
    ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
}

TEST_F(RewardedVideoScenario, AGasVideoRefillsTheTankInTheGarage) {
    auto run = PlayScript(InTheMenu(0.0f) +
                          "set pref CurrentGasoline0 float 4\n"
                          // Away and back to the first car: the fuel display reads the store again.
                          "click rightArrowButton\n"
                          "click leftArrowButton\n"
                          "click garageButton\n"
                          "wait 0.5\n"
                          "click fuelBuyButtonGarage\n"
                          "click gasolinePopupMenu/ShowRewardedForGasoline\n" +
                          kWatched +
                          "expect pref CurrentGasoline0 35\n"
                          "expect active gasolinePopupMenu false\n"
                          "expect pref PlayerCoin 0\n");
    ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
}

TEST_F(RewardedVideoScenario, AVideoClosedEarlyGrantsNothingAndTheNextOneWorks) {
    auto run = PlayScript(InTheMenu(300.0f) +
                          "click ShowRewardedForCoin\n"
                          "expect active RewardedVideoScreen true\n"
                          "wait 2\n"
                          "click RewardedVideoClose\n"
                          "wait 0.1\n"
                          "expect active RewardedVideoScreen false\n"
                          "expect active coinGainedPopup false\n"
                          "wait 4\n"
                          "expect pref PlayerCoin 300\n"
                          "expect pref RewardType Coin\n"
                          "click ShowRewardedForCoin\n" +
                          kWatched +
                          "expect pref PlayerCoin 1300\n"
                          "expect active coinGainedPopup true\n");
    ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
}

// The sponsor screen as a player sees it: a calm gradient from deep blue at the top to teal at
// the bottom over the whole screen (nothing of the menu shows through), the game's name in light
// letters across the middle. The picture stays in the artifacts for people to look at.
TEST_F(RewardedVideoScenario, TheSponsorScreenCoversTheGameWithItsGradientAndName) {
    const fs::path out = fs::path(PARKLINE_ARTIFACT_DIR) / "render";
    fs::create_directories(out);
    const fs::path picture = out / "RewardedVideo-sponsor.png";
    fs::remove(picture);
    auto run = PlayScript(InTheMenu(0.0f) +
                          "click ShowRewardedForCoin\n"
                          "wait 2\n"
                          "screenshot " + picture.string() + "\n"
                          "quit\n");
    if (run.exitCode != 0 && run.err.find("offscreen") != std::string::npos)
        GTEST_SKIP() << "no offscreen GL context on this machine";
    ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
    auto read = engine::PngFile::Read(picture);
    ASSERT_TRUE(read.image) << read.message;
    const engine::Bitmap& image = *read.image;

    // Mean colour of a band of rows, fractions of the height from the top, left of the middle
    // (the close button sits at the top right).
    auto band = [&](float y0, float y1) {
        glm::vec3 sum(0.0f);
        int n = 0;
        for (int y = static_cast<int>(y0 * image.height()); y < static_cast<int>(y1 * image.height()); ++y)
            for (int x = 0; x < image.width() / 2; x += 3, ++n) sum += glm::vec3(image.Pixel(x, y));
        return sum / static_cast<float>(std::max(1, n));
    };
    const glm::vec3 deepBlue = glm::vec3(0x1B, 0x3A, 0x5C) / 255.0f;
    const glm::vec3 teal = glm::vec3(0x2E, 0x6F, 0x73) / 255.0f;
    const glm::vec3 top = band(0.0f, 0.04f), bottom = band(0.96f, 1.0f);
    const bool upright = glm::distance(top, deepBlue) < 0.06f && glm::distance(bottom, teal) < 0.06f;
    const bool flipped = glm::distance(top, teal) < 0.06f && glm::distance(bottom, deepBlue) < 0.06f;
    EXPECT_TRUE(upright || flipped) << "top " << top.r << "," << top.g << "," << top.b << " bottom " << bottom.r << ","
                                    << bottom.g << "," << bottom.b;

    // The name: light letters in the middle band, and none of the menu's dark panels anywhere.
    int light = 0, dark = 0, middle = 0, all = 0;
    for (int y = 0; y < image.height(); y += 2)
        for (int x = 0; x < image.width(); x += 2, ++all) {
            const glm::vec4 c = image.Pixel(x, y);
            const float l = 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b;
            const bool inTitle = x > image.width() * 0.3f && x < image.width() * 0.7f &&
                                 (upright ? (y > image.height() * 0.28f && y < image.height() * 0.44f)
                                          : (y > image.height() * 0.56f && y < image.height() * 0.72f));
            if (inTitle) {
                ++middle;
                light += l > 0.85f;
            }
            dark += l < 0.08f;
        }
    EXPECT_GT(static_cast<float>(light) / static_cast<float>(middle), 0.08f) << "no name across the middle";
    EXPECT_LT(static_cast<float>(dark) / static_cast<float>(all), 0.01f) << "something dark shows through";
}

}  // namespace
