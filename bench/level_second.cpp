// Cost of one simulated second of Level1 as a player plays it: the whole level scene (controller,
// clock, spot, interface layout, chase camera, drive model, wheel physics, contacts) with the car
// driving to the spot on the gas pedal, braking, shifting to P and holding. Frames run at the
// headless frame time, as `parkline --headless` runs them. Prints simulated seconds per CPU second.

#include <benchmark/benchmark.h>

#include "bench/BenchSupport.h"

#include <cstdio>
#include <memory>

#include "app/GameSystems.h"
#include "content/GameContent.h"
#include "game/level/GameManagement.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/RenderSystem.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;  // s, the headless frame time

void Run(float seconds) {
    const int frames = static_cast<int>(seconds / kFrame + 0.5f);
    for (int i = 0; i < frames; ++i) engine::Runtime::RunFrame(kFrame);
}

// A fresh Level1 past its "Ready"/"Go", the car standing at the spawn point in D.
GameManagement& StartLevel() {
    engine::Runtime::Reset();
    engine::Log::SetEcho(false);
    engine::PlayerPrefs::Install(std::make_unique<engine::MemoryPreferenceStore>());
    GameSystems::Install();
    engine::Runtime::AddSystem(std::make_unique<engine::RenderSystem>());
    GameContent::Register();
    engine::SceneManager::LoadScene("Level1");
    Run(3.5f);
    return *GameManagement::instance;
}

// The drive of the level's scenario test: gas 3 s, brake 2 s, P, held until the spot approves.
float PlayToTheSpot(GameManagement& level) {
    level.gas();
    Run(3.0f);
    level.gasKes();
    level.fren();
    Run(2.0f);
    level.frenKes();
    level.SetGearP();
    Run(1.5f);
    return 6.5f;
}

void BM_Level1Second(benchmark::State& state) {
    double simulated = 0.0;
    bool finished = true;
    for (auto _ : state) {
        state.PauseTiming();
        GameManagement& level = StartLevel();
        state.ResumeTiming();
        simulated += PlayToTheSpot(level);
        finished = finished && level.isFinished;
    }
    // The figure is only worth something if the car really drove the level to its end.
    if (!finished) state.SkipWithError("the drive did not finish Level1");
    state.counters["sim_s_per_cpu_s"] = benchmark::Counter(simulated, benchmark::Counter::kIsRate);
    engine::Runtime::Reset();
    engine::PlayerPrefs::Install(nullptr);
}

BENCHMARK(BM_Level1Second)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    if (!bench::Initialize(argc, argv)) return 2;
    bench::MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const auto found = reporter.counters.find("BM_Level1Second");
    if (found != reporter.counters.end())
        std::printf("\nLevel1, simulated seconds per CPU second (median): %.0f\n",
                    found->second.at("sim_s_per_cpu_s"));
    return 0;
}
