#pragma once

namespace engine {
class GameObject;
}
class CarShowroom;
class MenuKit;
struct MenuPartSeams;

// The garage's looks card on the right of the car: tabs for paint, rims, calipers and plates, each
// page carrying its shop (ColorUpgrades, RimUpgrades, CaliperUpgrades, PlateUpgrades on objects
// named after them) with its buttons and buy panel. The shops are plugged into the showroom's car
// changes; the paint defaults of a fresh installation are written when the menu starts, before
// the showroom first paints its car.
class CosmeticShopsBuilder {
public:
    static void Build(MenuKit& kit, engine::GameObject& garagePanel, CarShowroom& showroom, MenuPartSeams& menuParts);
};
