/*
 * Forwards the static input queries to one InputState, installed through SetCurrent and only
 * borrowed. The queries reach it through State(), which puts an idle state in its place when none
 * is installed, so they need no null check. Failed lookups, an unknown axis or a touch index out
 * of range, become a log line and a neutral value. The wish for text input is kept beside the
 * state, not in it.
 */
#include "engine/input/Input.h"

#include "engine/core/Log.h"
#include "engine/input/InputState.h"

#include <set>

namespace engine {

namespace {

// Not owned: whoever installs a state must replace it or pass null before destroying it, because
// the queries dereference this pointer.
const InputState* currentState = nullptr;
bool textInputWanted = false;
// Axis names already reported: game code asks every frame, and one line says all there is to say.
std::set<std::string, std::less<>> reportedAxes;

const InputState& State() {
    // The InputState constructor adds "Horizontal" and "Vertical", so these names read 0 without
    // an error line even when no state is installed.
    static const InputState idle;  // nothing pressed, axes at rest
    return currentState ? *currentState : idle;
}

void ReportUnknownAxis(std::string_view name) {
    if (reportedAxes.insert(std::string(name)).second)
        Log::Error("Input: no axis named '" + std::string(name) + "'; it reads 0");
}

}  // namespace

void Input::SetCurrent(const InputState* state) {
    currentState = state;
    reportedAxes.clear();
    // Going from one state straight to another keeps the wish; only null clears it.
    if (!state) textInputWanted = false;
}

const InputState* Input::current() { return currentState; }

bool Input::GetKey(KeyCode key) { return State().GetKey(key); }
bool Input::GetKeyDown(KeyCode key) { return State().GetKeyDown(key); }
bool Input::GetKeyUp(KeyCode key) { return State().GetKeyUp(key); }
bool Input::anyKey() { return State().anyKey(); }
bool Input::anyKeyDown() { return State().anyKeyDown(); }

float Input::GetAxis(std::string_view name) {
    if (auto value = State().GetAxis(name)) return *value;
    ReportUnknownAxis(name);
    return 0.0f;
}

float Input::GetAxisRaw(std::string_view name) {
    if (auto value = State().GetAxisRaw(name)) return *value;
    ReportUnknownAxis(name);
    return 0.0f;
}

int Input::touchCount() { return static_cast<int>(State().touches().size()); }

Touch Input::GetTouch(int index) {
    const auto& touches = State().touches();
    // With two touches, 0 and 1 pass, while −1 and 2 are logged on every call.
    if (index < 0 || index >= static_cast<int>(touches.size())) {
        Log::Error("Input::GetTouch(" + std::to_string(index) + "): there are " + std::to_string(touches.size()) +
                   " touches this frame");
        return Touch{};
    }
    return touches[static_cast<std::size_t>(index)];
}

glm::vec2 Input::mousePosition() { return State().mousePosition(); }
bool Input::mousePresent() { return State().mousePresent(); }
bool Input::GetMouseButton(int button) { return State().GetMouseButton(button); }
bool Input::GetMouseButtonDown(int button) { return State().GetMouseButtonDown(button); }
bool Input::GetMouseButtonUp(int button) { return State().GetMouseButtonUp(button); }
glm::vec2 Input::mouseScrollDelta() { return State().mouseScrollDelta(); }
std::string Input::inputString() { return State().inputString(); }

void Input::SetTextInputActive(bool active) { textInputWanted = active; }
bool Input::textInputActive() { return textInputWanted; }

}  // namespace engine
