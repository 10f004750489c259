/*
 * Turns SDL events into InputEvents in two steps: Handle translates and queues them in pending_,
 * and Poll appends the queue to the caller's list in arrival order and empties it. Mouse and
 * finger positions pass through ToScreen, which uses the window's current size, and finger ids
 * pass through a slot table that lives across frames. Poll also brings SDL's text input in line
 * with what the game wants.
 */
#include "engine/input/SdlInputSource.h"

#include "engine/input/Input.h"

#include <SDL.h>

namespace engine {

namespace {

KeyCode Translate(SDL_Keycode sym) {
    // SDL's letter codes are consecutive, as are KeyCode's, so the offset carries over: SDLK_d is
    // 3 past SDLK_a and gives A + 3. Digits and function keys work the same way.
    if (sym >= SDLK_a && sym <= SDLK_z) return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (sym - SDLK_a));
    if (sym >= SDLK_0 && sym <= SDLK_9)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (sym - SDLK_0));
    if (sym >= SDLK_F1 && sym <= SDLK_F12) return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (sym - SDLK_F1));
    switch (sym) {
        case SDLK_SPACE: return KeyCode::Space;
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return KeyCode::Return;
        case SDLK_ESCAPE:
        case SDLK_AC_BACK: return KeyCode::Escape;
        case SDLK_BACKSPACE: return KeyCode::Backspace;
        case SDLK_TAB: return KeyCode::Tab;
        case SDLK_DELETE: return KeyCode::Delete;
        case SDLK_UP: return KeyCode::UpArrow;
        case SDLK_DOWN: return KeyCode::DownArrow;
        case SDLK_LEFT: return KeyCode::LeftArrow;
        case SDLK_RIGHT: return KeyCode::RightArrow;
        case SDLK_LSHIFT: return KeyCode::LeftShift;
        case SDLK_RSHIFT: return KeyCode::RightShift;
        case SDLK_LCTRL: return KeyCode::LeftControl;
        case SDLK_RCTRL: return KeyCode::RightControl;
        case SDLK_LALT: return KeyCode::LeftAlt;
        case SDLK_RALT: return KeyCode::RightAlt;
        default: return KeyCode::None;
    }
}

}  // namespace

SdlInputSource::SdlInputSource(SDL_Window* window) : window_(window) {}

