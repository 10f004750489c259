#pragma once

#include <SDL.h>

namespace engine {

/// Receives every window-system event of the windowed loop before the frame it belongs to runs
/// (keys, mouse, touch, text input, controllers, window changes). The input layer implements it;
/// the application itself only acts on quit, pause and resize.
class EventSink {
public:
    virtual ~EventSink() = default;
    virtual void HandleEvent(const SDL_Event& event) = 0;
};

}  // namespace engine
