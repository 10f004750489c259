#pragma once

#include "engine/physics/Collider.h"

namespace engine {

/// A capsule around `center`: `height` (m, end to end, caps included) along the object's X, Y or
/// Z axis (`direction` 0, 1, 2), of `radius`.
class CapsuleCollider : public Collider {
public:
    glm::vec3 center{0.0f};
    float radius = 0.5f;
    float height = 2.0f;
    int direction = 1;

protected:
    std::unique_ptr<btCollisionShape> MakeShape(const glm::vec3& scale) const override;
    glm::vec3 ShapeCenter() const override { return center; }
    Bounds ShapeBounds(const glm::mat4& localToWorld, const glm::vec3& lossyScale) const override;
    bool ShapeParametersChanged() const override
    {
        return radius != builtRadius_ || height != builtHeight_ || direction != builtDirection_ ||
               center != builtCenter_;
    }
    void RememberShapeParameters() override
    {
        builtRadius_ = radius;
        builtHeight_ = height;
        builtDirection_ = direction;
        builtCenter_ = center;
    }

private:
    int axis() const { return direction >= 0 && direction <= 2 ? direction : 1; }
    /// Scaled radius and half the distance between the cap centres.
    void Dimensions(const glm::vec3& scale, float& r, float& halfSegment) const;

    float builtRadius_ = -1.0f;
    float builtHeight_ = -1.0f;
    int builtDirection_ = -1;
    glm::vec3 builtCenter_{0.0f};
};

} // namespace engine
