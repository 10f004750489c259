#pragma once

class GameManagement;

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

// The common interface of every level scene, as real widgets named after the controller's fields
// (gearSlider, gas, fren, the star bar, timerText, the panels) and wired into `level`, laid out on
// a 1920×1080 reference in one kit: dark translucent rounded panels, the palette's colours, and a
// caption on every control (the lever's "D" "N" "R" "P", "GAS", "BRAKE", the steering arrows).
// Captions never catch touches, so they add nothing to what a finger or a script can press.
class LevelInterface {
public:
    /// Returns the spots' hold display ("sensorOnay").
    static engine::GameObject* Build(engine::Scene& scene, GameManagement& level);
};
