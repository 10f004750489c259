#pragma once

#include "engine/app/EventSink.h"

#include <memory>

namespace engine {

/// The window's keys, mouse, touches and typed text as the game's input: every SDL event goes to
/// an SdlInputSource that the run's InputSystem polls at the start of the frame.
///
/// The source lives in the input system, so it goes when that system goes (Runtime::Reset); this
/// end then stops forwarding and attaches again to the next input system there is. Destroying this
/// end (the window closing) leaves an inert source behind, which never touches the window again.
class WindowInput final : public EventSink {
public:
    /// `window` scales and flips positions; it must outlive this object.
    explicit WindowInput(SDL_Window* window);
    ~WindowInput() override;
    WindowInput(const WindowInput&) = delete;
    WindowInput& operator=(const WindowInput&) = delete;

    /// Joins the input system of the runtime if not joined to a live one yet; false when there is
    /// no input system (events are dropped until there is one).
    bool Attach();
    bool attached() const;

    void HandleEvent(const SDL_Event& event) override;

private:
    struct Link;
    class LinkedSource;

    SDL_Window* window_;
    std::shared_ptr<Link> link_;  // shared with the source inside the input system
};

}  // namespace engine
