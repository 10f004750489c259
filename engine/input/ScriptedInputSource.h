#pragma once

#include "engine/input/InputSource.h"

#include <glm/vec2.hpp>

#include <deque>
#include <string>
#include <vector>

namespace engine {

/// Input from code: tests and the --script runner queue what a player would do, and each frame
/// takes one batch. Everything queued goes into the current batch; NextFrame() starts a new one,
/// so a gesture can be spread over frames (press, then move, then lift). A press and its release
/// in the same batch still land in two frames (see InputState), so KeyTap and Tap need no
/// NextFrame of their own.
class ScriptedInputSource : public InputSource {
public:
    void KeyDown(KeyCode key);
    void KeyUp(KeyCode key);
    void KeyTap(KeyCode key);  ///< down in one frame, up in the next

    /// Pointer 0 is the mouse; other ids are fingers. Positions are screen pixels, origin bottom-left.
    void PointerDown(glm::vec2 position, int pointerId = 0);
    void PointerMove(glm::vec2 position, int pointerId = 0);
    void PointerUp(glm::vec2 position, int pointerId = 0);
    void Tap(glm::vec2 position, int pointerId = 0);

    void Type(std::string text);
    void Scroll(glm::vec2 notches);
    void LoseFocus();

    /// What is queued after this call is delivered one frame after what was queued before it (and
    /// not yet delivered); with nothing waiting it changes nothing, since the next frame is already
    /// "after". Called twice, it leaves a frame without events in between.
    void NextFrame();

    /// Batches (frames) still to deliver.
    std::size_t pendingFrames() const;

    void Poll(std::vector<InputEvent>& out) override;

private:
    void Push(InputEvent event);

    std::deque<std::vector<InputEvent>> batches_;
    bool open_ = false;  // the last batch still takes events
};

}  // namespace engine
