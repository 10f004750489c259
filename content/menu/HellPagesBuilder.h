#pragma once

#include "content/menu/SeasonPanelBuilder.h"

#include "engine/core/Ref.h"

#include <vector>

namespace engine {
class GameObject;
class Text;
}
class MenuKit;
class MenuManagement;

// The hell campaign's side of the season pages: its five records (names and classes after the
// season table, the first open), a red title on every page, and on the second to the fifth page a
// lock of its own with the two conditions, shown in hell mode in place of the season lock.
class HellPagesBuilder {
public:
    struct Built {
        // The page decorations of each campaign, index by index, and the season pages' star totals.
        std::vector<engine::Ref<engine::GameObject>> career, hell;
        std::vector<engine::Ref<engine::Text>> starTexts;
    };

    static Built Build(MenuKit& kit, const SeasonPanelBuilder::Built& panel, MenuManagement& menu);
};
