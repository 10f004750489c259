#pragma once

#include <glm/glm.hpp>

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

// Static ground pieces to drive on, for the test lot and for tests: flat ground, a slope, a ramp
// with its "Ramp" volumes, and walls. Surfaces are on the layer "Ground", walls on "Level"; all are
// boxes, so the ground a wheel meets is exact. Each piece draws itself through a child "Surface"
// (ground asphalt, inclines and decks concrete, walls obstacle orange).
class DrivingLot {
public:
    /// Flat ground whose top face is at `top`, `halfSize` (m) along X and Z.
    static engine::GameObject* AddGround(engine::Scene& scene, const glm::vec3& top,
                                         const glm::vec2& halfSize);
    /// A plane rising `percent` (rise over run × 100) along +Z from its foot at `foot`, `width`
    /// wide and `run` long (m, measured flat), ending in a flat terrace `terrace` long at its top.
    static engine::GameObject* AddSlope(engine::Scene& scene, float percent, const glm::vec3& foot,
                                        float width, float run, float terrace);
    /// A ramp `degrees` steep rising along +Z from `foot` to a deck `height` (m) up and `deck` long,
    /// and down again; each incline is covered by a trigger volume tagged "Ramp".
    static engine::GameObject* AddRamp(engine::Scene& scene, float degrees, const glm::vec3& foot,
                                       float width, float height, float deck);
    /// A solid box on the layer "Level" (an obstacle the player must not touch).
    static engine::GameObject* AddWall(engine::Scene& scene, const glm::vec3& center, const glm::vec3& size);

    /// Paint on a surface: a flat strip `size` (m, along X and Z) whose underside lies at `center`.
    /// Only drawn; nothing collides with it.
    static engine::GameObject* AddMarking(engine::Scene& scene, const glm::vec3& center, const glm::vec2& size,
                                          const glm::vec4& color);
    static constexpr float kMarkingLift = 0.01f;  ///< m, thickness of the paint

    /// The layer named `name`, or the default layer when the project has no such layer.
    static int Layer(const char* name);
};
