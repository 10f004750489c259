#pragma once

#include "ProcessRunner.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// A scenario plays the real program on a store of its own, in a fresh folder that goes with the
// test. `Base` is ::testing::Test or a parameterised test.
template <class Base = ::testing::Test>
class ScenarioFixture : public Base {
protected:
    std::string store() const { return (dir / "prefs.sqlite").string(); }

    // Writes `script` beside the store and plays it headless on that store; `args` add the scene
    // and any other options.
    ProcessResult PlayScript(const std::string& script, const std::vector<std::string>& args = {},
                             const std::string& fileName = "script.txt") const {
        const std::filesystem::path file = dir / fileName;
        WriteFile(file, script);
        std::vector<std::string> all = {"--headless", "--prefs", store(), "--script", file.string()};
        all.insert(all.end(), args.begin(), args.end());
        return RunParkline(all);
    }

    TempDir dir;

    /// A player who has had the first-level lesson: a level started on an empty store would
    /// otherwise run it (and its parked panel holds the car in the spot).
    static constexpr const char* kLessonDone = "set pref IsInGameTutorial int 1\n";
    // Level 1 won on its first play: the count-down, D, 3 s of gas, brake to a stop in the spot, P
    // held past the hold; ends on the finish screen.
    static constexpr const char* kWinLevelOne = "expect scene Level1\n"
                                                "wait 3.5\n"
                                                "slider gearSlider 0\n"
                                                "press gas\nwait 3\nrelease gas\n"
                                                "press fren\nwait 2\nrelease fren\n"
                                                "slider gearSlider 3\n"
                                                "wait 1.5\n"
                                                "expect active finishScreen true\n";
};

using ScenarioTest = ScenarioFixture<>;
