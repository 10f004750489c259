#pragma once

#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}
class CarShowroom;
class LevelGrid;
class MenuKit;
class MenuManagement;

// The garage's own shops on the garage screen and the fuel display of the main panel: the buy and
// select button with its lock mark and season hint, the "+" of every performance bar, the fuel
// tank and the parking sensors, their confirmation panels, and the refill popup with its prices.
// Each shop's controller sits on an object named after its class, with its widgets under it
// ("CarUpgradesAndPurchase/buyButton"); the showroom's refresh is plugged into all of them.
class GarageShopBuilder {
public:
    struct Screens {
        engine::GameObject& mainPanel;
        engine::GameObject& garagePanel;
        engine::GameObject& performanceCard;  ///< the bars, one row each: engine, brake, control, tank
    };

    static void Build(MenuKit& kit, const Screens& screens, MenuManagement& menu, CarShowroom& showroom,
                      const engine::Ref<LevelGrid>& grid);
};
