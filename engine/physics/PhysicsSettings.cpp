/*
 * Holds the one process-wide set of physics settings, built on first use and handed out by
 * reference, so callers edit it in place.
 */
#include "engine/physics/PhysicsSettings.h"

#include "engine/physics/PhysicsWorld.h"

namespace engine {

namespace {

CollisionLayers DefaultLayers()
{
    CollisionLayers layers;
    const struct {
        int layer;
        const char* name;
    } named[] = {{1, "TransparentFX"}, {2, "Ignore Raycast"}, {4, "Water"}, {5, "UI"},
                 {8, "Player"},        {9, "Level"},          {10, "Ground"}, {11, "Sensor"},
                 {12, "Obstacle"}};
    for (const auto& n : named)
        layers.setName(n.layer, n.name);
    layers.setCollides(8, 8, false);
    return layers;
}

struct Settings {
    CollisionLayers layers = DefaultLayers();
    glm::vec3 gravity{0.0f, -PhysicsWorld::kGravity, 0.0f};
    bool queriesHitTriggers = true;
};

Settings& S()
{
    static Settings settings;
    return settings;
}

} // namespace

CollisionLayers& PhysicsSettings::layers() { return S().layers; }
glm::vec3& PhysicsSettings::gravity() { return S().gravity; }
bool& PhysicsSettings::queriesHitTriggers() { return S().queriesHitTriggers; }
// Assigns over the same object, so references handed out earlier stay valid and now read the
// defaults. A running PhysicsSystem keeps the values it copied.
void PhysicsSettings::RestoreDefaults() { S() = Settings{}; }

} // namespace engine
