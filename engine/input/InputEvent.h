#pragma once

#include "engine/input/KeyCode.h"

#include <glm/vec2.hpp>

#include <string>
#include <utility>

namespace engine {

/// One thing a device reported, in the order it happened. Sources produce them; the input state
/// latches them at the start of a frame. Pointer positions are screen pixels, origin bottom-left,
/// y up; pointer 0 is the mouse (its moves without a pressed button only move the mouse position).
struct InputEvent {
    enum class Kind {
        KeyDown,
        KeyUp,
        KeyRepeat,  ///< a held key repeating: edits text (backspace), is no new key press
        PointerDown,
        PointerMove,
        PointerUp,
        PointerCancel,
        Text,    ///< UTF-8 characters typed
        Scroll,  ///< mouse wheel, in notches (y up = away from the player)
        ReleaseAll,  ///< the window lost focus: every key goes up, every finger is cancelled
    };

    Kind kind = Kind::KeyDown;
    KeyCode key = KeyCode::None;
    int pointerId = 0;
    glm::vec2 position{0.0f};  ///< pointer events: px; Scroll: notches
    std::string text;

    static InputEvent Key(Kind kind, KeyCode key) {
        InputEvent e;
        e.kind = kind;
        e.key = key;
        return e;
    }
    static InputEvent Pointer(Kind kind, int pointerId, glm::vec2 position) {
        InputEvent e;
        e.kind = kind;
        e.pointerId = pointerId;
        e.position = position;
        return e;
    }
    static InputEvent Typed(std::string text) {
        InputEvent e;
        e.kind = Kind::Text;
        e.text = std::move(text);
        return e;
    }
    static InputEvent Released() {
        InputEvent e;
        e.kind = Kind::ReleaseAll;
        return e;
    }
    static InputEvent Wheel(glm::vec2 notches) {
        InputEvent e;
        e.kind = Kind::Scroll;
        e.position = notches;
        return e;
    }
};

}  // namespace engine
