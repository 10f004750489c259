#pragma once

// Starting and driving a level scene the way `parkline --headless --scene NAME` does, for the
// benchmarks that time levels: the game's systems, an in-memory store (no disk in the figures),
// the hand-off a bonus level reads, and the drive every level benchmark plays.

#include "app/GameSystems.h"
#include "content/GameContent.h"
#include "content/props/StaticBatch.h"
#include "game/data/BonusScenes.h"
#include "game/data/Keys.h"
#include "game/data/Prefs.h"
#include "game/level/GameManagement.h"
#include "game/level/MenuReturnFlags.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"

#include <memory>
#include <string>
#include <utility>

namespace bench {

class LevelRun {
public:
    static constexpr float kFrame = 1.0f / 60.0f;  ///< s, the headless frame time

    static void Run(float seconds) {
        for (int i = 0, n = static_cast<int>(seconds / kFrame + 0.5f); i < n; ++i) engine::Runtime::RunFrame(kFrame);
    }

    /// A fresh runtime with the game's systems and `render` (the null renderer when empty).
    static engine::RenderSystem& Install(std::unique_ptr<engine::RenderSystem> render = nullptr) {
        engine::Runtime::Reset();
        engine::Log::SetEcho(false);
        engine::PlayerPrefs::Install(std::make_unique<engine::MemoryPreferenceStore>());
        GameSystems::Install();
        auto& system = engine::Runtime::AddSystem(render ? std::move(render) : std::make_unique<engine::RenderSystem>());
        GameContent::Register();
        return system;
    }

    static void Uninstall() {
        engine::Runtime::Reset();
        engine::PlayerPrefs::Install(nullptr);
        MenuReturnFlags::isBonus = false;
    }

    /// Loads `scene` with what the menu would have handed it (a bonus scene gets its index as
    /// the selected level) and runs past "Ready", "Go". Null when the scene has no level controller.
    static GameManagement* Start(const std::string& scene) {
        const int bonus = BonusScenes::IndexOf(scene);
        MenuReturnFlags::isBonus = bonus >= 0;
        if (bonus >= 0) Prefs::Set(Keys::SelectedLevel, bonus);
        if (!engine::SceneManager::LoadScene(scene)) return nullptr;
        Run(3.5f);
        return GameManagement::instance.get();
    }

    /// The drive of the level scenario tests: gas 3 s, brake 2 s, P, held 1.5 s. Returns the
    /// simulated seconds it took.
    static float Drive(GameManagement& level) {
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

    /// The campaign level with the most mesh renderers once started (what a frame has to draw and
    /// what the physics holds grow with it), and that count.
    static std::pair<std::string, int> BusiestLevel() {
        std::pair<std::string, int> best{"Level1", 0};
        Install();
        for (int n = 1; n <= 50; ++n) {
            const std::string name = "Level" + std::to_string(n);
            if (!engine::SceneManager::HasScene(name)) continue;
            engine::SceneManager::LoadScene(name);
            Run(2.0f * kFrame);
            // A baked batch counts once, however many regions it was cut into for culling: the
            // same level stays the busiest one as the batches are cut finer.
            int renderers = 0;
            engine::GameObject::VisitAll(
                [&](engine::GameObject& go) {
                    go.ForEachComponent<engine::MeshRenderer>([&](engine::MeshRenderer&) { ++renderers; });
                    if (!go.GetComponent<engine::MeshRenderer>()) {
                        const std::size_t regions = StaticBatch::Regions(go).size();
                        if (regions > 1) renderers -= static_cast<int>(regions) - 1;
                    }
                    return true;
                },
                false);
            if (renderers > best.second) best = {name, renderers};
        }
        Uninstall();
        return best;
    }
};

}  // namespace bench
