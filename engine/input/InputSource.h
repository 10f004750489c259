#pragma once

#include "engine/input/InputEvent.h"

#include <vector>

namespace engine {

/// Where input comes from: a device layer (SDL) or a script. The input system asks each source,
/// once per frame and in the order they were added, for what happened since the last frame.
class InputSource {
public:
    virtual ~InputSource() = default;

    /// Appends the events of this frame to `out`, oldest first.
    virtual void Poll(std::vector<InputEvent>& out) = 0;
};

}  // namespace engine
