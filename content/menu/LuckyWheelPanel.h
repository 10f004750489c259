#pragma once

#include "engine/core/Ref.h"

#include <array>
#include <string>

namespace engine {
class Button;
class GameObject;
class Scene;
}
class BackButtonManager;
class CarShowroom;
class LuckyWheel;
class LuckyWheelDetector;
class MenuKit;
class MenuManagement;

// The menu's lucky wheel: eight coloured segments with their prizes, pegs on the rim, the pointer
// with its sensor, the spin buttons with their video / free / no-video marks, the countdown, and
// the prize panels; the wheel's controllers (LuckyWheel, LuckyWheelDetector, TimeManager) wired to
// them and to the menu. The panel opens from the main menu's wheel button.
class LuckyWheelPanel {
public:
    struct Prize {
        const char* name;  ///< the collider's name and the reward's
        bool car;
        int coins;
    };
    /// The segments counter-clockwise from the top, with their prizes. The draw's segment a
    /// rests under the pointer as segment (7 − a) mod 8 of this list.
    static const std::array<Prize, 8> kSegments;

    struct Built {
        engine::Ref<engine::GameObject> panel;
        engine::Ref<engine::Button> backButton;
        // Back key on an open prize: it claims it (the panel's only way out).
        engine::Ref<engine::GameObject> coinRewardPanel, carRewardPanel;
        engine::Ref<engine::Button> coinClaim, carClaim;
        engine::Ref<LuckyWheel> wheel;
        engine::Ref<LuckyWheelDetector> detector;
    };

    /// Builds the panel (closed) under `canvas`, its open button on `mainPanel`, and registers the
    /// wheel with the back key.
    static Built Build(MenuKit& kit, engine::Scene& scene, engine::GameObject& canvas, engine::GameObject& mainPanel,
                       MenuManagement& menu, BackButtonManager& back, engine::Ref<CarShowroom> showroom);
    /// The back-key entries of a built panel, deepest first.
    static void AddBackEntries(const Built& built, BackButtonManager& back);
};
