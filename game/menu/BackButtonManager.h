#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <functional>
#include <vector>

namespace engine {
class Button;
class GameObject;
}
class MenuManagement;

// The device back key (Escape on a keyboard) presses the on-screen back button of the first open
// panel of a list, so the key does exactly what that button does. Silent while the menu tutorial
// runs and while the lucky wheel spins on its open panel.
class BackButtonManager : public engine::Behaviour {
public:
    static engine::Ref<BackButtonManager> instance;

    // Parallel lists in priority order: backButtons[i] is the back button of panelsWithBackButton[i].
    std::vector<engine::Ref<engine::GameObject>> panelsWithBackButton;
    std::vector<engine::Ref<engine::Button>> backButtons;
    engine::Ref<engine::GameObject> carrierPanel;       ///< the career panel
    engine::Ref<engine::GameObject> seasonPanel;
    engine::Ref<engine::Button> specialBackButton;      ///< the career panel's back action
    engine::Ref<engine::GameObject> luckyWheelPanel;
    engine::Ref<MenuManagement> menuManagement;         ///< taken at scene start
    // The menu tutorial's and the lucky wheel's running state; empty while those parts are not
    // built (then neither blocks the key).
    std::function<bool()> isTutorialRunning;
    std::function<bool()> isWheelSpinning;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // What one press of the back key does (Update calls it when the key went down).
    void PressBack();
};
