#pragma once

#include "engine/physics/RaycastHit.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <limits>

namespace engine {

/// Whether a query hits trigger colliders.
enum class QueryTriggerInteraction {
    UseGlobal,  ///< as Physics::queriesHitTriggers() says
    Ignore,
    Collide,
};

/// Queries and settings of the scene's physics, for game code. Queries see the world as the last
/// physics step left it, plus colliders added since (moved Transforms are picked up by the next
/// step, or by SyncTransforms). Without a PhysicsSystem queries find nothing.
class Physics {
public:
    static constexpr std::uint32_t AllLayers = 0xFFFFFFFFu;
    /// Every layer but "Ignore Raycast" (2).
    static constexpr std::uint32_t DefaultRaycastLayers = ~(1u << 2);

    /// The closest collider along the ray within `maxDistance` (m) on a layer of `layerMask`.
    /// `direction` need not be unit length; a zero direction finds nothing.
    static bool Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                        RaycastHit& hit, std::uint32_t layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction queryTriggers = QueryTriggerInteraction::UseGlobal);
    static bool Raycast(const glm::vec3& origin, const glm::vec3& direction,
                        float maxDistance = std::numeric_limits<float>::infinity(),
                        std::uint32_t layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction queryTriggers = QueryTriggerInteraction::UseGlobal);

    /// Colliders on layers `a` and `b` stop (ignore = true) or start touching each other; applies
    /// at once to what is in the world. Layers out of range are refused with a logged error.
    static void IgnoreLayerCollision(int a, int b, bool ignore = true);
    static bool GetIgnoreLayerCollision(int a, int b);

    static glm::vec3 gravity();      ///< m/s²
    static void SetGravity(const glm::vec3& gravity);
    static bool queriesHitTriggers();
    static void SetQueriesHitTriggers(bool hit);

    /// Moves what moved Transforms say into the world now, instead of at the next step.
    static void SyncTransforms();
};

} // namespace engine
