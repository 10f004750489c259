/*
 * Turns a sprung mass, bounce frequency and damping ratio into spring constants.
 */
#include "engine/physics/JointSpring.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

JointSpring JointSpring::forSprungMass(float sprungMass, float frequency, float dampingRatio,
                                       float targetPosition)
{
    const float m = std::max(sprungMass, 0.0f);
    const float omega = 2.0f * std::numbers::pi_v<float> * std::max(frequency, 0.0f);
    JointSpring s;
    // From omega = sqrt(k / m): 400 kg at 1.5 Hz and ratio 0.5 gives about 35,500 N/m and 3,770
    // N·s/m.
    s.spring = m * omega * omega;
    s.damper = 2.0f * std::max(dampingRatio, 0.0f) * std::sqrt(s.spring * m);
    s.targetPosition = std::clamp(targetPosition, 0.0f, 1.0f);
    return s;
}

} // namespace engine
