#pragma once

#include "engine/input/InputAxis.h"
#include "engine/input/InputEvent.h"
#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"

#include <glm/vec2.hpp>

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// What the devices say during one frame, latched from the events that arrived since the last one.
///
/// Frame semantics: a key (or finger) that went down is "down" for exactly the frame in which its
/// event is latched, "held" from then until its release, and "up" for the frame in which the
/// release is latched. A press and its release never share a frame: when both arrive in one batch
/// (a tap shorter than a frame, or a script's "tap"), the release and everything after it for
/// that key or finger waits for the next frame, so game code that polls once per frame sees every
/// press.
class InputState {
public:
    /// "Horizontal" (D/→ positive, A/← negative) and "Vertical" (W/↑, S/↓) are always there.
    InputState();

    /// Starts a frame: forgets this frame's downs and ups, drops ended fingers, then applies
    /// `events` in order (after those held back from the last frame) and advances the axes by
    /// `dt` seconds.
    void BeginFrame(const std::vector<InputEvent>& events, float dt);

    bool GetKey(KeyCode key) const { return held_[Index(key)]; }
    bool GetKeyDown(KeyCode key) const { return down_[Index(key)]; }
    bool GetKeyUp(KeyCode key) const { return up_[Index(key)]; }
    bool anyKey() const;
    bool anyKeyDown() const;

    /// Smoothed axis value; nothing for an unknown axis name. "Mouse X" / "Mouse Y" are the mouse
    /// movement of this frame × 0.1 per pixel.
    std::optional<float> GetAxis(std::string_view name) const;
    std::optional<float> GetAxisRaw(std::string_view name) const;
    /// Adds (or replaces, by name) a keyboard axis.
    void SetAxis(InputAxis::Settings settings);

    /// Fingers down this frame (the mouse's left button as finger 0), in the order they went down;
    /// a finger lifted this frame is still listed, with phase Ended or Canceled.
    const std::vector<Touch>& touches() const { return touches_; }
    const Touch* FindTouch(int fingerId) const;

    glm::vec2 mousePosition() const { return mousePosition_; }
    glm::vec2 mouseDelta() const { return mousePosition_ - mouseAtFrameStart_; }
    /// True once a mouse has reported anything (on a phone it stays false).
    bool mousePresent() const { return mousePresent_; }
    /// Button 0 is the left button; others are not tracked and read false.
    bool GetMouseButton(int button) const;
    bool GetMouseButtonDown(int button) const;
    bool GetMouseButtonUp(int button) const;
    glm::vec2 mouseScrollDelta() const { return scroll_; }

    /// Characters typed this frame; a backspace press (and each repeat) adds '\b', Return '\n'.
    const std::string& inputString() const { return text_; }

    /// Events held back for the next frame (see the class comment).
    std::size_t heldBackCount() const { return heldBack_.size(); }

private:
    static std::size_t Index(KeyCode key) {
        const auto i = static_cast<std::size_t>(key);
        return i < static_cast<std::size_t>(KeyCode::Count) ? i : 0;
    }
    // Each returns false when the event must wait for the next frame.
    bool ApplyKey(const InputEvent& e);
    bool ApplyPointer(const InputEvent& e);
    void ReleaseAll();
    void NoteMouse(glm::vec2 position);
    Touch* FindTouchMutable(int fingerId);
    const InputAxis* FindAxis(std::string_view name) const;

    static constexpr std::size_t kKeys = static_cast<std::size_t>(KeyCode::Count);
    std::array<bool, kKeys> held_{};
    std::array<bool, kKeys> down_{};
    std::array<bool, kKeys> up_{};
    std::vector<Touch> touches_;
    std::vector<InputAxis> axes_;
    std::vector<InputEvent> heldBack_;
    glm::vec2 mousePosition_{0.0f};
    glm::vec2 mouseAtFrameStart_{0.0f};
    glm::vec2 scroll_{0.0f};
    bool mousePresent_ = false;
    std::string text_;
};

}  // namespace engine