glm::vec2 SdlInputSource::WindowSize() const {
    if (!window_) return fallbackSize_;
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

glm::vec2 SdlInputSource::PixelScale() const {
    if (!window_) return glm::vec2(1.0f);
    int w = 0, h = 0, pw = 0, ph = 0;
    SDL_GetWindowSize(window_, &w, &h);
    SDL_GL_GetDrawableSize(window_, &pw, &ph);
    // A zero size would divide by zero or collapse positions to the origin, so use a scale of 1.
    if (w <= 0 || h <= 0 || pw <= 0 || ph <= 0) return glm::vec2(1.0f);
    return {static_cast<float>(pw) / static_cast<float>(w), static_cast<float>(ph) / static_cast<float>(h)};
}

// Flips y before scaling, because WindowSize is in window units. In an 800x600 window with a
// 1600x1200 drawable, (100, 50) becomes (100, 550) and then (200, 1100).
glm::vec2 SdlInputSource::ToScreen(float windowX, float windowY) const {
    const glm::vec2 size = WindowSize();
    return glm::vec2(windowX, size.y - windowY) * PixelScale();
}

// Returns the finger's slot index + 1, since pointer 0 is the mouse. An unknown finger gets the
// first free slot if allocate is set, otherwise -1. With slots {7, empty, 9}, a new finger gets id
// 2.
int SdlInputSource::FingerToPointer(int64_t fingerId, bool allocate) {
    // SDL finger ids are large and device-specific; the game wants small stable ones.
    for (std::size_t i = 0; i < fingers_.size(); ++i)
        if (fingers_[i] == fingerId) return static_cast<int>(i) + 1;
    if (!allocate) return -1;
    for (std::size_t i = 0; i < fingers_.size(); ++i)
        if (!fingers_[i]) {
            fingers_[i] = fingerId;
            return static_cast<int>(i) + 1;
        }
    fingers_.push_back(fingerId);
    return static_cast<int>(fingers_.size());
}

bool SdlInputSource::Handle(const SDL_Event& event) {
    using Kind = InputEvent::Kind;
    switch (event.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            const KeyCode key = Translate(event.key.keysym.sym);
            if (key == KeyCode::None) return true;
            // SDL reports a held key as further SDL_KEYDOWN events with repeat set; they become
            // KeyRepeat to stay distinct from the first press.
            const Kind kind = event.type == SDL_KEYUP ? Kind::KeyUp : (event.key.repeat ? Kind::KeyRepeat : Kind::KeyDown);
            pending_.push_back(InputEvent::Key(kind, key));
            return true;
        }
        case SDL_TEXTINPUT:
            pending_.push_back(InputEvent::Typed(event.text.text));
            return true;
        case SDL_MOUSEMOTION:
            if (event.motion.which == SDL_TOUCH_MOUSEID) return true;
            pending_.push_back(InputEvent::Pointer(Kind::PointerMove, 0,
                                                   ToScreen(static_cast<float>(event.motion.x),
                                                            static_cast<float>(event.motion.y))));
            return true;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) return true;
            pending_.push_back(InputEvent::Pointer(
                event.type == SDL_MOUSEBUTTONDOWN ? Kind::PointerDown : Kind::PointerUp, 0,
                ToScreen(static_cast<float>(event.button.x), static_cast<float>(event.button.y))));
            return true;
        case SDL_MOUSEWHEEL: {
            // SDL negates the wheel values when the direction is flipped; multiplying by -1 undoes
            // that.
            const float flip = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
            pending_.push_back(InputEvent::Wheel(
                glm::vec2(static_cast<float>(event.wheel.x), static_cast<float>(event.wheel.y)) * flip));
            return true;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            const int id = FingerToPointer(event.tfinger.fingerId, event.type == SDL_FINGERDOWN);
            if (id < 0) return true;  // a finger that went down before we were listening
            // Touch coordinates are fractions of the window, so bring them to window units first:
            // x = 0.25 in an 800-wide window is 200.
            const glm::vec2 size = WindowSize();
            const glm::vec2 at = ToScreen(event.tfinger.x * size.x, event.tfinger.y * size.y);
            const Kind kind = event.type == SDL_FINGERDOWN ? Kind::PointerDown
                              : event.type == SDL_FINGERUP ? Kind::PointerUp
                                                           : Kind::PointerMove;
            pending_.push_back(InputEvent::Pointer(kind, id, at));
            // Free the slot only once the lift is queued under its id. The entry is reset, not
            // erased, because erasing would shift the ids of the fingers after it.
            if (event.type == SDL_FINGERUP) fingers_[static_cast<std::size_t>(id - 1)].reset();
            return true;
        }
        case SDL_WINDOWEVENT:
            if (event.window.event != SDL_WINDOWEVENT_FOCUS_LOST) return false;
            pending_.push_back(InputEvent::Released());
            // Later motion or lift events of these fingers find no slot and are dropped.
            for (auto& finger : fingers_) finger.reset();
            return false;  // the application may want to see it too
        default: return false;
    }
}

void SdlInputSource::Poll(std::vector<InputEvent>& out) {
    out.insert(out.end(), pending_.begin(), pending_.end());
    pending_.clear();
    const bool wanted = Input::textInputActive();
    // Calls SDL only on a change, except on the first poll with a window, because textInputOpen_
    // starts false without reflecting SDL's real state.
    if (window_ && (!textInputKnown_ || wanted != textInputOpen_)) {
        // SDL starts with text input on; a phone would show its keyboard for nothing.
        if (wanted)
            SDL_StartTextInput();
        else
            SDL_StopTextInput();
        textInputOpen_ = wanted;
        textInputKnown_ = true;
    }
}

}  // namespace engine
