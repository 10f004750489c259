#pragma once

#include "engine/core/RuntimeSystem.h"
#include "engine/input/InputSource.h"
#include "engine/input/InputState.h"

#include <memory>
#include <vector>

namespace engine {

/// Latches input at the start of every frame: asks each source for its events, applies them to
/// the state that Input reads, and advances the axes by the frame's unscaled time (so the keyboard
/// axes keep working while the game is paused). Add it before every system that reads input (the
/// interface's EventSystem), since systems run in the order they were added. While it exists it is
/// what Input reads; the newest one wins.
class InputSystem : public RuntimeSystem {
public:
    InputSystem();
    ~InputSystem() override;
    InputSystem(const InputSystem&) = delete;
    InputSystem& operator=(const InputSystem&) = delete;

    /// Adds a source; polled after those added before it. Returns the source.
    template <class T>
    T& AddSource(std::unique_ptr<T> source) {
        T& ref = *source;
        sources_.push_back(std::move(source));
        return ref;
    }

    void BeginFrame() override;

    const InputState& state() const { return state_; }
    InputState& state() { return state_; }

private:
    InputState state_;
    std::vector<std::unique_ptr<InputSource>> sources_;
    std::vector<InputEvent> scratch_;
};

}  // namespace engine
