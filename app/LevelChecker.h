#pragma once

#include <functional>
#include <string>
#include <vector>

struct CommandLine;

// `parkline --check-levels [names]`: plays each level headless with the autopilot at the wheel,
// one after another in one run, and reports per level whether it was parked, how long it took on
// the level clock, how often the car hit something and the stars it earned against the level's
// star bar. The proof that every level can be solved. Progress goes to a scratch store (unless
// --prefs names one), so checking never changes a player's game.
class LevelChecker {
public:
    struct Outcome {
        std::string level;
        bool solved = false;
        std::string problem;          ///< why not, when not solved
        float seconds = 0.0f;         ///< s on the level clock at the end
        int crashes = 0;
        int stars = 0;
        float threeStarsUnder = 0.0f;  ///< s on the clock that still give three stars
        float twoStarsUnder = 0.0f;    ///< s that still give two
        std::vector<double> planMilliseconds;
    };

    static constexpr float kLevelTimeLimit = 180.0f;  ///< s of simulated time a level may take

    /// The registered campaign scenes "Level1", "Level2", … in number order.
    static std::vector<std::string> RegisteredLevels();
    /// Loads `level` and runs frames (each `frameTime` s) until it ends or the limit passes.
    static Outcome Check(const std::string& level, const std::function<void()>& frame, float frameTime);
    /// One line of the report.
    static std::string Describe(const Outcome& outcome);
    /// The whole command: 0 all solved, 1 one or more unsolved (or the store failed), 2 a name
    /// that is no level.
    static int Run(const CommandLine& options);
};
