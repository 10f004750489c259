// The career as a player meets it, in the real program on a real store file: from the first start
// through the season panel into Level1, a winning drive, and back to the season panel, which now
// shows the level's stars and the next level. Pictures of a season page with stars and locks are
// kept under the build folder's artifacts/career/ in English and Turkish, and checked.
#include "ProcessRunner.h"

#include "engine/render/Bitmap.h"
#include "engine/render/PngFile.h"

#include <gtest/gtest.h>
#include <glm/glm.hpp>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace fs = std::filesystem;

namespace {

class CareerScenario : public ::testing::Test {
protected:
    void SetUp() override
    {
        out = fs::path(PARKLINE_ARTIFACT_DIR) / "career";
        fs::create_directories(out);
        dir = fs::temp_directory_path() / ("parkline-career-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        store = (dir / "prefs.sqlite").string();
    }
    void TearDown() override { fs::remove_all(dir); }

    ProcessResult Play(const std::string& script, std::vector<std::string> extra = {})
    {
        const fs::path file = dir / "play.txt";
        std::ofstream(file) << script;
        std::vector<std::string> args{"--headless", "--prefs", store, "--seed", "1", "--script", file.string()};
        args.insert(args.end(), extra.begin(), extra.end());
        return RunParkline(args);
    }

    static std::string Drive(const std::string& level)
    {
        std::ifstream in(fs::path(PARKLINE_SOURCE_DIR) / "tests/scenarios/drives" / (level + ".txt"));
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    fs::path out, dir;
    std::string store;
};

// The player's first evening: licence, career, level 1, a win, back to the season panel.
TEST_F(CareerScenario, FromTheFirstStartThroughLevelOneBackToTheSeasonPanel)
{
    const std::string drive = Drive("Level1");
    ASSERT_NE(drive.find("expect pref FinishedLevel1 1"), std::string::npos);
    const ProcessResult run = Play(
        "click AcceptEULA\n"
        "wait 1.2\n"
        // The menu tour: name, welcome, camera, then PLAY and CAREER as it points to them.
        "type userNameField Deniz\n"
        "click CloseUserNameAndGenderPanel\n"
        "click garagePanelInfoButton\n"
        "click CompleteCameraMovement\n"
        "click playButton\n"
        "click carrierButton\n"
        "expect active SeasonPanel true\n"
        "wait 1.5\n"
        "expect text totalStarText 0/150\n"
        "expect text progressText %0\n"
        "expect text season1/seasonStarText 0/30\n"
        "expect active levelButtons0/BolumLock false\n"
        "expect active levelButtons1/BolumLock true\n"
        "expect active season2/lockedScreen true\n"
        // Level 2 is locked: its button does nothing, the menu stays.
        "click levelButtons1\n"
        "wait 0.5\n"
        "expect scene MainMenu\n"
        "expect active carFailPopup false\n"
        "click levelButtons0\n"
        "wait 0.5\n"
        "expect scene Loading\n"
        "expect pref MainTut 1\n"
        "expect pref SelectedLevel 1\n"
        "expect pref SelectedCar 0\n"
        "wait 2.5\n"
        "expect scene Level1\n" +
        drive +
        "\nclick backButton\n"
        "wait 3\n"
        "expect scene MainMenu\n"
        "wait 1.5\n"
        "expect active CarrierPanel true\n"
        "expect active SeasonPanel true\n"
        "expect text season1/seasonStarText 3/30\n"
        "expect text totalStarText 3/150\n"
        "expect text progressText %2\n"
        "expect active levelButtons0/stars/star2 true\n"
        "expect active levelButtons1/BolumLock false\n"
        "expect active levelButtons1/stars/star0 false\n"
        "expect active levelButtons2/BolumLock true\n"
        "expect pref LastLevel 2\n");
    EXPECT_EQ(run.exitCode, 0) << run.out << run.err;
}

// A season page with finished levels, the next one and locks, and season 2's lock screen with its
// conditions, in two languages. The pictures must show gold stars on the finished levels, the
// green of the next level; the lock screen's conditions are in the language asked for.
TEST_F(CareerScenario, PicturesOfASeasonPageWithStarsAndLocks)
{
    for (const char* language : {"Eng", "Tr"}) {
        SCOPED_TRACE(language);
        fs::remove(store);
        const std::string page = std::string("season-page-") + language + ".png";
        const std::string lock = std::string("season-lock-") + language + ".png";
        // A first run leaves the progress of three finished levels; the pictures are of the next.
        // A player who took the menu tour on that first start.
        std::string setup = "click AcceptEULA\nset pref MainTut int 1\nset pref LastLevel int 4\nset pref TotalStarCount int 7\n";
        const int stars[] = {3, 2, 2};
        for (int n = 1; n <= 3; ++n)
            setup += "set pref FinishedLevel" + std::to_string(n) + " int 1\nset pref LevelScore" + std::to_string(n) +
                     " int " + std::to_string(stars[n - 1]) + "\n";
        ASSERT_EQ(Play(setup + "quit\n").exitCode, 0);
        const std::string script = "wait 1.2\nclick playButton\nclick carrierButton\nwait 1.5\n"
                  "expect text season1/seasonStarText 7/30\n"
                  "screenshot " + (out / page).string() + "\n"
                  "click sagOk\nwait 1.5\n"
                  "expect text season2/requireCarClassText " + std::string(language == std::string("Tr") ? "D Sınıfı" : "D Class") + "\n"
                  "expect text season2/requireStarText " + (language == std::string("Tr") ? "11 yıldız daha topla" : "Stars needed: 11") + "\n"
                  "screenshot " + (out / lock).string() + "\n";
        const ProcessResult run = Play(script, {"--lang", language});
        if (run.exitCode != 0 && run.err.find("offscreen") != std::string::npos) GTEST_SKIP() << run.err;
        ASSERT_EQ(run.exitCode, 0) << run.err;

        auto shot = engine::PngFile::Read(out / page);
        ASSERT_TRUE(shot.image) << shot.message;
        const engine::Bitmap& image = *shot.image;
        int gold = 0, green = 0;
        for (int y = 0; y < image.height(); y += 2)
            for (int x = 0; x < image.width(); x += 2) {
                const glm::vec4 c = image.Pixel(x, y);
                gold += c.r > 0.85f && c.g > 0.7f && c.b < 0.4f;
                green += c.g > 0.6f && c.r < 0.4f && c.b < 0.55f;
            }
        const int pixels = image.width() * image.height() / 4;
        EXPECT_GT(gold, pixels / 2000) << "no earned stars to be seen";
        EXPECT_GT(green, pixels / 2000) << "no next level to be seen";
        auto locked = engine::PngFile::Read(out / lock);
        ASSERT_TRUE(locked.image) << locked.message;
    }
}

}  // namespace
