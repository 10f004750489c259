#include "ScenarioTest.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct Line {
    int level = 0;
    bool solved = false;
    float seconds = 0.0f, threeUnder = 0.0f, twoUnder = 0.0f;
    int crashes = -1;
};

// The checker's own report, one line a level.
std::vector<Line> ReadReport(const std::string& out) {
    static const std::regex line(
        R"(Level(\d+): (solved|NOT solved[^)]*\)) in ([\d.]+) s, (\d+) crash(?:es)?, \d stars? \(three under (\d+) s, two under (\d+) s\))");
    std::vector<Line> lines;
    for (std::sregex_iterator it(out.begin(), out.end(), line), end; it != end; ++it) {
        const std::smatch& m = *it;
        lines.push_back({std::stoi(m[1]), m[2] == "solved", std::stof(m[3]), std::stof(m[5]), std::stof(m[6]),
                         std::stoi(m[4])});
    }
    return lines;
}

}  // namespace

// The campaign levels checked here: all fifty, or, in the sanitizer build (where the program runs
// many times slower and the plain build has already driven them all), the first level, one level
// of each later season and the finale.
std::vector<int> CheckedLevels() {
#ifdef PARKLINE_SANITIZED_BUILD
    return {1, 15, 25, 35, 50};
#else
    std::vector<int> all;
    for (int n = 1; n <= 50; ++n) all.push_back(n);
    return all;
#endif
}

// The campaign driven by the autopilot in the starting car (about 17 s of CPU for all fifty):
// each level parked without a touch, and the star bar leaves it three stars with room to spare
// while the two-star bar sits well beyond it.
TEST(LevelCheckScenario, TheAutopilotParksEveryCampaignLevelInsideItsThreeStarTime) {
    const std::vector<int> levels = CheckedLevels();
    std::vector<std::string> args{"--check-levels"};
    for (int n : levels) args.push_back("Level" + std::to_string(n));
    auto run = RunParkline(args);
    EXPECT_EQ(run.exitCode, 0) << run.out << run.err;
    const std::vector<Line> lines = ReadReport(run.out);
    ASSERT_EQ(lines.size(), levels.size()) << run.out;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const Line& l = lines[i];
        SCOPED_TRACE("Level" + std::to_string(l.level));
        EXPECT_EQ(l.level, levels[i]) << "in the order asked";
        EXPECT_TRUE(l.solved);
        EXPECT_EQ(l.crashes, 0);
        EXPECT_LT(l.seconds, l.threeUnder);
        EXPECT_LT(l.threeUnder, l.twoUnder);
        if (l.level > 10) {
            // Calibrated from the autopilot's slowest car: two stars stay well clear of its drive.
            EXPECT_GE(l.twoUnder, 1.5f * l.seconds);
        }
    }
    const std::string count = std::to_string(levels.size());
    EXPECT_NE(run.out.find("checked " + count + " levels: " + count + " solved, 0 not solved"), std::string::npos)
        << run.out;
}

// The second season asks for a class-D car: its levels must fit the biggest of them too.
class LevelCheckInCar : public ScenarioTest {};

TEST_F(LevelCheckInCar, SeasonTwoIsSolvedInTheBiggestClassDCar) {
    auto pick = PlayScript("set pref SelectedCar int 3\nquit\n", {"--scene", "Level1"});
    ASSERT_EQ(pick.exitCode, 0) << pick.out << pick.err;

    std::vector<std::string> args{"--check-levels"};
    for (int n = 11; n <= 20; ++n) args.push_back("Level" + std::to_string(n));
    args.insert(args.end(), {"--prefs", store()});
    auto run = RunParkline(args);
    EXPECT_EQ(run.exitCode, 0) << run.out << run.err;
    const std::vector<Line> lines = ReadReport(run.out);
    ASSERT_EQ(lines.size(), 10u) << run.out;
    for (const Line& l : lines) {
        EXPECT_TRUE(l.solved) << "Level" << l.level;
        EXPECT_EQ(l.crashes, 0) << "Level" << l.level;
    }
}
