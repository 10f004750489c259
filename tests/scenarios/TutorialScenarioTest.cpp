// The first evening of a new player with both tutorials, in the real program on a real store file:
// the licence, the menu tour from the name card to level 1, and Level1's lesson up to the park
// that ends it and the licence that follows. Pictures of the tour's cards are kept under the build
// folder's artifacts/tutorial/ in English and Turkish, and checked for their words' language.
#include "ProcessRunner.h"

#include "engine/render/Bitmap.h"
#include "engine/render/PngFile.h"

#include <glm/glm.hpp>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

class TutorialScenario : public ::testing::Test {
protected:
    void SetUp() override {
        out = fs::path(PARKLINE_ARTIFACT_DIR) / "tutorial";
        fs::create_directories(out);
        dir = fs::temp_directory_path() / ("parkline-tutorial-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        store = (dir / "prefs.sqlite").string();
    }
    void TearDown() override { fs::remove_all(dir); }

    ProcessResult Play(const std::string& script, const std::string& language = "Eng") {
        const fs::path file = dir / "play.txt";
        std::ofstream(file) << script;
        return RunParkline(
            {"--headless", "--prefs", store, "--seed", "1", "--lang", language, "--script", file.string()});
    }

    nlohmann::json Dump() {
        auto r = RunParkline({"--prefs", store, "--dump-prefs"});
        EXPECT_EQ(r.exitCode, 0) << r.err;
        return nlohmann::json::parse(r.out);
    }

    fs::path out, dir;
    std::string store;
};

TEST_F(TutorialScenario, FromTheLicenceThroughTheTourIntoTheFirstLessonAndItsPark) {
    const ProcessResult run = Play(
        "expect active userNameAndGenderPanel false\n"
        "click AcceptEULA\n"
        "wait 1.2\n"
        "expect active userNameAndGenderPanel true\n"
        // The back key waits while the tour runs.
        "key tap Escape\n"
        "wait 0.1\n"
        "expect active userNameAndGenderPanel true\n"
        "click CloseUserNameAndGenderPanel\n"
        "expect active userNameEmptyText true\n"
        "wait 2.2\n"
        "expect active userNameEmptyText false\n"
        "click SetGender1\n"
        "expect pref Gender 1\n"
        "type userNameField Deniz\n"
        "expect pref UserName Deniz\n"
        "expect text userNameInMenu Deniz\n"
        "click CloseUserNameAndGenderPanel\n"
        "expect active userNameAndGenderPanel false\n"
        "expect text welcomeText Welcome, Deniz! This is your garage: choose, paint and upgrade your car "
        "here.\n"
        "click garagePanelInfoButton\n"
        "click CompleteCameraMovement\n"
        "expect active playPanelInfo true\n"
        "click playButton\n"
        "expect active usePanel true\n"
        "click carrierButton\n"
        "wait 0.2\n"
        "expect active chooseLevelPanel true\n"
        "click levelButtons0\n"
        "expect pref MainTut 1\n"
        "expect pref IsInGameTutorial 0\n"
        "expect active tutorialCanvas false\n"
        "wait 3.5\n"
        "expect active GameManagement true\n"
        "expect active firstPanel true\n"
        "expect active tutorialLever true\n"
        // Straight into the one bay; the lesson holds the car there.
        "wait 3\n"
        "key tap F\n"
        "key down W\n"
        "wait 3\n"
        "key up W\n"
        "key down S\n"
        "wait 2\n"
        "key up S\n"
        "expect active parkedPanel true\n"
        "key tap Escape\n"
        "wait 0.1\n"
        "expect active pausedPanel false\n"
        "slider tutorialGear 1\n"
        "slider tutorialGear 2\n"
        "expect pref IsInGameTutorial 0\n"
        "slider tutorialGear 3\n"
        "expect pref IsInGameTutorial 1\n"
        "expect active InGameTutorial false\n"
        "wait 1.5\n"
        "expect active finishScreen true\n"
        "expect pref FinishedLevel1 1\n"
        "expect active driverLicensePanel true\n");
    ASSERT_EQ(run.exitCode, 0) << run.out << run.err;

    // The next start: no tour, and the next level carries no lesson.
    const ProcessResult next = Play(
        "wait 1.2\n"
        "expect active tutorialCanvas false\n"
        "expect text userNameInMenu Deniz\n");
    EXPECT_EQ(next.exitCode, 0) << next.err;
    const auto prefs = Dump();
    EXPECT_EQ(prefs["MainTut"], 1);
    EXPECT_EQ(prefs["IsInGameTutorial"], 1);
    EXPECT_EQ(prefs["Gender"], 1);
    // The first evening's record: the first open with its gift car, the licence and consent
    // answers, and the first level won.
    for (const char* key : {"FirstOpen", "EULA", "Consent", "GDPR", "CarPipit", "LevelScore1"})
        EXPECT_TRUE(prefs.contains(key)) << key << " missing from " << prefs.dump();
    EXPECT_EQ(prefs["LastLevel"], 2);
    EXPECT_GT(prefs["PlayerCoin"].get<double>(), 5000.0);
}

TEST_F(TutorialScenario, ATourLeftAtTheNameCardStartsAgainAtTheNextStart) {
    ASSERT_EQ(Play("click AcceptEULA\nwait 0.5\nexpect active userNameAndGenderPanel true\n").exitCode, 0);
    const ProcessResult again = Play(
        "wait 1.2\n"
        "expect active EULAPanel false\n"
        "expect active userNameAndGenderPanel true\n"
        "key tap Escape\n"
        "wait 0.1\n"
        "expect active userNameAndGenderPanel true\n");
    EXPECT_EQ(again.exitCode, 0) << again.err;
    EXPECT_FALSE(Dump().contains("UserName"));
}

// The name card and the welcome in two languages. Turkish and English differ in the card's
// widest line, so the two pictures must differ where the words are; both must show the light
// card over the dimmed menu.
TEST_F(TutorialScenario, PicturesOfTheTourCardsInEnglishAndTurkish) {
    std::vector<engine::Bitmap> names;
    for (const char* language : {"Eng", "Tr"}) {
        SCOPED_TRACE(language);
        fs::remove(store);
        const std::string prefix = (out / (std::string("tour-") + language + "-")).string();
        const ProcessResult run =
            Play("click AcceptEULA\nwait 1.2\nscreenshot " + prefix +
                     "name.png\n"
                     "type userNameField Deniz\nclick CloseUserNameAndGenderPanel\nwait 0.1\n"
                     "screenshot " +
                     prefix +
                     "welcome.png\n"
                     "click garagePanelInfoButton\nwait 0.1\nscreenshot " +
                     prefix +
                     "camera.png\n"
                     "click CompleteCameraMovement\nclick playButton\nclick carrierButton\nwait 0.3\n"
                     "screenshot " +
                     prefix + "choose.png\n",
                 language);
        if (run.exitCode != 0 && run.err.find("offscreen") != std::string::npos) GTEST_SKIP() << run.err;
        ASSERT_EQ(run.exitCode, 0) << run.err;
        for (const char* shot : {"name", "welcome", "camera", "choose"}) {
            auto read = engine::PngFile::Read(prefix + shot + ".png");
            ASSERT_TRUE(read.image) << shot << ": " << read.message;
            if (std::string(shot) == "name") names.push_back(std::move(*read.image));
        }
    }
    ASSERT_EQ(names.size(), 2u);
    const engine::Bitmap& eng = names[0];
    const engine::Bitmap& tr = names[1];
    ASSERT_EQ(eng.width(), tr.width());
    // The card's text rows (title to buttons) in the middle of the picture.
    int differing = 0, total = 0, light = 0;
    for (int y = eng.height() * 22 / 100; y < eng.height() * 62 / 100; y += 2)
        for (int x = eng.width() * 25 / 100; x < eng.width() * 75 / 100; x += 2, ++total) {
            const glm::vec4 a = eng.Pixel(x, y), b = tr.Pixel(x, y);
            differing += glm::distance(glm::vec3(a), glm::vec3(b)) > 0.2f;
            light += a.r > 0.85f && a.g > 0.85f && a.b > 0.85f;
        }
    EXPECT_GT(differing, total / 200) << "the Turkish card reads like the English one";
    EXPECT_GT(light, total / 500) << "no light words on the English card";
}

}  // namespace
