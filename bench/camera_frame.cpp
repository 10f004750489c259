// Per-frame cost of the level's camera system with every rig live: the brain updating the five
// rigs of the camera director (orbital follow, composers, the free-look rig, collision
// avoidance ray casts against the lot), the state-driven pick and blend, and the chase camera's
// follow and look-at steps. Level1 with the first showroom car, driving in a circle so the rigs
// have work to do. The baseline is a whole level frame of the same scene (physics, drive model,
// interface, the camera system inside it); the line printed at the end is the ratio of the two.

#include <benchmark/benchmark.h>

#include "bench/BenchSupport.h"

#include "content/levels/LevelScene.h"
#include "content/vehicles/VehicleTemplates.h"
#include "game/cameras/DriftCamera.h"
#include "game/data/Keys.h"
#include "game/data/Prefs.h"
#include "game/level/GameManagement.h"
#include "game/vehicle/WheelDrive.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/rig/CameraBrain.h"
#include "engine/rig/VirtualCamera.h"

#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

namespace {

constexpr float kFrame = 0.02f;  // s, one frame = one physics step

void Run(float seconds) {
    for (int i = 0, n = static_cast<int>(seconds / kFrame + 0.5f); i < n; ++i) engine::Runtime::RunFrame(kFrame);
}

struct Level {
    GameManagement* level = nullptr;
    DriftCamera* drift = nullptr;
    engine::CameraBrain* brain = nullptr;
};

// Level1 from its authored file, past the start count-down, the car circling on the gas.
Level StartLevel() {
    engine::Runtime::Reset();
    engine::Log::SetEcho(false);
    engine::PhysicsSettings::RestoreDefaults();
    engine::Resources::SetContentRoot(PARKLINE_CONTENT_DIR);
    engine::PlayerPrefs::Install(std::make_unique<engine::MemoryPreferenceStore>());
    engine::Runtime::EmplaceSystem<engine::PhysicsSystem>();
    VehicleTemplates::Register();
    Prefs::Set(Keys::CameraIndex, 1);
    std::ifstream file(std::string(PARKLINE_CONTENT_DIR) + "/levels/Level1.json");
    std::stringstream text;
    text << file.rdbuf();
    std::string error;
    Level out;
    if (!LevelScene::BuildFromText(*engine::SceneManager::GetActiveScene(), 1, text.str(), error)) {
        std::fprintf(stderr, "camera_frame: Level1 did not build: %s\n", error.c_str());
        return out;
    }
    Run(3.5f);
    out.level = engine::Object::FindObjectOfType<GameManagement>();
    out.drift = engine::Object::FindObjectOfType<DriftCamera>();
    out.brain = out.drift ? out.drift->GetComponent<engine::CameraBrain>() : nullptr;
    if (out.level) {
        out.level->gas();
        out.level->sag();
        Run(1.0f);
    }
    return out;
}

bool Ready(const Level& l, benchmark::State& state) {
    if (l.level && l.drift && l.brain && engine::VirtualCamera::allLive().size() >= 5) return true;
    state.SkipWithError("Level1 has no chase camera with a brain and five live rigs");
    return false;
}

void BM_CameraSystemFrame(benchmark::State& state) {
    const Level l = StartLevel();
    if (!Ready(l, state)) return;
    int view = 0;
    for (auto _ : state) {
        l.brain->Step(kFrame);
        l.drift->UpdateCamera();
        l.drift->ShowTarget();
        // Now and then the player changes the view, so blends are part of the cost.
        if (++view % 120 == 0) l.drift->ChangeCam();
    }
    state.counters["live_rigs"] = static_cast<double>(engine::VirtualCamera::allLive().size());
    engine::Runtime::Reset();
    engine::PlayerPrefs::Install(nullptr);
}

void BM_LevelFrame(benchmark::State& state) {
    const Level l = StartLevel();
    if (!Ready(l, state)) return;
    for (auto _ : state) engine::Runtime::RunFrame(kFrame);
    engine::Runtime::Reset();
    engine::PlayerPrefs::Install(nullptr);
}

BENCHMARK(BM_CameraSystemFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LevelFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    if (!bench::Initialize(argc, argv)) return 2;
    bench::MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const auto camera = reporter.cpuTime.find("BM_CameraSystemFrame");
    const auto frame = reporter.cpuTime.find("BM_LevelFrame");
    if (camera != reporter.cpuTime.end() && frame != reporter.cpuTime.end() && frame->second > 0.0)
        std::printf("\ncamera system, all rigs live: %.1f us a frame, %.1f %% of a whole Level1 frame (median)\n",
                    camera->second, 100.0 * camera->second / frame->second);
    return 0;
}
