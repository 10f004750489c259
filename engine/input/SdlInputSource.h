#pragma once

#include "engine/input/InputSource.h"

#include <glm/vec2.hpp>

#include <cstdint>
#include <optional>
#include <vector>

// SDL stays behind this header: only SdlInputSource.cpp includes it.
union SDL_Event;
struct SDL_Window;

namespace engine {

/// Input from the SDL device layer. The application pumps SDL's queue (it also handles window
/// and quit events) and hands each event to Handle; the input system then polls the translated
/// events at the start of the frame.
///
/// Translation: keys by their layout key code (so W is where the keyboard says W is); keypad
/// Enter → Return, the phone's back key → Escape; the left mouse button → pointer 0 (other buttons
/// are ignored); fingers → pointers 1, 2, … (the lowest free id when a finger goes down); SDL's
/// mouse events that merely echo a touch are dropped, so a finger is not counted twice. Positions
/// become screen pixels with the origin at the bottom-left, scaled to the drawable size (high-DPI
/// windows). Focus loss releases everything.
class SdlInputSource : public InputSource {
public:
    /// `window` gives the size for y-flipping and scaling; with null, SetScreenSize gives it.
    explicit SdlInputSource(SDL_Window* window = nullptr);

    /// Translates one SDL event; false when it is not an input event (nothing was queued).
    bool Handle(const SDL_Event& event);

    /// Size used when there is no window: window coordinates = pixels.
    void SetScreenSize(glm::vec2 pixels) { fallbackSize_ = pixels; }

    /// Hands over what Handle translated; also opens or closes SDL's text input to match
    /// Input::textInputActive().
    void Poll(std::vector<InputEvent>& out) override;

private:
    glm::vec2 ToScreen(float windowX, float windowY) const;
    glm::vec2 WindowSize() const;
    glm::vec2 PixelScale() const;
    int FingerToPointer(int64_t fingerId, bool allocate);

    SDL_Window* window_;
    glm::vec2 fallbackSize_{1920.0f, 1080.0f};
    std::vector<InputEvent> pending_;
    std::vector<std::optional<int64_t>> fingers_;  // index + 1 = pointer id; empty = free slot
    bool textInputOpen_ = false;
    bool textInputKnown_ = false;
};

}  // namespace engine
