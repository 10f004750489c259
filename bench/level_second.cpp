// Cost of one simulated second of a level as a player plays it: the whole level scene (controller,
// clock, spots, interface layout, chase camera, drive model, wheel physics, contacts) with the
// vehicle driving on the gas pedal, braking, shifting to P and holding. Frames run at the headless
// frame time, as `parkline --headless` runs them, on the null renderer. Four levels: Level1 (which
// the drive finishes), the busiest campaign level (most mesh renderers), a bus level and a
// trailer level. Prints simulated seconds per CPU second for each, and what one frame of the
// busiest level costs against the 16.7 ms a frame has at 60 fps.
//
//     level_second [--benchmark_repetitions=N] (default 5; medians are reported)

#include <benchmark/benchmark.h>

#include "bench/BenchSupport.h"
#include "bench/LevelRun.h"

#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr double kGoal = 300.0;        // simulated seconds per CPU second
constexpr double kBudgetMs = 1000.0 / 60.0;
constexpr double kFrameGoal = 0.02;    // of the frame budget

struct Subject {
    std::string label;
    std::string scene;
};

std::vector<Subject>& Subjects() {
    static std::vector<Subject> list;
    return list;
}

void LevelSecond(benchmark::State& state, const Subject* subject) {
    double simulated = 0.0;
    bool finished = true;
    for (auto _ : state) {
        state.PauseTiming();
        bench::LevelRun::Install();
        GameManagement* level = bench::LevelRun::Start(subject->scene);
        if (!level) {
            state.SkipWithError(("no level controller in " + subject->scene).c_str());
            break;
        }
        state.ResumeTiming();
        simulated += bench::LevelRun::Drive(*level);
        finished = finished && level->isFinished;
    }
    // Level1's figure is only worth something if the car really drove the level to its end.
    if (subject->scene == "Level1" && !finished) state.SkipWithError("the drive did not finish Level1");
    state.counters["sim_s_per_cpu_s"] = benchmark::Counter(simulated, benchmark::Counter::kIsRate);
    bench::LevelRun::Uninstall();
}

}  // namespace

int main(int argc, char** argv) {
    if (!bench::Initialize(argc, argv)) return 2;
    const auto [busiest, renderers] = bench::LevelRun::BusiestLevel();
    Subjects() = {{"Level1", "Level1"},
                  {"busiest (" + busiest + ", " + std::to_string(renderers) + " renderers)", busiest},
                  {"bus (_levelBus)", "_levelBus"},
                  {"trailer (_levelRomork)", "_levelRomork"}};
    for (const Subject& s : Subjects())
        benchmark::RegisterBenchmark(("LevelSecond/" + s.scene).c_str(), LevelSecond, &s)
            ->Unit(benchmark::kMillisecond);  // CPU time: the figure is per CPU second
    bench::MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    std::printf("\nsimulated seconds per CPU second (median), goal %.0f:\n", kGoal);
    for (const Subject& s : Subjects()) {
        const std::string name = "LevelSecond/" + s.scene;
        const auto found = reporter.counters.find(name);
        if (found == reporter.counters.end() || !found->second.count("sim_s_per_cpu_s")) {
            bench::TableRowMissing("sim speed, " + s.label, "did not run", bench::Format(">= %.0fx", kGoal));
            continue;
        }
        const double rate = found->second.at("sim_s_per_cpu_s");
        std::printf("  %-40s %6.0f\n", s.label.c_str(), rate);
        bench::TableRow("sim speed, " + s.label, bench::Format("%.0fx", rate), bench::Format(">= %.0fx", kGoal),
                        rate >= kGoal);
        if (s.scene == busiest && rate > 0.0) {
            const double frameMs = kBudgetMs / rate;  // one frame simulates 1/60 s
            std::printf("  one frame of %s: %.3f ms, %.2f%% of %.1f ms\n", busiest.c_str(), frameMs,
                        frameMs / kBudgetMs * 100.0, kBudgetMs);
            bench::TableRow("CPU of one frame, " + busiest + " (headless)",
                            bench::Format("%.3f ms = %.2f%% of 16.7 ms", frameMs, frameMs / kBudgetMs * 100.0),
                            bench::Format("< %.0f%%", kFrameGoal * 100.0), frameMs / kBudgetMs < kFrameGoal);
        }
    }
    return 0;
}
