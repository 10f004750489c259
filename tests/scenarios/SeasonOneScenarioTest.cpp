#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>

#include "ScenarioTest.h"

namespace fs = std::filesystem;

namespace {

// Every level of season 1 is won by a player's drive: the keys of tests/scenarios/drives/LevelN.txt
// take the car through the course into every spot and hold P. Run in the real program on a fresh
// store, the drive must finish the level without touching anything and inside the three-star time
// of the level catalogue, so the catalogue's star times stay within reach of a good player.
class SeasonOne : public ScenarioFixture<::testing::TestWithParam<int>> {
protected:
    std::string Level() const { return "Level" + std::to_string(GetParam()); }
};

TEST_P(SeasonOne, TheScriptedDriveWinsTheLevelWithThreeStars) {
    const fs::path driveFile = fs::path(PARKLINE_SOURCE_DIR) / "tests/scenarios/drives" / (Level() + ".txt");
    const std::string drive = ReadFile(driveFile);
    ASSERT_FALSE(drive.empty()) << "no drive at " << driveFile;
    // A drive that never checks the win would pass by doing nothing.
    ASSERT_NE(drive.find("expect pref Finished" + Level() + " 1"), std::string::npos) << driveFile;

    const ProcessResult run = PlayScript(kLessonDone + drive + "\nexpect active continuePanel false\nexpect pref LevelScore" +
                                             std::to_string(GetParam()) + " 3\n",
                                         {"--seed", "1", "--scene", Level()});
    EXPECT_EQ(run.exitCode, 0) << run.out << run.err;
    // A level file the builder refused would still start an empty scene; it must not go unnoticed.
    EXPECT_EQ(run.err.find("[error]"), std::string::npos) << run.err;
}

INSTANTIATE_TEST_SUITE_P(Levels, SeasonOne, ::testing::Range(1, 11),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return "Level" + std::to_string(info.param);
                         });

}  // namespace
