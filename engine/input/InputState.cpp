/*
 * Turns batches of device events into state that stays fixed for a frame. BeginFrame clears what
 * lasts one frame, replays the events held back last time before the new ones, and then advances
 * the axes from the resulting held keys. ApplyKey and ApplyPointer return false when an event
 * would put a press and a release of the same key or finger into one frame, and BeginFrame then
 * keeps that event for its next call. The mouse buttons have no storage of their own: they are
 * read from the touch with id 0.
 */
#include "engine/input/InputState.h"

#include <algorithm>

namespace engine {

namespace {

constexpr float kMouseAxisPerPixel = 0.1f;

bool Lifted(const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; }

bool IsKeyEvent(InputEvent::Kind kind) {
    return kind == InputEvent::Kind::KeyDown || kind == InputEvent::Kind::KeyUp || kind == InputEvent::Kind::KeyRepeat;
}

bool IsPointerEvent(InputEvent::Kind kind) {
    return kind == InputEvent::Kind::PointerDown || kind == InputEvent::Kind::PointerMove ||
           kind == InputEvent::Kind::PointerUp || kind == InputEvent::Kind::PointerCancel;
}

}  // namespace

InputState::InputState() {
    SetAxis({"Horizontal", KeyCode::RightArrow, KeyCode::LeftArrow, KeyCode::D, KeyCode::A});
    SetAxis({"Vertical", KeyCode::UpArrow, KeyCode::DownArrow, KeyCode::W, KeyCode::S});
}

void InputState::SetAxis(InputAxis::Settings settings) {
    for (InputAxis& axis : axes_)
        if (axis.settings().name == settings.name) {
            // The new axis takes the old one's place in the list and starts at rest, so a ramp in
            // progress is lost.
            axis = InputAxis(std::move(settings));
            return;
        }
    axes_.emplace_back(std::move(settings));
}

void InputState::BeginFrame(const std::vector<InputEvent>& events, float dt) {
    down_.fill(false);
    up_.fill(false);
    text_.clear();
    scroll_ = glm::vec2(0.0f);
    // Must be taken before any event is applied, because mouseDelta() measures from here to the
    // latest position.
    mouseAtFrameStart_ = mousePosition_;
    // Lifted touches go before the phases are reset; otherwise the loop below would turn them into
    // resting fingers. It also frees the id for a press that was held back.
    touches_.erase(std::remove_if(touches_.begin(), touches_.end(), Lifted), touches_.end());
    for (Touch& t : touches_) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = glm::vec2(0.0f);
    }

    std::vector<InputEvent> batch = std::move(heldBack_);
    heldBack_.clear();
    batch.insert(batch.end(), events.begin(), events.end());

    // Once one event of a key or finger waits, the later ones of that key or finger wait behind
    // it, so their order is kept.
    std::vector<KeyCode> waitingKeys;
    std::vector<int> waitingPointers;
    // Down, up, down of one key in a single batch takes three frames: the first applies the press
    // and holds the other two, the second applies the release and holds the new press, the third
    // applies that press.
    for (const InputEvent& e : batch) {
        bool applied = true;
        if (IsKeyEvent(e.kind)) {
            const bool waiting = std::find(waitingKeys.begin(), waitingKeys.end(), e.key) != waitingKeys.end();
            // A waiting key's event must not reach ApplyKey at all, since it might be accepted
            // there and overtake the earlier one.
            applied = !waiting && ApplyKey(e);
            if (!applied && !waiting) waitingKeys.push_back(e.key);
        } else if (IsPointerEvent(e.kind)) {
            const bool waiting =
                std::find(waitingPointers.begin(), waitingPointers.end(), e.pointerId) != waitingPointers.end();
            applied = !waiting && ApplyPointer(e);
            if (!applied && !waiting) waitingPointers.push_back(e.pointerId);
        } else if (e.kind == InputEvent::Kind::Text) {
            // Text and scroll have no press and release to keep apart, so they add up within the
            // frame and never wait.
            text_ += e.text;
        } else if (e.kind == InputEvent::Kind::Scroll) {
            scroll_ += e.position;
        } else if (e.kind == InputEvent::Kind::ReleaseAll) {
            ReleaseAll();
        }
        if (!applied) heldBack_.push_back(e);
    }

    // Runs after all events, so the axes see the final held keys. A side left at KeyCode::None
    // reads slot 0, which is never set.
    for (InputAxis& axis : axes_) {
        const InputAxis::Settings& s = axis.settings();
        axis.Advance(GetKey(s.positive) || GetKey(s.altPositive), GetKey(s.negative) || GetKey(s.altNegative), dt);
    }
}

bool InputState::ApplyKey(const InputEvent& e) {
    // Index also maps codes outside the table to 0, so they are ignored like None.
    const std::size_t k = Index(e.key);
    if (k == 0) return true;  // KeyCode::None: nothing to track
    switch (e.kind) {
        case InputEvent::Kind::KeyDown:
            if (up_[k]) return false;  // released earlier this frame: the new press is next frame's
            if (held_[k]) return true; // a second down without an up is a repeat
            held_[k] = down_[k] = true;
            if (e.key == KeyCode::Backspace) text_ += '\b';
            if (e.key == KeyCode::Return) text_ += '\n';
            return true;
        case InputEvent::Kind::KeyRepeat:
            if (held_[k] && e.key == KeyCode::Backspace) text_ += '\b';
            return true;
        case InputEvent::Kind::KeyUp:
            // Pressed in this same frame: the release waits, so that the key reads as held for one
            // whole frame.
            if (down_[k]) return false;
            // A release without a known press is consumed and reports no up.
            if (!held_[k]) return true;
            held_[k] = false;
            up_[k] = true;
            return true;
        default: return true;
    }
}

