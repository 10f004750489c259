/*
 * Places a camera on a ring around its target, with one axis choosing the heading and the other
 * the ring. Input and recentring come before the target check, so the axes keep moving without a
 * target while the position stays put.
 */
#include "engine/rig/FreeLook.h"

#include "engine/core/Quaternion.h"
#include "engine/rig/OrbitalFollow.h"

#include <algorithm>

namespace engine {

namespace {

FreeLook::Orbit Mix(const FreeLook::Orbit& a, const FreeLook::Orbit& b, float t) {
    return {a.m_Height + (b.m_Height - a.m_Height) * t, a.m_Radius + (b.m_Radius - a.m_Radius) * t};
}

}  // namespace

FreeLook::Orbit FreeLook::OrbitAt(float y) const {
    y = std::clamp(y, 0.0f, 1.0f);
    // Each half of the range is stretched to 0..1: 0.75 lies halfway from middle to top, a height
    // of 3.5 with the default orbits.
    if (y >= 0.5f) return Mix(m_Orbits[kMiddle], m_Orbits[kTop], (y - 0.5f) * 2.0f);
    return Mix(m_Orbits[kBottom], m_Orbits[kMiddle], y * 2.0f);
}

glm::vec3 FreeLook::BodyPosition(float dt, bool) {
    const bool turned = m_XAxis.Update(dt);
    const bool raised = m_YAxis.Update(dt);
    m_RecenterToTargetHeading.Step(m_XAxis, 0.0f, dt, turned);
    m_YAxisRecentering.Step(m_YAxis, 0.5f, dt, raised);
    const Transform* target = Follow.get();
    if (!target) return transform().position();
    const Orbit ring = OrbitAt(m_YAxis.value);
    const float heading = OrbitalFollow::HeadingOf(*target) + m_XAxis.value;
    return target->position() + Quaternion::AngleAxis(heading, glm::vec3(0.0f, 1.0f, 0.0f)) *
                                    glm::vec3(0.0f, ring.m_Height, -ring.m_Radius);
}

}  // namespace engine
