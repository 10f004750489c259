#pragma once

#include "engine/physics2d/Collider2D.h"

namespace engine {

/// A circle around the widget's pivot (plus `offset`). A widget scaled unevenly keeps a circle
/// whose radius follows the larger axis, so the outline never shrinks below what is drawn.
class CircleCollider2D final : public Collider2D {
public:
    float radius = 50.0f;  ///< local units

    Shape2D WorldShape() const override;
};

}  // namespace engine
