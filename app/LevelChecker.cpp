/*
 * Drives levels with the autopilot in simulated time and turns each drive into a verdict and one
 * printed line. Run prepares the store, the engine systems and the content, settles the list of
 * levels, then calls Check once for each level and car and Describe for the report. The drives
 * share one process, so Check sets the game's static state (mode, bonus flag, time scale) again
 * before it loads a scene. The store must be installed before a drive and the content registered
 * before scene names are looked up.
 */
#include "app/LevelChecker.h"

#include "app/CommandLine.h"
#include "app/GameSystems.h"
#include "game/data/BonusScenes.h"
#include "game/data/CarData.h"
#include "game/data/RushScenes.h"
#include "game/progression/SeasonCatalogue.h"
#include "autopilot/Autopilot.h"
#include "autopilot/AutopilotSwitch.h"
#include "content/GameContent.h"
#include "content/levels/LevelScene.h"
#include "game/level/GameManagement.h"
#include "game/level/MenuReturnFlags.h"
#include "game/menu/BonusLauncher.h"
#include "game/services/languageManager.h"
#include "game/vehicle/WheelDrive.h"

#include "engine/app/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/json/JsonRecord.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/SqlitePreferenceStore.h"

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace {

// Used both for the application's headless step and for the frame limits in Check. The two must
// agree, or the limits no longer match simulated seconds.
constexpr float kFrameTime = 1.0f / 60.0f;  // s, the headless frame of every scripted run
// s to let the finish settle (the spot's last step, the finish screen) before reading the result.
constexpr float kAfterFinish = 0.5f;

// Rounds to the given number of decimals: 42.26 with 1 gives "42.3". Text beyond 31 characters
// would be cut by snprintf.
std::string Fixed(double value, int decimals) {
    char text[32];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

// A campaign level, a bonus level or a rush map that LevelScene registered (the menu and the
// environments are not levels to solve).
bool IsLevelScene(const std::string& name) {
    // The "Level" prefix alone accepts any ending, so HasScene decides whether such a level
    // exists.
    return (name.rfind("Level", 0) == 0 || BonusScenes::IndexOf(name) >= 0 || RushScenes::IndexOf(name) >= 0) &&
           engine::SceneManager::HasScene(name);
}

}  // namespace

std::vector<std::string> LevelChecker::RegisteredLevels() {
    std::vector<std::string> levels;
    // Numbers without a registered scene are skipped, so gaps in the campaign do no harm.
    for (int n = 1; n <= LevelScene::kMaxLevel; ++n)
        if (engine::SceneManager::HasScene("Level" + std::to_string(n))) levels.push_back("Level" + std::to_string(n));
    for (const char* name : BonusScenes::kNames)
        if (engine::SceneManager::HasScene(name)) levels.push_back(name);
    for (const char* name : RushScenes::kNames)
        if (engine::SceneManager::HasScene(name)) levels.push_back(name);
    return levels;
}

std::vector<LevelChecker::SeasonCar> LevelChecker::SeasonCars(int number) {
    std::vector<SeasonCar> cars;
    const SeasonCatalogue::Result seasons = SeasonCatalogue::Load();
    // Ten levels make a season, counted from 0: level 10 gives 9 / 10 = 0 and level 11 gives 1.
    // Number 0 would also land in season 0, because integer division truncates toward zero, hence
    // the separate test for numbers below 1.
    const int season = (number - 1) / 10;
    if (number < 1 || season >= static_cast<int>(seasons.seasons.size())) return cars;
    const std::optional<std::string> text = engine::Resources::LoadText("DataJsons/CARDATA");
    CarData catalogue;
    if (!text || !engine::json::Parse(*text, catalogue).ok) return cars;
    const CarClass wanted = seasons.seasons[static_cast<std::size_t>(season)].reqCarClass;
    // The index kept is the position in the full catalogue, not among the matches, because Check
    // stores it as SelectedCar.
    for (std::size_t i = 0; i < catalogue.cars.size(); ++i)
        if (catalogue.cars[i].carType == CarType::Normal && catalogue.cars[i].carClass == wanted)
            cars.push_back({static_cast<int>(i), catalogue.cars[i].carName});
    return cars;
}

// Runs one drive from loading to verdict. It needs an installed preference store and a frame
// callback that really advances the engine by frameTime, since the time limit is counted in
// frames.
LevelChecker::Outcome LevelChecker::Check(const std::string& level, const std::function<void()>& frame,
                                          float frameTime, int car, const std::string& carName) {
    Outcome out;
    out.level = level;
    out.car = carName;
    // Written before the scene loads. A negative index leaves the stored choice alone.
    if (car >= 0) engine::PlayerPrefs::SetInt("SelectedCar", car);
    engine::Time::timeScale = 1.0f;
    // A bonus level is played as the menu starts it: flagged, in the season campaign.
    MenuReturnFlags::isBonus = BonusScenes::IndexOf(level) >= 0;
    const bool rush = RushScenes::IndexOf(level) >= 0;
    // A rush map is a run of the rush mode; anything else is played in the season campaign.
    GameManagement::currentGameMode = rush ? 2 : 0;
    engine::SceneManager::LoadScene(level);
    // The load happens at the end of the frame, the level starts in the next.
    frame();
    frame();
    // 180 s at 1/60 s is about 10800 frames. The cast drops any fraction, so rounding can cost one
    // frame.
    const int limit = static_cast<int>(kLevelTimeLimit / frameTime);
    // -1 means the level is still running; from 0 up it counts the frames left after the end.
    int settle = -1;
    for (int i = 0; i < limit; ++i) {
        frame();
        // Fetched again after each frame, because a frame can replace or remove the level's
        // objects.
        GameManagement* game = GameManagement::instance.get();
        if (!game) {
            out.problem = "the level did not start";
            return out;
        }
        // Null until an autopilot is attached to the level. That is no end condition: the loop
        // keeps waiting, and a pilot still absent at the end is reported below.
        const Autopilot* pilot = game->GetComponent<Autopilot>();
        const bool over = game->isFinished || (pilot && (pilot->state() == Autopilot::State::Failed ||
                                                         pilot->state() == Autopilot::State::Crashed));
        // The test for a negative settle starts the countdown once. Without it, each further
        // finished frame would reset it to about 30 and the loop would run to the limit.
        if (over && settle < 0) settle = static_cast<int>(kAfterFinish / frameTime);
        if (settle >= 0 && settle-- == 0) break;
    }
    GameManagement* game = GameManagement::instance.get();
    if (!game) {
        out.problem = "the level went away";
        return out;
    }
    const Autopilot* pilot = game->GetComponent<Autopilot>();
    out.seconds = game->levelTimer;
    out.crashes = game->crashCount;
    out.stars = game->StarCount();
    // Both bars are measured down from oneStarValue. With values of 60, 25 and 10 for one, two and
    // three, three stars need under 35 s and two need under 50 s.
    out.threeStarsUnder = game->oneStarValue - game->twoStarValue;
    out.twoStarsUnder = game->oneStarValue - game->threeStarValue;
    if (pilot) out.planMilliseconds = pilot->planMilliseconds;
    // A finished level may still have spots left, so the list must be empty too.
    const bool parked = game->isFinished && game->parkSpots.empty();
    out.solved = parked && out.crashes == 0;
    if (rush) {
        // The whole run: it ends on its clock, never on a touch or a spot the autopilot gave up on.
        out.parks = game->TotalRushModeParkCount;
        // With a start value of 90 and 15 left on the timer, the run lasted 75 s.
        out.seconds = game->hellModeSliderValue - game->levelTimer;  // the run's clock counts down
        out.stars = 0;
        // Replaces the verdict above: a rush run needs at least one park and an autopilot that
        // neither failed nor crashed, whatever spots remain.
        out.solved = game->isFinished && out.crashes == 0 && out.parks > 0 && pilot &&
                     pilot->state() != Autopilot::State::Failed && pilot->state() != Autopilot::State::Crashed;
    }
    if (!out.solved) {
        // Must come first, as the later branches read the pilot's state. After that the
        // autopilot's own error takes precedence over a crash, and a crash over running out of
        // time.
        if (!pilot)
            out.problem = "no autopilot took the wheel";
        else if (pilot->state() == Autopilot::State::Failed)
            out.problem = pilot->error();
        else if (out.crashes > 0)
            out.problem = "the car hit something";
        else if (rush && game->isFinished)
            out.problem = "the run ended without a park";
        else if (!game->isFinished)
            out.problem = "not parked within " + Fixed(kLevelTimeLimit, 0) + " s (autopilot " +
                          Autopilot::Name(pilot->state()) + ")";
        else
            out.problem = "the level ended without parking";
    }
    return out;
}

// Builds a line such as "Level7: solved in 42.3 s, 0 crashes, 3 stars (three under 60 s, two under
// 80 s)".
std::string LevelChecker::Describe(const Outcome& o) {
    std::string line = o.level + (o.car.empty() ? "" : " in " + o.car) + ": " +
                       (o.solved ? "solved" : "NOT solved (" + o.problem + ")") + " in " + Fixed(o.seconds, 1) +
                       " s, " + std::to_string(o.crashes) + (o.crashes == 1 ? " crash, " : " crashes, ");
    // parks stays at -1 outside rush runs, so it selects the ending: 0 parks is still a rush
    // result.
    if (o.parks >= 0)
        line += std::to_string(o.parks) + " park" + (o.parks == 1 ? "" : "s") + " in one run";
    else
        line += std::to_string(o.stars) + " star" + (o.stars == 1 ? "" : "s") + " (three under " +
                Fixed(o.threeStarsUnder, 0) + " s, two under " + Fixed(o.twoStarsUnder, 0) + " s)";
    if (!o.planMilliseconds.empty()) {
        // Plans of 12.0 and 30.5 ms are reported as 2 plans in 42.5 ms, worst 30.5 ms.
        double total = 0.0, worst = 0.0;
        for (double ms : o.planMilliseconds) {
            total += ms;
            worst = std::max(worst, ms);
        }
        line += ", " + std::to_string(o.planMilliseconds.size()) + " plan" + (o.planMilliseconds.size() == 1 ? "" : "s") +
                " in " + Fixed(total, 1) + " ms (worst " + Fixed(worst, 1) + " ms)";
    }
    return line;
}

// options.checkLevels must hold a value; it is read below without a test. GameSession::Run comes
// here only when it does.
int LevelChecker::Run(const CommandLine& options) {
    // A scratch store of its own, so a check never hands out a player's progress.
    std::filesystem::path scratch;
    std::filesystem::path path = options.prefsPath;
    if (path.empty()) {
        // The process id keeps checks running at the same time in separate folders.
        scratch = std::filesystem::temp_directory_path() / ("parkline-check-" + std::to_string(::getpid()));
        std::filesystem::create_directories(scratch);
        path = scratch / "prefs.sqlite";
    }
    // Lets go of the store before deleting its folder. scratch is empty when --prefs named a file,
    // so that file is kept, and the error code stops a failed removal from throwing.
    auto cleanUp = [&] {
        engine::PlayerPrefs::Install(nullptr);
        std::error_code ignored;
        if (!scratch.empty()) std::filesystem::remove_all(scratch, ignored);
    };
    auto opened = engine::SqlitePreferenceStore::Open(path);
    if (!opened.store) {
        std::fprintf(stderr, "parkline: %s\n", opened.message.c_str());
        cleanUp();
        return 1;
    }
    engine::PlayerPrefs::Install(std::move(opened.store));
    // The levels are checked as a player past the first level's lesson plays them; the lesson
    // itself is not a level's difficulty.
    if (!engine::PlayerPrefs::HasKey("IsInGameTutorial")) engine::PlayerPrefs::SetInt("IsInGameTutorial", 1);
    // A fixed default keeps the check independent of the system language.
    languageManager::forcedLanguage = options.lang.empty() ? "Eng" : options.lang;

    GameSystems::Install();
    // The switch exists only after GameSystems::Install.
    engine::Runtime::GetSystem<AutopilotSwitch>()->on = true;
    GameContent::Register();
    // RegisteredLevels asks the scene manager, so the content has to be registered by now.
    std::vector<std::string> levels = options.checkLevels->empty() ? RegisteredLevels() : *options.checkLevels;
    // All names are checked before the first drive, so a misspelt one ends the command at once
    // instead of after minutes of driving.
    for (const std::string& name : levels) {
        if (!IsLevelScene(name)) {
            std::fprintf(stderr, "parkline: there is no level named \"%s\"\n", name.c_str());
            engine::Runtime::Reset();
            cleanUp();
            return 2;
        }
    }

    engine::ApplicationSettings settings;
    settings.headless = true;
    settings.headlessFrameTime = kFrameTime;
    int unsolved = 0;
    std::size_t runs = 0;
    engine::Application::Run(settings, [&](engine::Application& app) {
        for (const std::string& level : levels) {
            // A campaign level is driven in every car its season lets a player bring; a bonus
            // level brings its own vehicle.
            std::vector<SeasonCar> cars;
            // Skips the five letters of "Level": "Level12" gives 12, which is in the second
            // season.
            if (BonusScenes::IndexOf(level) < 0) cars = SeasonCars(std::atoi(level.c_str() + 5));
            // The default entry has index -1 and no name, so the level is still driven once, with
            // the stored car and no car in the report.
            if (cars.empty()) cars.push_back({});
            for (const SeasonCar& car : cars) {
                const Outcome outcome = Check(level, [&] { app.Step(); }, kFrameTime, car.index, car.name);
                if (!outcome.solved) ++unsolved;
                // Counts drives, not levels: a level driven in three cars adds three, and unsolved
                // counts the same way.
                ++runs;
                std::printf("%s\n", Describe(outcome).c_str());
                // Shows each result as soon as it is known, even when the output goes to a pipe or
                // a file.
                std::fflush(stdout);
            }
        }
        return 0;
    });
    std::printf("checked %zu level%s in %zu drive%s: %zu solved, %d not solved\n", levels.size(),
                levels.size() == 1 ? "" : "s", runs, runs == 1 ? "" : "s", runs - static_cast<std::size_t>(unsolved),
                unsolved);
    // The systems and scenes go first, while the store they may use is still installed.
    engine::Runtime::Reset();
    cleanUp();
    return unsolved == 0 ? 0 : 1;
}