bool InputState::ApplyPointer(const InputEvent& e) {
    // Points into touches_, so it must not be used after the push_back below.
    Touch* touch = FindTouchMutable(e.pointerId);
    const bool liftedThisFrame = touch && Lifted(*touch);
    const bool isMouse = e.pointerId == 0;
    switch (e.kind) {
        case InputEvent::Kind::PointerDown:
            if (liftedThisFrame) return false;
            if (isMouse) NoteMouse(e.position);
            if (touch) {  // already down: a lost release; treat as a move
                touch->deltaPosition += e.position - touch->position;
                touch->position = e.position;
                return true;
            }
            touches_.push_back({e.pointerId, e.position, glm::vec2(0.0f), TouchPhase::Began});
            return true;
        case InputEvent::Kind::PointerMove:
            // A mouse that moves on after its release waits too, so the lifted touch keeps the
            // position where it ended.
            if (touch && liftedThisFrame) return false;
            if (isMouse) NoteMouse(e.position);
            if (touch) {
                // Sums all moves of the frame, and so must come before the position is
                // overwritten: from x 100 over 104 to 110 gives 4 + 6 = 10.
                touch->deltaPosition += e.position - touch->position;
                touch->position = e.position;
                // A touch that moves in its first frame stays Began, so the press is not hidden by
                // the move.
                if (touch->phase == TouchPhase::Stationary) touch->phase = TouchPhase::Moved;
            }
            return true;
        case InputEvent::Kind::PointerUp:
        case InputEvent::Kind::PointerCancel:
            // With no contact to end, or one already ended, the event is consumed; holding it back
            // would serve nothing.
            if (!touch || liftedThisFrame) return true;
            if (touch->phase == TouchPhase::Began) return false;
            if (isMouse) NoteMouse(e.position);
            touch->deltaPosition += e.position - touch->position;
            touch->position = e.position;
            touch->phase = e.kind == InputEvent::Kind::PointerUp ? TouchPhase::Ended : TouchPhase::Canceled;
            return true;
        default: return true;
    }
}

void InputState::NoteMouse(glm::vec2 position) {
    mousePosition_ = position;
    mousePresent_ = true;
}

void InputState::ReleaseAll() {
    // A key pressed this frame keeps its down, and its up comes now: the focus is gone.
    for (std::size_t k = 1; k < kKeys; ++k) {
        if (!held_[k]) continue;
        held_[k] = false;
        up_[k] = true;
    }
    // Unlike a PointerUp, this does not wait: a touch that began in this frame turns Canceled at
    // once, and its Began is not seen.
    for (Touch& t : touches_)
        if (!Lifted(t)) t.phase = TouchPhase::Canceled;
}

// Starts at 1 because slot 0 stands for no real key.
bool InputState::anyKey() const { return std::find(held_.begin() + 1, held_.end(), true) != held_.end(); }

bool InputState::anyKeyDown() const { return std::find(down_.begin() + 1, down_.end(), true) != down_.end(); }

const InputAxis* InputState::FindAxis(std::string_view name) const {
    for (const InputAxis& axis : axes_)
        if (axis.settings().name == name) return &axis;
    return nullptr;
}

std::optional<float> InputState::GetAxis(std::string_view name) const {
    // Not limited to −1 … 1: 25 pixels to the right read as 2.5.
    if (name == "Mouse X") return mouseDelta().x * kMouseAxisPerPixel;
    if (name == "Mouse Y") return mouseDelta().y * kMouseAxisPerPixel;
    if (const InputAxis* axis = FindAxis(name)) return axis->value();
    return std::nullopt;
}

std::optional<float> InputState::GetAxisRaw(std::string_view name) const {
    // The mouse axes are never smoothed, so both queries give the same value.
    if (name == "Mouse X" || name == "Mouse Y") return GetAxis(name);
    if (const InputAxis* axis = FindAxis(name)) return axis->raw();
    return std::nullopt;
}

// The pointer is good only until the next BeginFrame, which erases and adds touches.
const Touch* InputState::FindTouch(int fingerId) const {
    for (const Touch& t : touches_)
        if (t.fingerId == fingerId) return &t;
    return nullptr;
}

Touch* InputState::FindTouchMutable(int fingerId) {
    for (Touch& t : touches_)
        if (t.fingerId == fingerId) return &t;
    return nullptr;
}

bool InputState::GetMouseButton(int button) const {
    // Any touch with id 0 counts as the left button. In its first frame GetMouseButton and
    // GetMouseButtonDown are both true; in the frame it lifts, only GetMouseButtonUp is.
    const Touch* t = button == 0 ? FindTouch(0) : nullptr;
    return t && !Lifted(*t);
}

bool InputState::GetMouseButtonDown(int button) const {
    const Touch* t = button == 0 ? FindTouch(0) : nullptr;
    return t && t->phase == TouchPhase::Began;
}

bool InputState::GetMouseButtonUp(int button) const {
    const Touch* t = button == 0 ? FindTouch(0) : nullptr;
    return t && Lifted(*t);
}

}  // namespace engine
