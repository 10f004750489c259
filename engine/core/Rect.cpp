/*
 * Intersects two rectangles by taking the larger minimum and the smaller maximum on each axis.
 */
#include "engine/core/Rect.h"

#include <algorithm>

namespace engine {

Rect Rect::Intersection(const Rect& o) const {
    const float x0 = std::max(x, o.x);
    const float y0 = std::max(y, o.y);
    const float x1 = std::min(xMax(), o.xMax());
    const float y1 = std::min(yMax(), o.yMax());
    // Touching edges share no area: x spans 0..2 and 2..5 give x0 = x1 = 2.
    if (x1 <= x0 || y1 <= y0) return Rect(x0, y0, 0.0f, 0.0f);
    return MinMax(x0, y0, x1, y1);
}

}  // namespace engine
