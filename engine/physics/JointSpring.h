#pragma once

namespace engine {

/// A suspension spring: stiffness, damping and the rest point it holds the wheel at.
struct JointSpring {
    float spring = 35000.0f;      ///< N/m
    float damper = 4500.0f;       ///< N·s/m
    float targetPosition = 0.5f;  ///< rest point in the travel: 0 fully extended, 1 fully compressed

    /// Spring and damper that make `sprungMass` (kg) bounce at `frequency` (Hz) with
    /// `dampingRatio` (1 = critical). 1.5 Hz and 0.5 feel like a road car.
    static JointSpring forSprungMass(float sprungMass, float frequency = 1.5f,
                                     float dampingRatio = 0.5f, float targetPosition = 0.5f);
};

} // namespace engine
