/*
 * Resolves a control by path, checks that a finger could reach it, and then operates it. Click,
 * Press, Drag, SetValue and Type all start with Reach, which fills a Target or stops at the first
 * obstacle with a message. Click, Press, Drag and Type then send pointer events under a fresh id,
 * while SetValue calls the control's own setter. Press records its finger in the file-wide map
 * `held`, and Release or ReleaseAll must follow to lift it.
 */
#include "engine/ui/UiDriver.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiPath.h"
#include "engine/ui/UiRaycaster.h"
#include "engine/ui/UiScreen.h"

#include <cmath>
#include <cstdio>
#include <map>
#include <utility>

namespace engine {

namespace {

constexpr float kDragStep = 5.0f;  ///< px per synthetic move: drags arrive as a finger's would

// What Press must remember so that the later PointerUp uses the same id and position.
struct Held {
    int pointerId;
    glm::vec2 position;
};

// The key is the path text as given, so Release needs the same spelling as Press even if another
// path leads to the same object. std::less<> lets find take a string_view without building a
// string.
std::map<std::string, Held, std::less<>> held;  // by path, while Press holds them
// Counts up across calls, giving 1000, 1001 and so on, so a new action does not share an id with a
// finger still held.
int nextPointerId = UiDriver::kFirstPointerId;

UiDriver::Outcome Fail(std::string message) { return {false, std::move(message)}; }

std::string Quote(std::string_view path) { return "'" + std::string(path) + "'"; }

// Rounds to whole pixels for messages only: (100.4, 20.6) reads "(100, 21)". snprintf cuts the
// text at the buffer's size.
std::string Point(glm::vec2 p) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "(%.0f, %.0f)", p.x, p.y);
    return buffer;
}

// Climbs from `go`, which counts as below itself; a null `go` gives false.
bool IsSelfOrBelow(const GameObject* ancestor, const GameObject* go) {
    for (const Transform* t = go ? &go->transform() : nullptr; t; t = t->parent())
        if (&t->gameObject() == ancestor) return true;
    return false;
}

// Called once IsInteractable has said no, to find a cause worth reporting. The control's own flags
// come first, then the groups from the nearest upwards, so the closest blocking group is named.
// The last line covers a refusal that none of these explain.
std::string NotInteractableReason(const Selectable& s) {
    if (!s.interactable) return "it is not interactable";
    if (!s.isActiveAndEnabled()) return "its control component is disabled";
    for (const Transform* t = &s.transform(); t; t = t->parent())
        for (const CanvasGroup* g : t->gameObject().GetComponents<CanvasGroup>())
            if (g->isEnabled() && !g->interactable) return "the CanvasGroup on '" + t->gameObject().name + "' is not interactable";
    return "it is not interactable";
}

// Filled step by step by Reach, so use it only after Reach has succeeded.
struct Target {
    GameObject* object = nullptr;
    EventSystem* events = nullptr;
    Canvas* canvas = nullptr;
    glm::vec2 centre{0.0f};
};

// Everything that would stop a finger from operating the control at its centre.
UiDriver::Outcome Reach(std::string_view path, Target& out) {
    out.events = EventSystem::current();
    if (!out.events) return Fail("cannot operate " + Quote(path) + ": there is no EventSystem");
    const UiPath::Lookup found = UiPath::Find(path);
    if (!found) return Fail("cannot operate " + Quote(path) + ": " + found.error);
    GameObject& go = *found.object;
    const RectTransform* rect = go.GetComponent<RectTransform>();
    // No break here: each canvas found higher up replaces the previous one, which leaves the
    // outermost. Drag takes its scale from it.
    for (const Transform* t = &go.transform(); t; t = t->parent())
        if (auto* c = t->gameObject().GetComponent<Canvas>()) out.canvas = c;
    if (!rect || !out.canvas) return Fail("cannot operate " + Quote(path) + ": it is not part of an interface canvas");
    if (!out.canvas->isActiveAndEnabled())
        return Fail("cannot operate " + Quote(path) + ": its canvas '" + out.canvas->gameObject().name + "' is switched off");
    // An object without a Selectable passes this check; whether it reacts is left to the
    // individual action.
    if (const Selectable* s = go.GetComponent<Selectable>(); s && !s->IsInteractable())
        return Fail("cannot operate " + Quote(path) + ": " + NotInteractableReason(*s));
    out.object = &go;
    out.centre = rect->screenCenter();
    if (!UiScreen::rect().Contains(out.centre))
        return Fail("cannot operate " + Quote(path) + ": its centre " + Point(out.centre) + " is off the screen");
    // The same question a real touch would ask. A hit on a descendant counts as the control, since
    // a button's label may lie on top of it.
    GameObject* hit = UiRaycaster::Raycast(out.centre);
    if (!hit)
        return Fail("cannot operate " + Quote(path) + ": nothing at its centre " + Point(out.centre) +
                    " takes touches (no raycast target there, or a group lets touches through)");
    if (!IsSelfOrBelow(&go, hit))
        return Fail("cannot operate " + Quote(path) + ": it is covered by '" + UiPath::Of(*hit) + "' at " + Point(out.centre));
    return {};
}

int FreshPointer() { return nextPointerId++; }

}  // namespace

UiDriver::Outcome UiDriver::Click(std::string_view path) {
    Target target;
    if (Outcome reach = Reach(path, target); !reach) return reach;
    const int id = FreshPointer();
    target.events->PointerDown(id, target.centre);
    // Read while the finger is down, to learn whether anything took the press. PointerUp follows
    // even if nothing did, so no finger is left behind.
    const PointerEventData* p = target.events->pointer(id);
    const bool reacts = p && p->pointerPress;
    target.events->PointerUp(id, target.centre);
    if (!reacts) return Fail("cannot click " + Quote(path) + ": it does not react to a tap");
    return {};
}

