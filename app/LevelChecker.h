#pragma once

#include <functional>
#include <string>
#include <vector>

struct CommandLine;

// `parkline --check-levels [names]`: plays each level headless with the autopilot at the wheel,
// one after another in one run, and reports per level whether it was parked, how long it took on
// the level clock, how often the car hit something and the stars it earned against the level's
// star bar. A rush map is played for one whole run: every spot drawn is parked, without a touch,
// until the run's clock runs out. The proof that every level can be solved. Progress goes to a scratch store (unless
// --prefs names one), so checking never changes a player's game.
class LevelChecker {
public:
    struct Outcome {
        std::string level;
        std::string car;              ///< the car driven, when the check chose one
        bool solved = false;
        std::string problem;          ///< why not, when not solved
        float seconds = 0.0f;         ///< s on the level clock at the end
        int crashes = 0;
        int stars = 0;
        int parks = -1;               ///< spots parked in a rush run (-1: not a rush map)
        float threeStarsUnder = 0.0f;  ///< s on the clock that still give three stars
        float twoStarsUnder = 0.0f;    ///< s that still give two
        std::vector<double> planMilliseconds;
    };

    static constexpr float kLevelTimeLimit = 180.0f;  ///< s of simulated time a level may take

    /// What a check without names plays: the campaign "Level1" … "Level50" in number order, then
    /// the bonus levels and the rush maps.
    static std::vector<std::string> RegisteredLevels();
    /// The catalogue indices of the cars a player may drive campaign level `number` in: the cars
    /// of its season's class. Empty when the catalogues cannot tell (the store's car is used).
    struct SeasonCar {
        int index = -1;
        std::string name;
    };
    static std::vector<SeasonCar> SeasonCars(int number);
    /// Loads `level` and runs frames (each `frameTime` s) until it ends or the limit passes; with
    /// `car` ≥ 0 the level is driven in that catalogue car.
    static Outcome Check(const std::string& level, const std::function<void()>& frame, float frameTime,
                         int car = -1, const std::string& carName = {});
    /// One line of the report.
    static std::string Describe(const Outcome& outcome);
    /// The whole command: 0 all solved, 1 one or more unsolved (or the store failed), 2 a name
    /// that is no level.
    static int Run(const CommandLine& options);
};
