// What a player's machine pays to show the game: one rendered frame of Level1 at 1280×720 on
// offscreen GL at each quality level (the car driving, the level interface drawn), and the time
// from starting the parkline command to its first frame of the menu, headless.
//
//     level_frame [--benchmark_repetitions=N] (default 5; medians are reported)
//
// Each GL frame ends with glFinish, so the figure includes the GPU's work. Without an offscreen GL
// context the frame rows are skipped.

#include <benchmark/benchmark.h>

#include "bench/BenchSupport.h"

#include "app/GameSystems.h"
#include "content/GameContent.h"
#include "game/level/GameManagement.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Display.h"
#include "engine/render/EglOffscreenContext.h"
#include "engine/render/GlRenderBackend.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderSystem.h"

#include <epoxy/gl.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

extern char** environ;

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kWidth = 1280;
constexpr int kHeight = 720;

void Run(float seconds) {
    for (int i = 0, n = static_cast<int>(seconds / kFrame + 0.5f); i < n; ++i) engine::Runtime::RunFrame(kFrame);
}

std::string& GlRenderer() {
    static std::string name;
    return name;
}

void LevelFrame(benchmark::State& state) {
    engine::Runtime::Reset();
    engine::Log::SetEcho(false);
    engine::PlayerPrefs::Install(std::make_unique<engine::MemoryPreferenceStore>());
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
    GameSystems::Install();
    auto& render = engine::Runtime::AddSystem(std::make_unique<engine::RenderSystem>(std::move(backend)));
    GameContent::Register();
    engine::SceneManager::LoadScene("Level1");
    Run(3.5f);  // past the count-down
    GameManagement::instance->gas();
    Run(0.5f);
    int frames = 0;
    for (auto _ : state) {
        engine::Runtime::RunFrame(kFrame);
        glFinish();
        // A long run would drive into the wall; come back to the spawn point now and then.
        if (++frames % 120 == 0) {
            state.PauseTiming();
            GameManagement::instance->gasKes();
            GameManagement::instance->RetryLevel();
            Run(6.0f);
            GameManagement::instance->gas();
            state.ResumeTiming();
        }
    }
    state.counters["draws"] = render.lastFrameStats().drawCalls;
    engine::Runtime::Reset();  // the GL objects go while the context is there
    engine::PlayerPrefs::Install(nullptr);
}

// Start to the first menu frame: the whole process, headless, on a store that exists already.
void StartupToMenu(benchmark::State& state) {
    const std::filesystem::path store =
        std::filesystem::temp_directory_path() / ("parkline-bench-startup-" + std::to_string(::getpid()) + ".sqlite");
    std::vector<std::string> args = {PARKLINE_BINARY, "--headless", "--frames", "1", "--prefs", store.string()};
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

BENCHMARK(LevelFrame)
    ->ArgName("quality")
    ->DenseRange(0, engine::QualitySettings::kLevelCount - 1)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(StartupToMenu)->UseRealTime()->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace

int main(int argc, char** argv) {
    if (!bench::Initialize(argc, argv)) return 2;
    bench::MedianReporter medians;
    benchmark::RunSpecifiedBenchmarks(&medians);
    benchmark::Shutdown();
    const auto& m = medians.realTime;
    std::printf("\nLevel1 at %dx%d%s%s, median frame:\n", kWidth, kHeight, GlRenderer().empty() ? "" : " on ",
                GlRenderer().c_str());
    for (int q = 0; q < engine::QualitySettings::kLevelCount; ++q) {
        const auto gl = m.find("LevelFrame/quality:" + std::to_string(q));
        if (gl == m.end()) continue;
        std::printf("  quality %d (%s): %.2f ms (%.0f%% of the 16.7 ms of 60 fps)\n", q,
                    std::string(engine::QualitySettings::level(q).name).c_str(), gl->second,
                    gl->second / 16.67 * 100.0);
    }
    const auto start = m.find("StartupToMenu");
    if (start != m.end()) std::printf("start-up to the first menu frame, headless: %.0f ms\n", start->second);
    return 0;
}