UiDriver::Outcome UiDriver::Press(std::string_view path) {
    Target target;
    if (Outcome reach = Reach(path, target); !reach) return reach;
    if (auto it = held.find(path); it != held.end()) {
        if (target.events->IsPointerDown(it->second.pointerId)) return Fail(Quote(path) + " is already pressed");
        held.erase(it);  // left over from an event system that is gone
    }
    // Unlike Click, this does not ask whether the control reacted; success means that the finger
    // went down.
    const int id = FreshPointer();
    target.events->PointerDown(id, target.centre);
    held.emplace(std::string(path), Held{id, target.centre});
    return {};
}

UiDriver::Outcome UiDriver::Release(std::string_view path) {
    EventSystem* events = EventSystem::current();
    auto it = held.find(path);
    // Reach is not used here, so a control that has since been covered or hidden can still be
    // released. An entry whose pointer is no longer down is removed before failing.
    if (it == held.end() || !events || !events->IsPointerDown(it->second.pointerId)) {
        if (it != held.end()) held.erase(it);
        return Fail("cannot release " + Quote(path) + ": it is not pressed (press it first)");
    }
    // The finger lifts where it went down, even if the control has moved or gone away since.
    const Held finger = it->second;
    // The entry is copied first because erase invalidates the iterator, and it is gone before
    // PointerUp, so code that runs during the lift finds the path free to press again.
    held.erase(it);
    events->PointerUp(finger.pointerId, finger.position);
    return {};
}

void UiDriver::ReleaseAll() {
    EventSystem* events = EventSystem::current();
    // Empties the map even when there is no event system, and loops over a local copy that later
    // presses cannot disturb.
    const auto fingers = std::exchange(held, {});
    if (!events) return;
    for (const auto& [path, finger] : fingers) events->PointerUp(finger.pointerId, finger.position);
}

UiDriver::Outcome UiDriver::Drag(std::string_view path, glm::vec2 delta) {
    Target target;
    if (Outcome reach = Reach(path, target); !reach) return reach;
    // Canvas units become screen pixels: a delta of (30, 0) at scale factor 2 moves 60 px, in 12
    // steps of 5.
    const glm::vec2 move = delta * target.canvas->scaleFactor();
    const int id = FreshPointer();
    target.events->PointerDown(id, target.centre);
    const PointerEventData* p = target.events->pointer(id);
    const bool reacts = p && (p->pointerDrag || p->pointerPress);
    // Rounds up so that no step exceeds kDragStep: 12 px gives 3 steps of 4. The minimum of 1
    // keeps a zero delta from dividing by zero and still sends one move.
    const int steps = std::max(1, static_cast<int>(std::ceil(glm::length(move) / kDragStep)));
    for (int i = 1; i <= steps; ++i)
        target.events->PointerMove(id, target.centre + move * (static_cast<float>(i) / static_cast<float>(steps)));
    target.events->PointerUp(id, target.centre + move);
    if (!reacts) return Fail("cannot drag " + Quote(path) + ": it does not react to a finger");
    return {};
}

UiDriver::Outcome UiDriver::SetValue(std::string_view path, float value) {
    Target target;
    if (Outcome reach = Reach(path, target); !reach) return reach;
    GameObject& go = *target.object;
    if (Slider* slider = go.GetComponent<Slider>()) {
        // The slider's ends are sorted first, so a reversed range is accepted too.
        const float lo = std::min(slider->minValue(), slider->maxValue());
        const float hi = std::max(slider->minValue(), slider->maxValue());
        // Written as a negated range test so that NaN, which fails both comparisons, is refused.
        if (!(value >= lo && value <= hi))
            return Fail("cannot set " + Quote(path) + " to " + std::to_string(value) + ": the slider runs from " +
                        std::to_string(lo) + " to " + std::to_string(hi));
        slider->SetValue(value);
        return {};
    }
    if (Dropdown* dropdown = go.GetComponent<Dropdown>()) {
        const int count = static_cast<int>(dropdown->options.size());
        // Only whole indices pass: with 3 options, 2 is accepted while 1.5 and 3 are refused. An
        // empty dropdown refuses every value.
        if (value != std::floor(value) || value < 0.0f || value >= static_cast<float>(count))
            return Fail("cannot set " + Quote(path) + " to " + std::to_string(value) + ": the dropdown has options 0 to " +
                        std::to_string(count - 1));
        dropdown->SetValue(static_cast<int>(value));
        return {};
    }
    if (Toggle* toggle = go.GetComponent<Toggle>()) {
        if (value != 0.0f && value != 1.0f)
            return Fail("cannot set " + Quote(path) + " to " + std::to_string(value) + ": a toggle takes 0 or 1");
        toggle->SetIsOn(value == 1.0f);
        return {};
    }
    return Fail("cannot set " + Quote(path) + ": it is not a slider, dropdown or toggle");
}

UiDriver::Outcome UiDriver::Type(std::string_view path, std::string_view text) {
    Target target;
    if (Outcome reach = Reach(path, target); !reach) return reach;
    InputField* field = target.object->GetComponent<InputField>();
    if (!field) return Fail("cannot type into " + Quote(path) + ": it is not an input field");
    const int id = FreshPointer();
    target.events->PointerDown(id, target.centre);
    target.events->PointerUp(id, target.centre);
    // Checked before the text is touched, so a failed tap leaves the field's content as it was.
    if (!field->isFocused()) return Fail("cannot type into " + Quote(path) + ": the tap did not give it focus");
    field->SetText(std::string(text));
    field->DeactivateInputField();
    return {};
}

}  // namespace engine
