// What a player's machine pays to show the game: one rendered frame of the busiest campaign level
// at 1280×720 on offscreen GL at each quality level (the car driving, the level interface drawn),
// with the frame taken apart at quality 1 (without shadows, without the interface) to show where
// the time goes; and the time from starting the parkline command until its menu takes input,
// headless and (when there is a display) in a window.
//
//     level_frame [--benchmark_repetitions=N] (default 5; medians are reported)
//
// Each GL frame ends with glFinish, so the figure includes the GPU's work. Without an offscreen GL
// context the frame rows are skipped.

#include <benchmark/benchmark.h>

#include "bench/BenchSupport.h"
#include "bench/LevelRun.h"

#include "engine/core/InstanceList.h"
#include "engine/render/Display.h"
#include "engine/render/EglOffscreenContext.h"
#include "engine/render/GlRenderBackend.h"
#include "engine/render/Light.h"
#include "engine/render/QualitySettings.h"
#include "engine/ui/Canvas.h"

#include <epoxy/gl.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

extern char** environ;

namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;
constexpr double kMedianGoalMs = 8.0;  // at quality 1
constexpr double kStartupGoalMs = 300.0;

std::string& Busiest() {
    static std::string name = "Level1";
    return name;
}

std::string& GlRenderer() {
    static std::string name;
    return name;
}

// Every timed frame, by benchmark name, over all repetitions: the p99 needs them all.
std::map<std::string, std::vector<double>>& FrameSamples() {
    static std::map<std::string, std::vector<double>> samples;
    return samples;
}

enum class Variant { Full, NoShadows, NoInterface };

void LevelFrame(benchmark::State& state, Variant variant) {
    engine::QualitySettings::SetQualityLevel(static_cast<int>(state.range(0)));
    engine::Display::SetSize(kWidth, kHeight);
    std::string error;
    auto context = engine::EglOffscreenContext::Create(error);
    auto backend = context ? engine::GlRenderBackend::Create(std::move(context), error) : nullptr;
    if (!backend) {
        state.SkipWithError(("no offscreen GL: " + error).c_str());
        return;
    }
    if (const auto* name = glGetString(GL_RENDERER)) GlRenderer() = reinterpret_cast<const char*>(name);
    auto& render = bench::LevelRun::Install(std::make_unique<engine::RenderSystem>(std::move(backend)));
    GameManagement* level = bench::LevelRun::Start(Busiest());
    if (!level) {
        state.SkipWithError(("no level controller in " + Busiest()).c_str());
        bench::LevelRun::Uninstall();
        return;
    }
    const auto strip = [variant] {
        if (variant == Variant::NoShadows)
            if (engine::Light* sun = engine::Light::sun()) sun->shadows = engine::Light::Shadows::None;
        if (variant == Variant::NoInterface)
            for (engine::Canvas* canvas : engine::InstanceList<engine::Canvas>::all()) canvas->SetEnabled(false);
    };
    strip();
    level->gas();
    bench::LevelRun::Run(0.5f);
    static const char* const kNames[] = {"FullFrame", "FrameWithoutShadows", "FrameWithoutInterface"};
    std::vector<double>& samples =
        FrameSamples()[std::string(kNames[static_cast<int>(variant)]) + "/quality:" + std::to_string(state.range(0))];
    int frames = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        engine::Runtime::RunFrame(bench::LevelRun::kFrame);
        glFinish();
        samples.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        // A long run would drive into a wall; come back to the spawn point now and then.
        if (++frames % 120 == 0) {
            state.PauseTiming();
            GameManagement::instance->gasKes();
            GameManagement::instance->RetryLevel();
            bench::LevelRun::Run(6.0f);
            strip();
            GameManagement::instance->gas();
            state.ResumeTiming();
        }
    }
    const auto stats = render.lastFrameStats();
    state.counters["draws"] = stats.drawCalls;
    state.counters["ui_batches"] = stats.overlayBatches;
    bench::LevelRun::Uninstall();  // the GL objects go while the context is there
}

void FullFrame(benchmark::State& state) { LevelFrame(state, Variant::Full); }
void FrameWithoutShadows(benchmark::State& state) { LevelFrame(state, Variant::NoShadows); }
void FrameWithoutInterface(benchmark::State& state) { LevelFrame(state, Variant::NoInterface); }

