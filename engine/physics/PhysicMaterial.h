#pragma once

namespace engine {

/// Surface of a collider. Two touching surfaces use the average of their values.
struct PhysicMaterial {
    float dynamicFriction = 0.6f;
    float staticFriction = 0.6f;   ///< kept for authoring; the solver has one coefficient (dynamic)
    float bounciness = 0.0f;       ///< 0 = no bounce, 1 = no energy lost
};

} // namespace engine
