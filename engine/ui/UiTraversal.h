#pragma once

#include "engine/ui/UiElement.h"

#include <functional>
#include <vector>

namespace engine {

class Canvas;

/// Walks the interface in draw order: root canvases by sorting order, each one's active objects
/// depth first in sibling order (a later sibling draws over an earlier one, a child over its
/// parent). Objects marked for destruction are skipped with their subtrees, as are subtrees of a
/// disabled nested Canvas.
class UiTraversal {
public:
    using Visit = std::function<void(const UiElement&)>;

    /// `enter` before an object's children, `leave` after them (either may be empty).
    static void Walk(Canvas& root, const Visit& enter, const Visit& leave);
    /// Every element of every root canvas, back to front.
    static std::vector<UiElement> Collect();
};

}  // namespace engine