// Start until the menu takes input: the whole process, on a store that exists already, for two
// frames (the first loads the menu scene, the second starts it and draws it).
void Startup(benchmark::State& state, bool windowed) {
    if (windowed && !std::getenv("DISPLAY")) {
        state.SkipWithError("no DISPLAY");
        return;
    }
    const std::filesystem::path store =
        std::filesystem::temp_directory_path() / ("parkline-bench-startup-" + std::to_string(::getpid()) + ".sqlite");
    std::vector<std::string> args = {PARKLINE_BINARY, "--frames", "2", "--prefs", store.string()};
    if (windowed) {
        args.insert(args.end(), {"--size", std::to_string(kWidth) + "x" + std::to_string(kHeight)});
    } else {
        args.push_back("--headless");
    }
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
    auto once = [&] {
        pid_t pid = 0;
        if (posix_spawn(&pid, argv[0], &quiet, nullptr, argv.data(), environ) != 0) return false;
        int status = 0;
        waitpid(pid, &status, 0);
        return WIFEXITED(status) && WEXITSTATUS(status) == 0;
    };
    if (!once()) state.SkipWithError("parkline did not run");  // also makes the store
    for (auto _ : state)
        if (!once()) state.SkipWithError("parkline failed");
    posix_spawn_file_actions_destroy(&quiet);
    for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(store.string() + suffix);
}

void StartupHeadless(benchmark::State& state) { Startup(state, false); }
void StartupWindowed(benchmark::State& state) { Startup(state, true); }

}  // namespace

int main(int argc, char** argv) {
    if (!bench::Initialize(argc, argv)) return 2;
    Busiest() = bench::LevelRun::BusiestLevel().first;
    benchmark::RegisterBenchmark("FullFrame", FullFrame)
        ->ArgName("quality")
        ->DenseRange(0, engine::QualitySettings::kLevelCount - 1)
        ->UseRealTime()
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("FrameWithoutShadows", FrameWithoutShadows)
        ->ArgName("quality")
        ->Arg(1)
        ->UseRealTime()
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("FrameWithoutInterface", FrameWithoutInterface)
        ->ArgName("quality")
        ->Arg(1)
        ->UseRealTime()
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("StartupHeadless", StartupHeadless)->UseRealTime()->Unit(benchmark::kMillisecond)->Iterations(10);
    benchmark::RegisterBenchmark("StartupWindowed", StartupWindowed)->UseRealTime()->Unit(benchmark::kMillisecond)->Iterations(5);
    bench::MedianReporter medians;
    benchmark::RunSpecifiedBenchmarks(&medians);
    benchmark::Shutdown();

    const auto& m = medians.realTime;
    std::printf("\n%s at %dx%d%s%s, median frame:\n", Busiest().c_str(), kWidth, kHeight,
                GlRenderer().empty() ? "" : " on ", GlRenderer().c_str());
    for (const char* name : {"FullFrame/quality:0", "FullFrame/quality:1", "FullFrame/quality:2",
                             "FrameWithoutShadows/quality:1", "FrameWithoutInterface/quality:1"}) {
        const auto gl = m.find(name);
        if (gl == m.end()) continue;
        const auto& c = medians.counters[name];
        std::printf("  %-32s %7.2f ms (%3.0f%% of 16.7 ms), %3.0f draws, %3.0f interface batches\n", name, gl->second,
                    gl->second / 16.67 * 100.0, c.count("draws") ? c.at("draws") : 0.0,
                    c.count("ui_batches") ? c.at("ui_batches") : 0.0);
    }
    const auto& q1 = FrameSamples()["FullFrame/quality:1"];
    if (q1.empty()) {
        bench::TableRowMissing("rendered frame, " + Busiest() + " 1280x720 q1", "no offscreen GL", "median < 8 ms");
    } else {
        const double median = bench::Percentile(q1, 0.5), p99 = bench::Percentile(q1, 0.99);
        std::printf("  quality 1 over %zu frames: median %.2f ms, p99 %.2f ms\n", q1.size(), median, p99);
        bench::TableRow("rendered frame, " + Busiest() + " 1280x720 q1 (" + GlRenderer().substr(0, 8) + ")",
                        bench::Format("median %.1f ms, p99 %.1f ms", median, p99),
                        bench::Format("median < %.0f ms", kMedianGoalMs), median < kMedianGoalMs);
    }
    for (const auto& [name, label] : {std::pair{"StartupHeadless", "start-up to the menu, headless"},
                                      std::pair{"StartupWindowed", "start-up to the menu, windowed"}}) {
        const auto found = m.find(name);
        const bool headless = std::string(name) == "StartupHeadless";
        const std::string goal = headless ? bench::Format("< %.0f ms", kStartupGoalMs) : "-";
        if (found == m.end()) {
            bench::TableRowMissing(label, headless ? "did not run" : "no display", goal);
            continue;
        }
        std::printf("%s: %.0f ms\n", label, found->second);
        bench::TableRow(label, bench::Format("%.0f ms", found->second), goal, !headless || found->second < kStartupGoalMs);
    }
    return 0;
}
