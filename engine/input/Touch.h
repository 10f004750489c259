#pragma once

#include <glm/vec2.hpp>

namespace engine {

enum class TouchPhase {
    Began,       ///< the finger went down since the last frame
    Moved,       ///< it moved since the last frame
    Stationary,  ///< it is down and did not move
    Ended,       ///< it was lifted since the last frame (reported for that one frame)
    Canceled,    ///< the system took it away (window lost focus); no click follows
};

/// One finger as the game sees it in a frame. Positions are screen pixels with the origin at the
/// bottom-left corner and y up; the mouse's left button is the finger with id 0.
struct Touch {
    int fingerId = 0;
    glm::vec2 position{0.0f};
    glm::vec2 deltaPosition{0.0f};  ///< px moved since the last frame
    TouchPhase phase = TouchPhase::Canceled;
};

}  // namespace engine
