// The cost of a scene change through "Loading" as the game makes it: from the menu to Level1 and
// from Level1 back to the menu. The loading scene fills its bar on purpose for about two seconds;
// that wait is not the change's cost, so only the frames in which a scene is torn down and built
// (and the frame after, in which the new scene starts) are timed. Headless, null renderer,
// in-memory store.
//
//     scene_change [--benchmark_repetitions=N] (default 5; medians are reported)

#include <benchmark/benchmark.h>

#include "bench/BenchSupport.h"
#include "bench/LevelRun.h"

#include "game/services/AsyncLoad.h"

#include <chrono>
#include <cstdio>
#include <string>

namespace {

constexpr double kGoalMs = 50.0;
constexpr int kMaxFrames = 600;  // 10 s: a change that takes longer has failed

std::string ActiveScene() {
    const engine::Scene* scene = engine::SceneManager::GetActiveScene();
    return scene ? scene->name() : std::string();
}

// Frames from opening "Loading" until `target` is active and has run one frame; returns the time
// of the frames that changed the active scene and of each one's next frame, in ms, or < 0.
double ChangeTo(const std::string& target) {
    AsyncLoad::levelName = target;
    engine::SceneManager::LoadScene("Loading");
    double spent = 0.0;
    bool timeNext = true;  // this frame applies the load of "Loading"
    for (int i = 0; i < kMaxFrames; ++i) {
        const std::string before = ActiveScene();
        const auto start = std::chrono::steady_clock::now();
        engine::Runtime::RunFrame(bench::LevelRun::kFrame);
        const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        const bool changed = ActiveScene() != before;
        if (changed || timeNext) spent += ms;
        if (timeNext && !changed && before == target) return spent;  // the target's first frame
        timeNext = changed;
    }
    return -1.0;
}

void Change(benchmark::State& state, const char* from, const char* to) {
    for (auto _ : state) {
        state.PauseTiming();
        bench::LevelRun::Install();
        engine::SceneManager::LoadScene(from);
        bench::LevelRun::Run(1.0f);
        state.ResumeTiming();
        const double ms = ChangeTo(to);
        if (ms < 0.0) {
            state.SkipWithError((std::string("never reached ") + to).c_str());
            break;
        }
        state.SetIterationTime(ms / 1000.0);
    }
    bench::LevelRun::Uninstall();
}

void MenuToLevel(benchmark::State& state) { Change(state, "MainMenu", "Level1"); }
void LevelToMenu(benchmark::State& state) { Change(state, "Level1", "MainMenu"); }

BENCHMARK(MenuToLevel)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(LevelToMenu)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

int main(int argc, char** argv) {
    if (!bench::Initialize(argc, argv)) return 2;
    bench::MedianReporter medians;
    benchmark::RunSpecifiedBenchmarks(&medians);
    benchmark::Shutdown();
    const auto& m = medians.realTime;
    for (const auto& [name, label] : {std::pair{"MenuToLevel", "scene change menu -> Level1"},
                                      std::pair{"LevelToMenu", "scene change Level1 -> menu"}}) {
        const auto found = m.find(name);
        if (found == m.end()) {
            bench::TableRowMissing(std::string(label) + " (no bar time)", "did not run", bench::Format("< %.0f ms", kGoalMs));
            continue;
        }
        std::printf("%s, without the bar's wait: %.1f ms\n", label, found->second);
        bench::TableRow(std::string(label) + " (no bar time)", bench::Format("%.1f ms", found->second),
                        bench::Format("< %.0f ms", kGoalMs), found->second < kGoalMs);
    }
    return 0;
}
