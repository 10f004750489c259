/*
 * Queues events in a deque of per-frame batches: the helpers go through Push, which adds to the
 * last batch while open_ is set, and Poll takes one batch from the front. Push opens a batch,
 * NextFrame closes it, and Poll clears the flag when the queue runs dry.
 */
#include "engine/input/ScriptedInputSource.h"

#include <utility>

namespace engine {

void ScriptedInputSource::Push(InputEvent event) {
    if (!open_) {
        batches_.emplace_back();
        open_ = true;
    }
    batches_.back().push_back(std::move(event));
}

void ScriptedInputSource::KeyDown(KeyCode key) { Push(InputEvent::Key(InputEvent::Kind::KeyDown, key)); }

void ScriptedInputSource::KeyUp(KeyCode key) { Push(InputEvent::Key(InputEvent::Kind::KeyUp, key)); }

void ScriptedInputSource::KeyTap(KeyCode key) {
    KeyDown(key);
    KeyUp(key);
}

void ScriptedInputSource::PointerDown(glm::vec2 position, int pointerId) {
    Push(InputEvent::Pointer(InputEvent::Kind::PointerDown, pointerId, position));
}

void ScriptedInputSource::PointerMove(glm::vec2 position, int pointerId) {
    Push(InputEvent::Pointer(InputEvent::Kind::PointerMove, pointerId, position));
}

void ScriptedInputSource::PointerUp(glm::vec2 position, int pointerId) {
    Push(InputEvent::Pointer(InputEvent::Kind::PointerUp, pointerId, position));
}

void ScriptedInputSource::Tap(glm::vec2 position, int pointerId) {
    PointerDown(position, pointerId);
    PointerUp(position, pointerId);
}

void ScriptedInputSource::Type(std::string text) { Push(InputEvent::Typed(std::move(text))); }

void ScriptedInputSource::Scroll(glm::vec2 notches) { Push(InputEvent::Wheel(notches)); }

void ScriptedInputSource::LoseFocus() { Push(InputEvent::Released()); }

void ScriptedInputSource::NextFrame() {
    // Closing only clears the flag; the next Push starts the new batch. With one open batch, two
    // calls leave two batches, the second empty and closed, so a later Push lands in a third.
    if (open_)
        open_ = false;
    else if (!batches_.empty())
        batches_.emplace_back();  // a frame in which nothing happens
}

std::size_t ScriptedInputSource::pendingFrames() const { return batches_.size(); }

void ScriptedInputSource::Poll(std::vector<InputEvent>& out) {
    if (batches_.empty()) return;
    std::vector<InputEvent> batch = std::move(batches_.front());
    batches_.pop_front();
    // The batch just taken may be the open one; with the flag still set, Push would call back() on
    // an empty deque.
    if (batches_.empty()) open_ = false;
    out.insert(out.end(), batch.begin(), batch.end());
}

}  // namespace engine
