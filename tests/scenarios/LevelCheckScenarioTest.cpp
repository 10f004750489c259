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
    std::string car;
    bool solved = false;
    float seconds = 0.0f, threeUnder = 0.0f, twoUnder = 0.0f;
    int crashes = -1;
};

// The checker's own report, one line a level.
std::vector<Line> ReadReport(const std::string& out) {
    static const std::regex line(
        R"(Level(\d+) in (\w+): (solved|NOT solved[^)]*\)) in ([\d.]+) s, (\d+) crash(?:es)?, \d stars? \(three under (\d+) s, two under (\d+) s\))");
    std::vector<Line> lines;
    for (std::sregex_iterator it(out.begin(), out.end(), line), end; it != end; ++it) {
        const std::smatch& m = *it;
        lines.push_back({std::stoi(m[1]), m[2], m[3] == "solved", std::stof(m[4]), std::stof(m[6]), std::stof(m[7]),
                         std::stoi(m[5])});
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

// The cars a player may bring to each season: the two of its class, in catalogue order.
const char* const kSeasonCars[5][2] = {
    {"Pipit", "Dormo"}, {"Larkin", "Tessel"}, {"Brisca", "Ostrel"}, {"Vellaro", "Kestrin"}, {"Solvane", "Aurexa"}};

// The campaign driven by the autopilot in every car each season admits (about 35 s of CPU for
// all fifty): each level parked without a touch. From the second season on, the star bars are
// calibrated from the slowest of those drives, so the autopilot keeps three stars with the
// two-star bar well beyond; the first season's bars come from a person's drives
// (tests/scenarios/drives), which the autopilot need not match, and it keeps two stars there.
TEST(LevelCheckScenario, TheAutopilotParksEveryCampaignLevelInEveryCarOfItsSeason) {
    const std::vector<int> levels = CheckedLevels();
    std::vector<std::string> args{"--check-levels"};
    for (int n : levels) args.push_back("Level" + std::to_string(n));
    auto run = RunParkline(args);
    EXPECT_EQ(run.exitCode, 0) << run.out << run.err;
    const std::vector<Line> lines = ReadReport(run.out);
    ASSERT_EQ(lines.size(), 2 * levels.size()) << run.out;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const Line& l = lines[i];
        SCOPED_TRACE("Level" + std::to_string(l.level) + " in " + l.car);
        EXPECT_EQ(l.level, levels[i / 2]) << "in the order asked";
        EXPECT_EQ(l.car, kSeasonCars[(l.level - 1) / 10][i % 2]);
        EXPECT_TRUE(l.solved);
        EXPECT_EQ(l.crashes, 0);
        EXPECT_LT(l.threeUnder, l.twoUnder);
        if (l.level > 10) {
            EXPECT_LT(l.seconds, l.threeUnder);
            EXPECT_GE(l.twoUnder, 1.5f * l.seconds);
        } else {
            EXPECT_LT(l.seconds, l.twoUnder);
        }
    }
    const std::string count = std::to_string(levels.size());
    const std::string drives = std::to_string(2 * levels.size());
    EXPECT_NE(run.out.find("checked " + count + " levels in " + drives + " drives: " + drives + " solved, 0 not solved"),
              std::string::npos)
        << run.out;
}

// One whole run of each rush map: every spot drawn is parked without a touch until the run's
// clock runs out (the sanitizer build, many times slower, plays the car map only).
TEST(LevelCheckScenario, EachRushMapIsPlayedForAWholeRunWithoutATouch) {
#ifdef PARKLINE_SANITIZED_BUILD
    const std::vector<std::string> maps{"Infinite_Map"};
#else
    const std::vector<std::string> maps{"infinite_BUS", "Infinite_Map_Truck", "Infinite_Map_Trailer", "Infinite_Map"};
#endif
    std::vector<std::string> args{"--check-levels"};
    args.insert(args.end(), maps.begin(), maps.end());
    auto run = RunParkline(args);
    EXPECT_EQ(run.exitCode, 0) << run.out << run.err;
    static const std::regex line(R"((\w+): solved in ([\d.]+) s, 0 crashes, (\d+) parks? in one run)");
    std::vector<std::string> solved;
    for (std::sregex_iterator it(run.out.begin(), run.out.end(), line), end; it != end; ++it) {
        solved.push_back((*it)[1]);
        EXPECT_GE(std::stoi((*it)[3]), 2) << (*it)[0];
        EXPECT_GT(std::stof((*it)[2]), 30.0f) << "the run lasted its clock: " << (*it)[0];
    }
    EXPECT_EQ(solved, maps) << run.out;
}
