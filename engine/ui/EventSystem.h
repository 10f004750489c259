#pragma once

#include "engine/core/Ref.h"
#include "engine/core/RuntimeSystem.h"
#include "engine/ui/PointerEventData.h"

#include <glm/vec2.hpp>

#include <map>

namespace engine {

class GameObject;

/// Turns pointers into interface events. Each frame (BeginFrame, after the InputSystem's) it reads
/// this frame's touches — the mouse's left button is finger 0 — and routes them:
///
/// - down: the top-most raycast target under the finger is hit; the first object from it upwards
///   with a pointer-down handler gets OnPointerDown and "takes the press" (failing that, the first
///   with a click handler does); the first with a drag handler will take drags;
/// - move: once the finger has moved `pixelDragThreshold` from where it went down (at once, if the
///   press handler cleared useDragThreshold), the drag object gets OnBeginDrag, then OnDrag on
///   every move; if that is not the object that took the press, the press is given up (OnPointerUp,
///   no click) — a list scrolled by a finger that began on one of its buttons;
/// - up: OnPointerUp to the press object; OnPointerClick when it is released over the same object
///   (its click handler is the press object); OnEndDrag if dragging;
/// - enter/exit follow the object under each pointer (the mouse hovers; a finger exits on lift).
///
/// Several fingers are tracked at once, each with its own PointerEventData: one on the gas pedal,
/// one on the steering wheel. Pointer handlers run inside BeginFrame, so before the frame's Start,
/// fixed steps and Update. The same routing is open to code (PointerDown/Move/Up): the script
/// helpers press controls through it with their own pointer ids.
///
/// Selection: a press selects the Selectable it lands on and deselects the previous one (an input
/// field ends its edit when the player taps elsewhere).
class EventSystem : public RuntimeSystem {
public:
    float pixelDragThreshold = 10.0f;  ///< px a press must move before it becomes a drag

    /// The EventSystem of the runtime, or null.
    static EventSystem* current();

    void BeginFrame() override;

    void PointerDown(int pointerId, glm::vec2 position);
    void PointerMove(int pointerId, glm::vec2 position);
    /// `cancelled`: the finger was taken away (no click).
    void PointerUp(int pointerId, glm::vec2 position, bool cancelled = false);
    /// A pointer over the screen without a press (the mouse): enter/exit only.
    void PointerHover(int pointerId, glm::vec2 position);
    void Scroll(glm::vec2 position, glm::vec2 notches);

    /// The state of a pointer that is down or hovering; null otherwise.
    const PointerEventData* pointer(int pointerId) const;
    bool IsPointerDown(int pointerId) const;
    /// Whether a pointer (any, with -1) is over an interface object that takes touches, so that
    /// the 3D camera can leave the touch alone.
    bool IsPointerOverGameObject(int pointerId = -1) const;

    GameObject* selectedGameObject() const { return selected_.get(); }
    void SetSelectedGameObject(GameObject* object);

private:
    void HandleEnterExit(PointerEventData& p, GameObject* newEnter);
    void DeselectIfSelectionChanged(GameObject* pressed);

    std::map<int, PointerEventData> pointers_;
    Ref<GameObject> selected_;
};

}  // namespace engine
