#include "engine/ui/EventSystem.h"

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/IBeginDragHandler.h"
#include "engine/ui/IDragHandler.h"
#include "engine/ui/IEndDragHandler.h"
#include "engine/ui/IPointerClickHandler.h"
#include "engine/ui/IPointerDownHandler.h"
#include "engine/ui/IPointerEnterHandler.h"
#include "engine/ui/IPointerExitHandler.h"
#include "engine/ui/IPointerUpHandler.h"
#include "engine/ui/IScrollHandler.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiRaycaster.h"

#include <vector>

namespace engine {

namespace {

// Handlers on a component that is switched off do not hear anything, and an EventTrigger only
// hears the events it has listeners for.
template <class I>
bool Listening(Component& c) {
    if (auto* trigger = dynamic_cast<EventTrigger*>(&c); trigger && !trigger->Claims<I>()) return false;
    auto* b = dynamic_cast<Behaviour*>(&c);
    return !b || b->isActiveAndEnabled();
}

template <class I>
bool HasHandler(const GameObject& go) {
    for (std::size_t i = 0; i < go.componentCount(); ++i) {
        Component& c = go.componentAt(i);
        if (dynamic_cast<I*>(&c) && Listening<I>(c)) return true;
    }
    return false;
}

// Calls every listening handler of the object; the list is taken first because a handler may add
// components. Returns whether any was called. A drag sends an event every frame, so the list is
// on the stack; only an object with more handlers than that spills into a vector.
template <class I, class F>
bool Execute(GameObject* go, F&& call) {
    if (!go || go->isMarkedForDestroy() || !go->activeInHierarchy()) return false;
    constexpr std::size_t kOnStack = 8;
    Ref<Component> onStack[kOnStack];
    std::vector<Ref<Component>> spilled;
    std::size_t count = 0;
    for (std::size_t i = 0; i < go->componentCount(); ++i) {
        Component* c = &go->componentAt(i);
        if (!dynamic_cast<I*>(c)) continue;
        if (count < kOnStack)
            onStack[count] = Ref<Component>(c);
        else
            spilled.emplace_back(c);
        ++count;
    }
    bool any = false;
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = (i < kOnStack ? onStack[i] : spilled[i - kOnStack]).get();
        if (!c || !Listening<I>(*c)) continue;
        call(*dynamic_cast<I*>(c));
        any = true;
    }
    return any;
}

template <class I>
GameObject* HandlerObject(GameObject* start) {
    for (GameObject* go = start; go; go = go->transform().parent() ? &go->transform().parent()->gameObject() : nullptr)
        if (HasHandler<I>(*go)) return go;
    return nullptr;
}

template <class I, class F>
GameObject* ExecuteHierarchy(GameObject* start, F&& call) {
    GameObject* target = HandlerObject<I>(start);
    return target && Execute<I>(target, call) ? target : nullptr;
}

GameObject* Parent(GameObject* go) {
    const Transform* p = go ? go->transform().parent() : nullptr;
    return p ? &p->gameObject() : nullptr;
}

// Enter events from below `common` down to `go`, outermost first, as the pointer crosses the
// parent's edge before the child's. The chain is read on the way up, before any handler runs (one
// may move objects), and kept on the call stack rather than in a list.
void EnterDownTo(GameObject* go, GameObject* common, PointerEventData& p) {
    if (!go || go == common) return;
    EnterDownTo(Parent(go), common, p);
    Execute<IPointerEnterHandler>(go, [&](IPointerEnterHandler& h) { h.OnPointerEnter(p); });
}

bool IsAncestorOrSelf(GameObject* ancestor, GameObject* go) {
    for (; go; go = Parent(go))
        if (go == ancestor) return true;
    return false;
}

Selectable* SelectableOf(GameObject* hit) {
    for (GameObject* go = hit; go; go = Parent(go))
        if (auto* s = go->GetComponent<Selectable>(); s && s->isActiveAndEnabled()) return s;
    return nullptr;
}

}  // namespace

EventSystem* EventSystem::current() { return Runtime::GetSystem<EventSystem>(); }

void EventSystem::BeginFrame() {
    for (int i = 0; i < Input::touchCount(); ++i) {
        const Touch t = Input::GetTouch(i);
        switch (t.phase) {
            case TouchPhase::Began: PointerDown(t.fingerId, t.position); break;
            case TouchPhase::Moved: PointerMove(t.fingerId, t.position); break;
            case TouchPhase::Stationary: break;
            case TouchPhase::Ended: PointerUp(t.fingerId, t.position); break;
            case TouchPhase::Canceled: PointerUp(t.fingerId, t.position, true); break;
        }
    }
    // The mouse without its button still hovers (buttons light up under it); widgets may also have
    // moved under a still mouse, so it is looked at every frame.
    if (Input::mousePresent() && !Input::GetMouseButton(0) && !IsPointerDown(0))
        PointerHover(0, Input::mousePosition());
    if (const glm::vec2 wheel = Input::mouseScrollDelta(); wheel != glm::vec2(0.0f) && Input::mousePresent())
        Scroll(Input::mousePosition(), wheel);
}

void EventSystem::PointerDown(int pointerId, glm::vec2 position) {
    if (IsPointerDown(pointerId)) {  // a lost release: keep the press going
        PointerMove(pointerId, position);
        return;
    }
    PointerEventData& p = pointers_[pointerId];
    p.pointerId = pointerId;
    p.position = p.pressPosition = position;
    p.delta = glm::vec2(0.0f);
    p.pressed = true;
    p.eligibleForClick = true;
    p.dragging = false;
    p.useDragThreshold = true;

    GameObject* hit = UiRaycaster::Raycast(position);
    p.currentRaycast = hit;
    HandleEnterExit(p, hit);
    DeselectIfSelectionChanged(hit);

    GameObject* press = ExecuteHierarchy<IPointerDownHandler>(hit, [&](IPointerDownHandler& h) { h.OnPointerDown(p); });
    if (!press) press = HandlerObject<IPointerClickHandler>(hit);
    p.rawPointerPress = hit;
    p.pointerPress = press;
    p.pointerDrag = HandlerObject<IDragHandler>(hit);
}

