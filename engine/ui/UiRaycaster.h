#pragma once

#include <glm/vec2.hpp>

#include <vector>

namespace engine {

class GameObject;
class Graphic;

/// Which widgets are under a screen point. A graphic counts when it is enabled, a raycast target,
/// on an active object, inside any RectMask above it, and the CanvasGroups above it block
/// raycasts and are not fully transparent; the point is tested in the graphic's own rectangle, so
/// a rotated widget is hit where it is drawn.
class UiRaycaster {
public:
    struct Hit {
        Graphic* graphic = nullptr;
        GameObject* object = nullptr;
    };

    /// Top-most first: the later canvas (higher sorting order) and, within one, the later in
    /// draw order.
    static std::vector<Hit> RaycastAll(glm::vec2 screenPoint);
    /// The top-most hit's object, or null.
    static GameObject* Raycast(glm::vec2 screenPoint);
};

}  // namespace engine
