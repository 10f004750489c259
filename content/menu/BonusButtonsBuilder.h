#pragma once

#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}
class BonusLauncher;
class LevelGrid;
class MenuKit;
class MenuManagement;

// The five bonus buttons along the foot of the mode panel ("seasonOneBonusButton" …
// "seasonFiveBonusButton", each with its vehicle's name as label and a lock "bonusOneLockImage" …
// "bonusFiveLockImage" over it), wired to a BonusLauncher on the menu controller's object, which
// the menu start calls through its bonus seam.
class BonusButtonsBuilder {
public:
    static BonusLauncher& Build(MenuKit& kit, engine::GameObject& modesPanel, MenuManagement& menu,
                                const engine::Ref<LevelGrid>& grid);
};
