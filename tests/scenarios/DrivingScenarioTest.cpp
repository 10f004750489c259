/*
 * Plays a keyboard script in the real program and judges the drive from the trace the program
 * writes. The script names a trace file in the test's directory. Once the process has ended,
 * ReadTrace loads that CSV into rows, At picks the row for a moment in simulated time, and Num
 * turns a cell into a number. The expectations therefore depend on the waits in the script adding
 * up to the times they sample.
 */
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "ScenarioTest.h"

namespace fs = std::filesystem;

namespace {

// One row of a trace file, by column name.
using Row = std::map<std::string, std::string>;

// The header comes back unsplit, so a test can check the column order. Every row gets every header
// column: a short line, or one ending in a comma, fills the rest with empty strings. Num throws on
// such an empty cell.
std::vector<Row> ReadTrace(const fs::path& path, std::string& header) {
    std::ifstream in(path);
    std::getline(in, header);
    std::vector<std::string> names;
    {
        std::stringstream h(header);
        for (std::string name; std::getline(h, name, ',');) names.push_back(name);
    }
    std::vector<Row> rows;
    for (std::string line; std::getline(in, line);) {
        Row row;
        std::stringstream cells(line);
        std::string cell;
        for (size_t i = 0; i < names.size(); ++i) {
            if (!std::getline(cells, cell, ',')) cell.clear();
            row[names[i]] = cell;
        }
        rows.push_back(row);
    }
    return rows;
}

double Num(const Row& row, const char* column) { return std::stod(row.at(column)); }

// The first row at or after simulated time t.
const Row& At(const std::vector<Row>& rows, double t) {
    for (const Row& row : rows)
        if (Num(row, "t") >= t - 1e-6) return row;
    // A time past the end yields the last row, so rows must not be empty.
    return rows.back();
}

class DrivingScenario : public ScenarioTest {
protected:
    ProcessResult Play(const std::string& script) { return PlayScript(script, {"--scene", "VehicleTest"}); }

};

TEST_F(DrivingScenario, TheKeyboardLaunchesTurnsAndStopsTheCar) {
    const fs::path trace = dir / "trace.csv";
    auto run = Play("expect scene VehicleTest\n"
                    "trace " + trace.string() + "\n"
                    "wait 0.5\n"
                    "key down Up\nwait 4\n"                       // 0.5 .. 4.5 s: straight ahead
                    "key down Right\nwait 2\n"                    // 4.5 .. 6.5 s: turning right
                    "key up Right\nkey up Up\nkey down Space\n"   // 6.5 s: brake
                    "wait 4\n");
    ASSERT_EQ(run.exitCode, 0) << run.err;

    std::string header;
    auto rows = ReadTrace(trace, header);
    EXPECT_EQ(header, "t,x,y,z,yaw,pitch,roll,speed,vites,gasinput,torque,handBrake,angle,lever,timer,scene");
    // The waits total 10.5 s, about 525 steps of 0.02 s. A failure must end the test here, because
    // the lines below index into rows.
    ASSERT_GT(rows.size(), 400u);
    // One row per physics step of 0.02 s.
    EXPECT_NEAR(Num(rows[1], "t") - Num(rows[0], "t"), 0.02, 1e-4);
    EXPECT_EQ(rows.front().at("scene"), "VehicleTest");
    EXPECT_EQ(rows.front().at("lever"), "");

    // Samples are taken 0.1 s before a key changes: 0.4 before the launch at 0.5, 4.4 before the
    // turn at 4.5, 6.4 before the brake at 6.5.
    const Row& start = At(rows, 0.4);
    const Row& launched = At(rows, 4.4);
    EXPECT_LT(Num(start, "speed"), 0.05);
    EXPECT_GT(Num(launched, "z") - Num(start, "z"), 5.0) << "the car drives forward (+Z)";
    EXPECT_GT(Num(launched, "speed"), 3.0);
    EXPECT_LT(std::abs(Num(launched, "x")), 0.2) << "straight ahead without steering";

    const Row& turned = At(rows, 6.4);
    EXPECT_GT(Num(turned, "angle"), 10.0) << "Right steers the front wheels right";
    EXPECT_GT(Num(turned, "x"), 1.0) << "a right turn moves the car towards +X";
    const double yaw = Num(turned, "yaw");
    EXPECT_GT(yaw, 20.0);
    // Rejects a heading such as 340, which is 20 degrees the other way round.
    EXPECT_LT(yaw, 270.0);

    const Row& stopped = rows.back();
    EXPECT_LT(Num(stopped, "speed"), 0.05) << "Space brakes the car to a stop";
    EXPECT_GT(Num(At(rows, 8.0), "handBrake"), 0.0);
}

TEST_F(DrivingScenario, ATraceFileThatCannotBeWrittenFailsTheScript) {
    auto run = Play("trace /nonexistent-dir/trace.csv\nwait 0.1\n");
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find("cannot write the trace /nonexistent-dir/trace.csv"), std::string::npos) << run.err;
}

}  // namespace
