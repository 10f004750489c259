// Planning time of the autopilot, spot by spot, over the season's levels: each level is built and
// started as `parkline` does, then the planner finds the way from the spawn point into the first
// spot and from each spot into the next, on the obstacles the physics world holds. One benchmark
// per level (its time is all of that level's plans); at the end the median and the worst single
// plan over every spot of every level, and the ratio of the worst to the median.
#include <benchmark/benchmark.h>

#include "bench/BenchSupport.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "app/GameSystems.h"
#include "autopilot/ObstacleMap.h"
#include "autopilot/ParkingGoal.h"
#include "autopilot/PathPlanner.h"
#include "autopilot/VehicleShape.h"
#include "content/GameContent.h"
#include "game/level/GameManagement.h"
#include "game/level/ParkOnay.h"
#include "game/vehicle/WheelDrive.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/prefs/PlayerPrefs.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;  // s, the headless frame time
constexpr int kLevels = 10;

// What one level asks of the planner: where the car starts and each spot in visiting order.
struct LevelProblem {
    VehicleShape car;
    ObstacleMap lot;
    Pose2D start;
    std::vector<ParkingGoal> spots;
};

// In one run of the game, one level after another, as `parkline --check-levels` loads them.
bool Load(int number, LevelProblem& out) {
    engine::SceneManager::LoadScene("Level" + std::to_string(number));
    for (int i = 0; i < 3; ++i) engine::Runtime::RunFrame(kFrame);
    GameManagement* level = GameManagement::instance.get();
    if (!level || !level->wheelDrive) return false;
    std::string problem;
    auto car = VehicleShape::FromVehicle(*level->wheelDrive, problem);
    if (!car) return false;
    out.car = *car;
    out.lot = ObstacleMap::FromScene(&level->wheelDrive->gameObject());
    const glm::vec3 p = level->wheelDrive->transform().position();
    const glm::vec3 f = level->wheelDrive->transform().forward();
    out.start = {p.x, p.z, std::atan2(f.x, f.z) * 57.2957795f};
    out.spots.clear();
    for (const auto& spot : level->parkSpots)
        if (auto goal = spot ? ParkingGoal::FromSpot(*spot) : std::nullopt) out.spots.push_back(*goal);
    return !out.spots.empty();
}

std::vector<LevelProblem>& Problems() {
    static std::vector<LevelProblem> problems = [] {
        std::vector<LevelProblem> all;
        engine::Runtime::Reset();
        engine::Log::SetEcho(false);
        engine::PlayerPrefs::Install(std::make_unique<engine::MemoryPreferenceStore>());
        GameSystems::Install();
        GameContent::Register();
        for (int n = 1; n <= kLevels; ++n) {
            LevelProblem p;
            if (Load(n, p)) all.push_back(std::move(p));
        }
        engine::Runtime::Reset();
        engine::PlayerPrefs::Install(nullptr);
        return all;
    }();
    return problems;
}

std::vector<double> singlePlans;  // ms of every plan of every level, for the summary

void BM_PlanLevel(benchmark::State& state) {
    const auto index = static_cast<std::size_t>(state.range(0) - 1);
    if (index >= Problems().size()) {
        state.SkipWithError("the level did not load");
        return;
    }
    const LevelProblem& p = Problems()[index];
    bool solved = true;
    for (auto _ : state) {
        Pose2D from = p.start;
        for (const ParkingGoal& spot : p.spots) {
            const auto began = std::chrono::steady_clock::now();
            const PlanResult plan = PathPlanner::Plan(from, spot, p.car, p.lot);
            singlePlans.push_back(
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - began).count());
            solved = solved && plan.found;
            if (!plan.found) break;
            from = plan.path.back().pose;
            benchmark::DoNotOptimize(plan.path.data());
        }
    }
    if (!solved) state.SkipWithError("a spot of the level had no path");
    state.counters["spots"] = static_cast<double>(p.spots.size());
}

BENCHMARK(BM_PlanLevel)->DenseRange(1, kLevels)->ArgName("level")->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    if (!bench::Initialize(argc, argv)) return 2;
    bench::MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    if (!singlePlans.empty()) {
        std::vector<double> sorted = singlePlans;
        std::sort(sorted.begin(), sorted.end());
        const double median = sorted[sorted.size() / 2];
        std::printf("\nplanning time per spot over Level1..%d (%zu plans): median %.2f ms, worst %.2f ms (%.1fx)\n",
                    kLevels, sorted.size(), median, sorted.back(), sorted.back() / median);
    }
    return 0;
}
