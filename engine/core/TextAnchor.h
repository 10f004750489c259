#pragma once

#include "engine/core/Rect.h"

namespace engine {

/// Where text sits in its box: the block vertically (upper, middle, lower), each line horizontally
/// (left, centre, right). One type for the interface's Text and the renderer's text drawing.
enum class TextAnchor {
    UpperLeft, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight,
};

/// The left end of a line `lineWidth` wide in `box` under `anchor`.
constexpr float AnchoredLineLeft(TextAnchor anchor, const Rect& box, float lineWidth) {
    switch (static_cast<int>(anchor) % 3) {
        case 0: return box.xMin();
        case 1: return box.center().x - lineWidth * 0.5f;
        default: return box.xMax() - lineWidth;
    }
}

/// The top of a block `blockHeight` high in `box` under `anchor` (y up).
constexpr float AnchoredBlockTop(TextAnchor anchor, const Rect& box, float blockHeight) {
    switch (static_cast<int>(anchor) / 3) {
        case 0: return box.yMax();
        case 1: return box.center().y + blockHeight * 0.5f;
        default: return box.yMin() + blockHeight;
    }
}

}  // namespace engine
