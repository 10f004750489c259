/*
 * Maps a local circle to screen pixels.
 */
#include "engine/physics2d/CircleCollider2D.h"

#include "engine/ui/Affine2D.h"

#include <glm/geometric.hpp>

#include <algorithm>

namespace engine {

Shape2D CircleCollider2D::WorldShape() const {
    const glm::mat3 m = LocalToScreen();
    // The lengths of the mapped unit axes are the two scales: 2 and 3 turn radius 50 into 150.
    const float scale = std::max(glm::length(Affine2D::ApplyVector(m, {1.0f, 0.0f})),
                                 glm::length(Affine2D::ApplyVector(m, {0.0f, 1.0f})));
    return Shape2D::Circle(Affine2D::Apply(m, offset), radius * scale);
}

}  // namespace engine
