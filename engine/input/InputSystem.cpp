/*
 * Lends its state to Input and feeds it one merged batch of events per frame.
 */
#include "engine/input/InputSystem.h"

#include "engine/core/Time.h"
#include "engine/input/Input.h"

namespace engine {

InputSystem::InputSystem() { Input::SetCurrent(&state_); }

InputSystem::~InputSystem() {
    // A newer system may have replaced this one; leave its state current.
    if (Input::current() == &state_) Input::SetCurrent(nullptr);
}

void InputSystem::BeginFrame() {
    scratch_.clear();
    for (const auto& source : sources_) source->Poll(scratch_);
    state_.BeginFrame(scratch_, Time::unscaledDeltaTime);
}

}  // namespace engine
