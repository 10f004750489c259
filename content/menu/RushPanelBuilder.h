#pragma once

#include "content/menu/ModePanelsBuilder.h"

class MenuKit;
class MenuManagement;

// The rush screen's contents: the overall best run, one card per vehicle kind (its best score
// and park count, the licence badge, the map launch) and the missing-licence popup. The board and
// the licence badges are read at menu start and again whenever the screen is opened.
class RushPanelBuilder {
public:
    /// `modes` holds the "RushPanel" screen; nothing is built without it.
    static void Build(MenuKit& kit, const ModePanelsBuilder::Built& modes, MenuManagement& menu);
};
