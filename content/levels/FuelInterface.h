#pragma once

class GameManagement;

namespace engine {
class GameObject;
}

// The level's fuel: the bar and its "37/40" text under the level badge (found by the car's tank
// through the tags "GasolineSlider" and "GasolineText"), the fuel-empty panel with its buy and
// video buttons, and the not-enough-coins panel that replaces it. Built on the level's canvas in
// the kit of the level interface.
class FuelInterface {
public:
    static void Build(engine::GameObject& canvas, engine::GameObject& gameScreen, GameManagement& level);
};
