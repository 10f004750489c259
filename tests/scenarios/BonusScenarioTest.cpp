// The bonus levels in the real program: the season end that offers the bus level, the bus level
// played to its end by the autopilot and the bus licence stamped on the card, and the vehicle
// each bonus level is driven with.

#include "ScenarioTest.h"

#include "engine/render/Bitmap.h"
#include "engine/render/PngFile.h"

#include <gtest/gtest.h>
#include <glm/glm.hpp>

#include <filesystem>
#include <string>

namespace fs = std::filesystem;

namespace {

class BonusScenario : public ScenarioTest {
protected:
    // A player past the lesson who already holds the car licence, with a name and a picture.
    static std::string Profile() {
        return std::string(kLessonDone) +
               "set pref carLicense int 1\n"
               "set pref UserName string Deniz\n"
               "set pref Gender int 1\n";
    }

    // The autopilot parks the vehicle; the licence card opens 1.5 s after the finish and the
    // stamp lands well within the time left.
    static std::string PlayToTheEnd() {
        return "autopilot on\n"
               "wait 60\n"
               "expect active finishScreen true\n";
    }

    // Share of the pixels of a box (fractions of the picture, from the top-left) that `test` picks.
    template <class F>
    static float Share(const engine::Bitmap& image, float x0, float y0, float x1, float y1, F&& test) {
        int hits = 0, total = 0;
        for (int y = static_cast<int>(y0 * image.height()); y < static_cast<int>(y1 * image.height()); ++y)
            for (int x = static_cast<int>(x0 * image.width()); x < static_cast<int>(x1 * image.width()); ++x, ++total)
                hits += test(image.Pixel(x, y)) ? 1 : 0;
        return total ? static_cast<float>(hits) / static_cast<float>(total) : 0.0f;
    }
};

TEST_F(BonusScenario, SeasonOneEndOffersTheBusLevelAndItsFinishStampsTheBusLicence) {
    const fs::path out = fs::path(PARKLINE_ARTIFACT_DIR) / "bonus";
    fs::create_directories(out);
    const fs::path picture = out / "licence-card-two-stamps.png";
    fs::remove(picture);
    const std::string drive = ReadFile(fs::path(PARKLINE_SOURCE_DIR) / "tests/scenarios/drives/Level10.txt");
    auto run = PlayScript(Profile() + "expect scene Level10\n" + drive +
                              "expect active finishScreen true\n"
                              // The first finish of level 10 unlocks the bus level and offers it.
                              "expect pref _levelBus 1\n"
                              "expect pref seasonOneBonusValue 1\n"
                              "expect active playBonusButton true\n"
                              "wait 1\n"
                              "click playBonusButton\n"
                              "expect active seasonFinishPanel true\n"
                              "wait 3\n"
                              "click seasonFinishButton\n"
                              "wait 0.3\n"
                              "expect scene Loading\n"
                              "wait 2.5\n"
                              "expect scene _levelBus\n"
                              "expect pref SelectedLevel 0\n"
                              "expect pref LastBonusName _levelBus\n"
                              "expect text levelText B\n"
                              // Driven with the bus, whatever car the player drove before.
                              "expect active Bustler true\n" +
                              PlayToTheEnd() +
                              "expect active bonusFinishPanel true\n"
                              "expect active driverLicensePanel true\n"
                              "expect pref busLicense 1\n"
                              "expect active busOk true\n"
                              "expect active carOk true\n"
                              "expect active romorkOk false\n"
                              "expect active truckOk false\n"
                              "expect text playerName Deniz\n"
                              "expect active femaleImage true\n"
                              "expect active maleImage false\n"
                              "screenshot " + picture.string() + "\n",
                          {"--scene", "Level10"});
    if (run.exitCode != 0 && run.err.find("offscreen") != std::string::npos)
        GTEST_SKIP() << "no offscreen GL context for the picture: " << run.err;
    ASSERT_EQ(run.exitCode, 0) << run.out << run.err;

    // The card in the picture: the car and bus stamps in their colours, the trailer and truck
    // places empty paper.
    auto read = engine::PngFile::Read(picture);
    ASSERT_TRUE(read.image) << read.message;
    const engine::Bitmap& image = *read.image;
    auto green = [](const glm::vec4& c) { return c.g > 0.35f && c.g > c.r + 0.15f && c.g > c.b + 0.15f; };
    auto red = [](const glm::vec4& c) { return c.r > 0.6f && c.r > c.g + 0.3f && c.r > c.b + 0.3f; };
    auto inked = [&](const glm::vec4& c) { return green(c) || red(c); };
    // Places in two rows right of the photograph: car, bus above; trailer, truck below.
    EXPECT_GT(Share(image, 0.48f, 0.45f, 0.55f, 0.53f, red), 0.2f) << "car stamp";
    EXPECT_GT(Share(image, 0.57f, 0.45f, 0.64f, 0.53f, green), 0.2f) << "bus stamp";
    EXPECT_LT(Share(image, 0.48f, 0.58f, 0.64f, 0.66f, inked), 0.01f) << "trailer and truck places";
}

TEST_F(BonusScenario, BusLevelWonWithTheLicenceHeldShowsNoCardAndChangesNoLicence) {
    auto run = PlayScript(Profile() + "set pref busLicense int 1\n" + PlayToTheEnd() +
                              "wait 2\n"
                              "expect active driverLicensePanel false\n"
                              "expect active bonusFinishPanel false\n"
                              "expect pref busLicense 1\n"
                              "expect pref _levelBus 1\n",
                          {"--scene", "_levelBus", "--bonus"});
    EXPECT_EQ(run.exitCode, 0) << run.out << run.err;
}

TEST_F(BonusScenario, EachBonusLevelIsDrivenWithItsOwnVehicle) {
    struct Case {
        const char* scene;
        int selectedLevel;
        const char* vehicle;  ///< the vehicle placed at the spawn
        const char* towed;    ///< what it tows, or the same again
    };
    // The player's car is catalogue car 0, "Pipit"; the trailer levels tow the caravan with it.
    // Any other vehicle in the scene would make a name match twice and fail the check.
    const Case cases[] = {
        {"_levelBus", 0, "Bustler", "Bustler"},
        {"_levelRomork", 1, "Pipit", "Caravan"},
        {"_levelTruck", 2, "Trundler", "Trundler"},
        {"_levelBus2", 3, "Bustler", "Bustler"},
        {"_levelRomork2", 4, "Pipit", "Caravan"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        fs::remove(store());
        // A stale campaign number from the last level played: the bonus scene puts its own index.
        auto run = PlayScript(Profile() + "set pref SelectedCar int 0\nset pref SelectedLevel int 7\n"
                                  "wait 1\n"
                                  "expect scene " + std::string(c.scene) + "\n"
                                  "expect pref SelectedLevel " + std::to_string(c.selectedLevel) + "\n"
                                  "expect text levelText B\n"
                                  "expect active " + c.vehicle + " true\n"
                                  "expect active " + c.towed + " true\n",
                              {"--scene", c.scene, "--bonus"});
        EXPECT_EQ(run.exitCode, 0) << run.out << run.err;
    }
}

// The menu's licence screen shows the stamps held and edits the name; the mode panel's bus
// button, lit by season one's end, starts the bus level.
TEST_F(BonusScenario, MenuCardEditsTheNameAndTheLitBusButtonStartsTheBusLevel) {
    auto run = PlayScript("set pref MainTut int 1\n"
                          "set pref seasonOneBonusValue int 1\n"
                          "set pref _levelBus int 1\n"
                          "set pref busLicense int 1\n"
                          "set pref UserName string Deniz\n"
                          "click AcceptEULA\n"
                          "wait 1.2\n"
                          "click OpenDriverLicense\n"
                          "wait 0.3\n"
                          "expect active busOk true\n"
                          "expect active carOk false\n"
                          "expect text DriverLicenseSystem/playerName Deniz\n"
                          "click DriverLicenseSystem\n"
                          "expect active driverLicenseClose true\n"
                          "click driverLicenseClose\n"
                          "expect active driverLicenseClose false\n"
                          // The field is still empty: refused, and the stored name stays.
                          "click ReEnterName\n"
                          "expect active userNameEmptyWarning true\n"
                          "expect pref UserName Deniz\n"
                          "wait 2.2\n"
                          "expect active userNameEmptyWarning false\n"
                          "type userNameEditField Kerem\n"
                          "click ReEnterName\n"
                          "expect pref UserName Kerem\n"
                          "expect text DriverLicenseSystem/playerName Kerem\n"
                          "click CloseDriverLicense\n"
                          "click playButton\n"
                          "wait 0.3\n"
                          "click seasonOneBonusButton\n"
                          "wait 0.3\n"
                          "expect scene Loading\n"
                          "expect pref LastBonusName _levelBus\n"
                          "expect pref SelectedLevel 0\n"
                          "wait 3\n"
                          "expect scene _levelBus\n"
                          "expect active Bustler true\n");
    EXPECT_EQ(run.exitCode, 0) << run.out << run.err;
}

// Each bonus level is parked by the autopilot with its own vehicle (the trailer levels forward
// only, as a caravan cannot be reversed) without touching anything.
TEST_F(BonusScenario, TheAutopilotSolvesEveryBonusLevel) {
    auto run = RunParkline({"--check-levels", "_levelBus", "_levelRomork", "_levelTruck", "_levelBus2", "_levelRomork2"});
    EXPECT_EQ(run.exitCode, 0) << run.out << run.err;
    EXPECT_NE(run.out.find("checked 5 levels in 5 drives: 5 solved, 0 not solved"), std::string::npos) << run.out;
}

}  // namespace
