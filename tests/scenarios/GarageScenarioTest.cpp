#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "ProcessRunner.h"

namespace fs = std::filesystem;

namespace {

// The garage in the real program: coins buy a class-E car, two engine steps and a tank step; the
// car is selected and driven in level 1; the fuel it has left afterwards is what the garage shows.
class GarageScenario : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("parkline-garage-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        store = (dir / "prefs.sqlite").string();
    }
    void TearDown() override { fs::remove_all(dir); }

    ProcessResult Play(const std::string& name, const std::string& script, bool dev = false) {
        const fs::path file = dir / name;
        std::ofstream(file) << script;
        std::vector<std::string> args{"--headless", "--prefs", store, "--seed", "1", "--script", file.string()};
        if (dev) args.push_back("--dev");
        return RunParkline(args);
    }

    nlohmann::json Dump() {
        const ProcessResult run = RunParkline({"--headless", "--prefs", store, "--dump-prefs"});
        return nlohmann::json::parse(run.out);
    }

    // The level-1 drive without its win checks: the upgraded car is faster than the one the
    // drive was timed for, and the fuel is what this test is about.
    static std::string DriveWithoutChecks() {
        std::ifstream in(fs::path(PARKLINE_SOURCE_DIR) / "tests/scenarios/drives/Level1.txt");
        std::string line, drive;
        while (std::getline(in, line))
            if (line.rfind("expect", 0) != 0) drive += line + "\n";
        return drive;
    }

    fs::path dir;
    std::string store;
};

TEST_F(GarageScenario, UpgradedCarDrivesLevelOneWithItsTorqueAndTankAndTheGarageShowsTheFuelLeft) {
    const std::string drive = DriveWithoutChecks();
    ASSERT_NE(drive.find("key down W"), std::string::npos);
    const std::string trace = (dir / "trace.csv").string();
    // Dormo (index 1, class E): 4000 coins; engine 290 N·m + 2 × (410 − 290) / 5; tank 38 + 2 L.
    const ProcessResult run = Play("buy.txt",
        "set pref MainTut int 1\n"
        "set pref IsInGameTutorial int 1\n"
        "click AcceptEULA\n"
        "wait 1.2\n"
        "set pref PlayerCoin float 20000\n"
        "click rightArrowButton\n"
        "wait 0.5\n"
        "click garageButton\n"
        "wait 0.5\n"
        "expect text CarUpgradesAndPurchase/buyButtonText BUY\n"
        "click CarUpgradesAndPurchase/buyButton\n"
        "expect pref PlayerCoin 16000\n"
        "expect pref CarDormo 1\n"
        "expect pref CurrentGasoline1 38\n"
        "expect text CarUpgradesAndPurchase/buyButtonText USE\n"
        "click engineUpgradeButton\n"
        "expect active engineBuyPanel true\n"
        "click buyEngineUpgradeButton\n"
        "expect active engineBuyPanel false\n"
        "click engineUpgradeButton\n"
        "click buyEngineUpgradeButton\n"
        "expect pref EngineUpgradeIndexDormo 2\n"
        "expect pref EngineTorqueDormo 338\n"
        "click gasolineUpgradeButton\n"
        "click buyGasUpgradeButton\n"
        "expect pref PlayerCoin 3500\n"
        "expect pref GasolineTank1 40\n"
        "expect pref CurrentGasoline1 38\n"
        "expect text selectedCarGasolineTextGarage 38/40 LT\n"
        "wait 2\n"
        "screenshot " + (dir / "garage.png").string() + "\n"
        "click CarUpgradesAndPurchase/buyButton\n"
        "expect pref SelectedCar 1\n"
        "expect active MainMenuPanel true\n"
        "wait 0.5\n"
        "click playButton\n"
        "click carrierButton\n"
        "wait 1.5\n"
        "click levelButtons0\n"
        "wait 3\n"
        "trace " + trace + "\n" +
        drive +
        "click PauseGame\n"
        "click pauseMenu\n"
        "wait 3\n"
        "expect scene MainMenu\n",
        /*dev: key F of the drive also fills the tank, to the upgraded size*/ true);
    ASSERT_EQ(run.exitCode, 0) << run.out << run.err;

    // The level car pulled with the upgraded torque (at speed: the launch torque is its own).
    std::ifstream rows(trace);
    std::string row;
    std::getline(rows, row);
    int upgraded = 0, catalogue = 0;
    while (std::getline(rows, row)) {
        std::stringstream cells(row);
        std::string cell;
        int column = 0;
        while (column <= 10 && std::getline(cells, cell, ',')) ++column;
        if (column <= 10 || cell.empty()) continue;
        const float torque = std::stof(cell);
        upgraded += std::fabs(torque - 338.0f) < 0.01f;
        catalogue += std::fabs(torque - 290.0f) < 0.01f;
    }
    EXPECT_GT(upgraded, 30);
    EXPECT_EQ(catalogue, 0);

    // Filled to the upgraded 40 litres at the start and burnt some on the way; stored on leaving.
    const nlohmann::json prefs = Dump();
    const float fuel = prefs["CurrentGasoline1"].get<float>();
    EXPECT_GT(fuel, 38.0f);
    EXPECT_LT(fuel, 40.0f);

    const std::string shown = std::to_string(std::lround(fuel)) + "/40 LT";
    const ProcessResult garage = Play("garage.txt",
        "set pref MainTut int 1\n"
        "wait 1.2\n"
        "click notNowButton\n"  // the third visit asks for a rating
        "expect text selectedCarGasolineTextMenu " + shown + "\n"
        "click garageButton\n"
        "wait 0.5\n"
        "expect text selectedCarGasolineTextGarage " + shown + "\n"
        "expect text CarUpgradesAndPurchase/buyButtonText SELECTED\n"
        "expect active choosedCarImage true\n");
    EXPECT_EQ(garage.exitCode, 0) << garage.out << garage.err;
}

}  // namespace
