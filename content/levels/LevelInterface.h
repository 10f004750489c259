#pragma once

class GameManagement;

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

// The common interface of every level scene, as real widgets named after the controller's fields
// (gearSlider, gas, fren, the star bar, timerText, the panels) and wired into `level`. Layout only
// places things sensibly on a 1920×1080 reference; the look is the renderer's business.
class LevelInterface {
public:
    /// Returns the spots' hold display ("sensorOnay").
    static engine::GameObject* Build(engine::Scene& scene, GameManagement& level);
};
