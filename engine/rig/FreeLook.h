#pragma once

#include "engine/rig/AxisState.h"
#include "engine/rig/Recentering.h"
#include "engine/rig/VirtualCamera.h"

#include <array>

namespace engine {

/// A rig on three stacked rings around its follow target (top, middle, bottom: each a height
/// above the target and a radius). The heading axis turns it round the target, the height axis
/// (0 bottom … 0.5 middle … 1 top) slides it between the rings. Both axes recentre on their own
/// after a while without input: the height to the middle ring, the heading to behind the target.
class FreeLook : public VirtualCamera {
public:
    struct Orbit {
        float m_Height = 0.0f;  ///< m above the target
        float m_Radius = 0.0f;  ///< m from the target's vertical
    };
    static constexpr int kTop = 0, kMiddle = 1, kBottom = 2;

    std::array<Orbit, 3> m_Orbits{{{4.5f, 1.75f}, {2.5f, 3.0f}, {0.4f, 1.3f}}};
    AxisState m_XAxis{0.0f, -180.0f, 180.0f, true, 300.0f, "Mouse X"};
    AxisState m_YAxis{0.5f, 0.0f, 1.0f, false, 2.0f, "Mouse Y"};
    Recentering m_YAxisRecentering{};
    Recentering m_RecenterToTargetHeading{};

    /// The ring at height value `y` (0..1), interpolated between the authored three.
    Orbit OrbitAt(float y) const;

protected:
    glm::vec3 BodyPosition(float dt, bool snap) override;
};

}  // namespace engine
