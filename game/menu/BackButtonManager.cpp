#include "game/menu/BackButtonManager.h"

#include "game/menu/MenuManagement.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"

#include <algorithm>

engine::Ref<BackButtonManager> BackButtonManager::instance;

void BackButtonManager::Awake() {
    if (!instance) instance = engine::Ref<BackButtonManager>(this);
}

void BackButtonManager::OnDestroy() {
    if (instance.get() == this) instance = {};
}

void BackButtonManager::Start() { menuManagement = MenuManagement::instance; }

void BackButtonManager::Update() {
    if (isTutorialRunning && isTutorialRunning()) return;
    if (!engine::Input::GetBackKeyDown()) return;
    PressBack();
}

void BackButtonManager::PressBack() {
    const size_t count = std::min(backButtons.size(), panelsWithBackButton.size());
    size_t open = count;
    for (size_t i = 0; i < count; ++i) {
        // The career panel without its season panel has its own way back, taken as the list is
        // searched — before each entry, until an open panel is found.
        if (carrierPanel && carrierPanel->activeSelf() && !(seasonPanel && seasonPanel->activeSelf()) &&
            specialBackButton)
            specialBackButton->onClick.Invoke();
        const auto& panel = panelsWithBackButton[i];
        if (panel && panel->activeSelf()) {
            open = i;
            break;
        }
    }
    if (open == count) return;
    const auto& button = backButtons[open];
    const auto& panel = panelsWithBackButton[open];
    if (!button || !panel) return;
    // A button outside its panel is a wiring mistake; pressing it would act on a hidden screen.
    if (!button->transform().IsChildOf(panel->transform())) return;
    const bool wheelBusy = luckyWheelPanel && luckyWheelPanel->activeSelf() && isWheelSpinning && isWheelSpinning();
    // As a tap: a greyed-out button does nothing.
    if (wheelBusy || !button->IsInteractable()) return;
    button->onClick.Invoke();
}
