#pragma once

#include "engine/physics2d/Collider2D.h"

namespace engine {

/// A box centred on the widget's pivot (plus `offset`), turned and scaled with the widget.
class BoxCollider2D final : public Collider2D {
public:
    glm::vec2 size{100.0f, 100.0f};  ///< local units

    /// Takes the widget's own rectangle as the box.
    void FitToRect();

    Shape2D WorldShape() const override;
};

}  // namespace engine
