#pragma once

#include "engine/physics/Collider.h"

#include <vector>

namespace engine {

/// The convex hull of `points` (m, in the object's frame before scale). Ramps are wedges:
/// `points = MeshCollider::Wedge()` on an object scaled to the ramp's size.
class MeshCollider : public Collider {
public:
    std::vector<glm::vec3> points;

    /// The unit cube, -0.5..0.5 on every axis (the Cube primitive).
    static std::vector<glm::vec3> Box();
    /// The Ramp primitive: the unit cube cut by the plane through its front-bottom edge
    /// (y = -0.5, z = -0.5) and its back-top edge (y = +0.5, z = +0.5).
    static std::vector<glm::vec3> Wedge();

protected:
    std::unique_ptr<btCollisionShape> MakeShape(const glm::vec3& scale) const override;
    glm::vec3 ShapeCenter() const override { return glm::vec3(0.0f); }
    Bounds ShapeBounds(const glm::mat4& localToWorld, const glm::vec3& lossyScale) const override;
    bool ShapeParametersChanged() const override { return points != builtPoints_; }
    void RememberShapeParameters() override { builtPoints_ = points; }

private:
    std::vector<glm::vec3> builtPoints_;
};

} // namespace engine
