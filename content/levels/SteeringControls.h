#pragma once

class GameManagement;

namespace engine {
class GameObject;
}  // namespace engine

// The level's steering wheel (control 1, "controllerList1") and steering slider (control 2,
// "controllerList2"), built under the game screen at the bottom left where the left thumb rests,
// appended to the level's `controllerList` after the buttons (control 0) and wired: the wheel's
// picture "steeringWheel" carries the SteeringWheel component, the slider is `sliderUi`. Both
// are built hidden; the level start shows the stored choice. Both hide with the finish screen.
class SteeringControls {
public:
    static void Build(engine::GameObject& gameScreen, GameManagement& level);
};
