#pragma once

#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"

#include <glm/vec2.hpp>

#include <string>
#include <string_view>

namespace engine {

class InputState;

/// The one access point game code reads input through (`Input::GetKeyDown(KeyCode::Escape)`).
/// It reads the state of the current InputSystem, latched at the start of the frame; with no
/// input system (a test that does not add one) nothing is pressed and every axis rests at 0.
/// Main-thread only, like the rest of the frame loop.
class Input {
public:
    static bool GetKey(KeyCode key);
    /// True during the one frame in which the key went down.
    static bool GetKeyDown(KeyCode key);
    /// True during the one frame in which the key went up.
    static bool GetKeyUp(KeyCode key);
    static bool anyKey();
    static bool anyKeyDown();

    /// The device back key (Escape on a keyboard, the phone's back key) went down this frame.
    static bool GetBackKeyDown() { return GetKeyDown(KeyCode::Escape); }

    /// "Horizontal" and "Vertical", smoothed (−1 … 1); "Mouse X" / "Mouse Y", the mouse movement
    /// of this frame. An unknown name logs an error once and reads 0.
    static float GetAxis(std::string_view name);
    /// The same without smoothing: −1, 0 or 1 for the keyboard axes.
    static float GetAxisRaw(std::string_view name);

    static int touchCount();
    /// Touch `index` of this frame (0 … touchCount − 1, in the order the fingers went down). Out
    /// of range logs an error and gives a cancelled touch.
    static Touch GetTouch(int index);

    /// Screen pixels, origin bottom-left: where the mouse (or the last finger-0 contact) is.
    static glm::vec2 mousePosition();
    static bool mousePresent();
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    static glm::vec2 mouseScrollDelta();

    /// Text typed this frame; '\b' for each backspace, '\n' for Return.
    static std::string inputString();

    /// Whether something (a focused input field) wants typed text: the device layer then opens
    /// its text input (the on-screen keyboard on a phone). Reset with the input system.
    static void SetTextInputActive(bool active);
    static bool textInputActive();

    // ---- for the input system ---------------------------------------------------------------
    /// The state read by the functions above; null for "nothing pressed".
    static void SetCurrent(const InputState* state);
    static const InputState* current();
};

}  // namespace engine
