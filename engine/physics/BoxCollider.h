#pragma once

#include "engine/physics/Collider.h"

namespace engine {

/// A box, `size` (m, before the object's scale) around `center` in the object's frame.
class BoxCollider : public Collider {
public:
    glm::vec3 center{0.0f};
    glm::vec3 size{1.0f};

protected:
    std::unique_ptr<btCollisionShape> MakeShape(const glm::vec3& scale) const override;
    glm::vec3 ShapeCenter() const override { return center; }
    Bounds ShapeBounds(const glm::mat4& localToWorld, const glm::vec3& lossyScale) const override;
    bool ShapeParametersChanged() const override { return size != builtSize_ || center != builtCenter_; }
    void RememberShapeParameters() override
    {
        builtSize_ = size;
        builtCenter_ = center;
    }

private:
    glm::vec3 builtSize_{0.0f};
    glm::vec3 builtCenter_{0.0f};
};

} // namespace engine
