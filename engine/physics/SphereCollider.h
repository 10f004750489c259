/*
 * Describes a sphere by radius and centre and compares them with remembered copies, so an edit
 * counts as a change until RememberShapeParameters stores it.
 */
#pragma once

#include "engine/physics/Collider.h"

namespace engine {

/// A sphere of `radius` (m, times the object's largest scale) around `center`.
class SphereCollider : public Collider {
public:
    glm::vec3 center{0.0f};
    float radius = 0.5f;

protected:
    std::unique_ptr<btCollisionShape> MakeShape(const glm::vec3& scale) const override;
    glm::vec3 ShapeCenter() const override { return center; }
    Bounds ShapeBounds(const glm::mat4& localToWorld, const glm::vec3& lossyScale) const override;
    bool ShapeParametersChanged() const override { return radius != builtRadius_ || center != builtCenter_; }
    void RememberShapeParameters() override
    {
        builtRadius_ = radius;
        builtCenter_ = center;
    }

private:
    // Starts at -1 so that the default radius of 0.5 counts as changed before the first store.
    float builtRadius_ = -1.0f;
    glm::vec3 builtCenter_{0.0f};
};

} // namespace engine
