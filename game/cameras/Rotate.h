#pragma once

#include "engine/core/Behaviour.h"

#include <glm/glm.hpp>

// Spins its object about the vertical at a steady rate (a prize, a marker).
class Rotate : public engine::Behaviour {
public:
    static constexpr float kDegreesPerSecond = 100.0f;

    glm::vec3 angle{0.0f};  ///< degrees, the world rotation, taken at start

    void Start() override;
    void Update() override;
};
