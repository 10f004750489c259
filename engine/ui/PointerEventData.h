#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

#include <glm/vec2.hpp>

namespace engine {

/// One pointer (finger, or the mouse as finger 0) as the event system tracks it from press to
/// release, passed to every pointer handler. Positions are screen pixels, origin bottom-left.
struct PointerEventData {
    int pointerId = 0;
    glm::vec2 position{0.0f};
    glm::vec2 delta{0.0f};          ///< px moved since the previous event of this pointer
    glm::vec2 pressPosition{0.0f};  ///< where it went down
    Ref<GameObject> currentRaycast;   ///< the object hit under the pointer now (null: none)
    Ref<GameObject> pointerEnter;     ///< the object the pointer is over, as enter/exit saw it
    Ref<GameObject> rawPointerPress;  ///< the object hit when it went down
    Ref<GameObject> pointerPress;     ///< the object that took the press (gets up and click)
    Ref<GameObject> pointerDrag;      ///< the object that takes drags of this press
    bool eligibleForClick = false;
    bool dragging = false;
    /// A press handler may set this false to get drag events from the first movement (a slider
    /// follows the finger at once; a list waits for a real drag).
    bool useDragThreshold = true;
    bool pressed = false;  ///< between down and up
};

}  // namespace engine
