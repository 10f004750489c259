#pragma once

#include "engine/core/Bounds.h"
#include "engine/render/Plane.h"

#include <glm/glm.hpp>

#include <array>

namespace engine {

class Camera;

/// Frustum tests, pure math (they work the same with or without a renderer).
class GeometryUtility {
public:
    using Frustum = std::array<Plane, 6>;  ///< left, right, bottom, top, near, far; normals inward

    static Frustum CalculateFrustumPlanes(const Camera& camera);
    /// From any world-to-clip matrix (GL clip space, -w..w on every axis).
    static Frustum CalculateFrustumPlanes(const glm::mat4& worldToProjection);
    /// True when the box is inside or crosses the frustum. Conservative near the frustum's corners
    /// (a box just outside two side planes at once can pass), as culling wants: never a false no.
    static bool TestPlanesAABB(const Frustum& planes, const Bounds& bounds);
};

}  // namespace engine
