#pragma once

#include "engine/physics/CollisionLayers.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <span>

class btCollisionObject;

namespace engine {

/// What a ray cast looks for. Triggers are skipped unless asked for; objects in `ignore` are never
/// hit (a vehicle skips its own parts).
struct RayQuery {
    glm::vec3 origin{0.0f};
    glm::vec3 direction{0.0f, -1.0f, 0.0f};   ///< any length but zero; the cast normalizes it
    float maxDistance = 1000.0f;               ///< m
    std::uint32_t layerMask = CollisionLayers::kAllLayers;
    bool hitTriggers = false;
    std::span<const btCollisionObject* const> ignore;
};

} // namespace engine