void EventSystem::PointerMove(int pointerId, glm::vec2 position) {
    auto it = pointers_.find(pointerId);
    if (it == pointers_.end() || !it->second.pressed) {
        PointerHover(pointerId, position);
        return;
    }
    PointerEventData& p = it->second;
    p.delta = position - p.position;
    p.position = position;
    GameObject* hit = UiRaycaster::Raycast(position);
    p.currentRaycast = hit;
    HandleEnterExit(p, hit);

    GameObject* drag = p.pointerDrag.get();
    if (!drag || p.delta == glm::vec2(0.0f)) return;
    if (!p.dragging) {
        const glm::vec2 moved = position - p.pressPosition;
        if (p.useDragThreshold && glm::dot(moved, moved) < pixelDragThreshold * pixelDragThreshold) return;
        Execute<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(p); });
        p.dragging = true;
    }
    if (GameObject* press = p.pointerPress.get(); press && press != drag) {
        Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(p); });
        p.eligibleForClick = false;
        p.pointerPress.reset();
        p.rawPointerPress.reset();
    }
    Execute<IDragHandler>(drag, [&](IDragHandler& h) { h.OnDrag(p); });
}

void EventSystem::PointerUp(int pointerId, glm::vec2 position, bool cancelled) {
    auto it = pointers_.find(pointerId);
    if (it == pointers_.end() || !it->second.pressed) return;
    PointerEventData& p = it->second;
    p.delta = position - p.position;
    p.position = position;
    GameObject* hit = UiRaycaster::Raycast(position);
    p.currentRaycast = hit;

    GameObject* press = p.pointerPress.get();
    if (press) Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(p); });
    // The click goes to the object that took the press, and only if the finger is still over it.
    if (!cancelled && press && p.eligibleForClick && HandlerObject<IPointerClickHandler>(hit) == press)
        Execute<IPointerClickHandler>(press, [&](IPointerClickHandler& h) { h.OnPointerClick(p); });
    if (p.dragging)
        if (GameObject* drag = p.pointerDrag.get())
            Execute<IEndDragHandler>(drag, [&](IEndDragHandler& h) { h.OnEndDrag(p); });

    p.pressed = p.dragging = p.eligibleForClick = false;
    p.pointerPress.reset();
    p.rawPointerPress.reset();
    p.pointerDrag.reset();
    if (pointerId == 0) {
        HandleEnterExit(p, hit);  // the mouse stays where it is and keeps hovering
    } else {
        HandleEnterExit(p, nullptr);
        pointers_.erase(pointerId);
    }
}

void EventSystem::PointerHover(int pointerId, glm::vec2 position) {
    PointerEventData& p = pointers_[pointerId];
    p.pointerId = pointerId;
    p.delta = position - p.position;
    p.position = position;
    GameObject* hit = UiRaycaster::Raycast(position);
    p.currentRaycast = hit;
    HandleEnterExit(p, hit);
}

void EventSystem::Scroll(glm::vec2 position, glm::vec2 notches) {
    PointerEventData data;
    data.position = position;
    data.delta = notches;
    GameObject* hit = UiRaycaster::Raycast(position);
    data.currentRaycast = hit;
    ExecuteHierarchy<IScrollHandler>(hit, [&](IScrollHandler& h) { h.OnScroll(data); });
}

void EventSystem::HandleEnterExit(PointerEventData& p, GameObject* newEnter) {
    GameObject* old = p.pointerEnter.get();
    if (old == newEnter) return;
    // Objects that hold both the old and the new target (a button whose label the pointer moves
    // onto) are neither left nor entered.
    GameObject* common = nullptr;
    for (GameObject* go = old; go && !common; go = Parent(go))
        if (IsAncestorOrSelf(go, newEnter)) common = go;
    for (GameObject* go = old; go && go != common; go = Parent(go))
        Execute<IPointerExitHandler>(go, [&](IPointerExitHandler& h) { h.OnPointerExit(p); });
    p.pointerEnter = newEnter;
    EnterDownTo(newEnter, common, p);
}

void EventSystem::DeselectIfSelectionChanged(GameObject* pressed) {
    Selectable* target = SelectableOf(pressed);
    if (!target || &target->gameObject() != selected_.get()) SetSelectedGameObject(nullptr);
}

void EventSystem::SetSelectedGameObject(GameObject* object) {
    GameObject* old = selected_.get();
    if (old == object) return;
    selected_ = object;
    if (old)
        for (Selectable* s : old->GetComponents<Selectable>()) s->OnDeselect();
    if (object && selected_.get() == object)
        for (Selectable* s : object->GetComponents<Selectable>()) s->OnSelect();
}

const PointerEventData* EventSystem::pointer(int pointerId) const {
    auto it = pointers_.find(pointerId);
    return it == pointers_.end() ? nullptr : &it->second;
}

bool EventSystem::IsPointerDown(int pointerId) const {
    const PointerEventData* p = pointer(pointerId);
    return p && p->pressed;
}

bool EventSystem::IsPointerOverGameObject(int pointerId) const {
    for (const auto& [id, p] : pointers_)
        if ((pointerId < 0 || id == pointerId) && p.currentRaycast) return true;
    return false;
}

}  // namespace engine
