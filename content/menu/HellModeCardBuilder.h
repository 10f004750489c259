#pragma once

#include "content/menu/HellPagesBuilder.h"
#include "content/menu/SeasonPanelBuilder.h"

class MenuKit;
class MenuManagement;

// The mode switch and the hell mode card: the switch's controller beside the season manager (fed
// the pages' decorations of both campaigns), the hell campaign's controller, and on the hell card
// its lock (padlock and the words of what opens it) and the finished-level count that replaces it.
// The card opens the season panel in hell mode once hell mode is open.
class HellModeCardBuilder {
public:
    static void Build(MenuKit& kit, MenuManagement& menu, const SeasonPanelBuilder::Built& panel,
                      const HellPagesBuilder::Built& pages);
};
