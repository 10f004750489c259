/*
 * Turns a box in the widget's local units into a screen quad, and can copy that box from the
 * widget's own rectangle.
 */
#include "engine/physics2d/BoxCollider2D.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Affine2D.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void BoxCollider2D::FitToRect() {
    auto* rect = gameObject().GetComponent<RectTransform>();
    if (!rect) return;
    const Rect r = rect->rect();
    size = r.size();
    offset = r.center();
}

Shape2D BoxCollider2D::WorldShape() const {
    const glm::mat3 m = LocalToScreen();
    const glm::vec2 h = size * 0.5f;
    // The corners go around the outline, as Quad requires; size 100 by 40 gives half extents 50
    // and 20.
    return Shape2D::Quad({Affine2D::Apply(m, offset + glm::vec2(-h.x, -h.y)),
                          Affine2D::Apply(m, offset + glm::vec2(-h.x, h.y)),
                          Affine2D::Apply(m, offset + glm::vec2(h.x, h.y)),
                          Affine2D::Apply(m, offset + glm::vec2(h.x, -h.y))});
}

}  // namespace engine
