#include "engine/render/GeometryUtility.h"

#include "engine/render/Camera.h"

namespace engine {

GeometryUtility::Frustum GeometryUtility::CalculateFrustumPlanes(const Camera& camera) {
    return CalculateFrustumPlanes(camera.viewProjectionMatrix());
}

GeometryUtility::Frustum GeometryUtility::CalculateFrustumPlanes(const glm::mat4& m) {
    // Each plane is the last row of the matrix plus or minus another row (GLM is column-major,
    // so row i is m[0][i], m[1][i], m[2][i], m[3][i]).
    auto row = [&](int i) { return glm::vec4(m[0][i], m[1][i], m[2][i], m[3][i]); };
    const glm::vec4 r0 = row(0), r1 = row(1), r2 = row(2), r3 = row(3);
    const glm::vec4 raw[6] = {r3 + r0, r3 - r0, r3 + r1, r3 - r1, r3 + r2, r3 - r2};
    Frustum planes;
    for (int i = 0; i < 6; ++i) {
        const glm::vec3 n(raw[i]);
        const float len = glm::length(n);
        planes[i] = len > 0.0f ? Plane(n / len, raw[i].w / len) : Plane(glm::vec3(0, 1, 0), 0.0f);
    }
    return planes;
}

bool GeometryUtility::TestPlanesAABB(const Frustum& planes, const Bounds& bounds) {
    for (const Plane& p : planes) {
        // Distance of the corner furthest along the normal; if even that one is behind, all are.
        const float reach = glm::dot(glm::abs(p.normal), bounds.extents);
        if (p.GetDistanceToPoint(bounds.center) + reach < 0.0f) return false;
    }
    return true;
}

}  // namespace engine
