#pragma once

#include "engine/physics/CollisionLayers.h"

#include <glm/glm.hpp>

namespace engine {

/// The project-wide physics settings: layer names, the layer collision matrix, gravity and whether
/// queries hit triggers by default. They outlive scenes and physics systems (a new PhysicsSystem
/// starts from them); LayerMask and Physics are the game's way to read and change them.
///
/// Defaults: layers "Default" 0, "TransparentFX" 1, "Ignore Raycast" 2, "Water" 4, "UI" 5, and
/// the game's "Player" 8, "Level" 9, "Ground" 10, "Sensor" 11, "Obstacle" 12; every pair of layers
/// collides except Player with Player (a vehicle's parts and what it tows never touch each other);
/// gravity 9.81 m/s² down; queries hit triggers.
class PhysicsSettings {
public:
    static CollisionLayers& layers();
    static glm::vec3& gravity();
    static bool& queriesHitTriggers();
    /// Back to the defaults above (tests that change settings restore them with this).
    static void RestoreDefaults();
};

} // namespace engine
