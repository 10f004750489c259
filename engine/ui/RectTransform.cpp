/*
 * Computes where a widget lands on screen from its anchors, pivot and offsets. PlaceIn does the
 * layout for one level, and Resolve repeats it up the parent chain, multiplying the maps, until a
 * root canvas or a missing parent rectangle ends the climb. Corners, bounds and hit tests all
 * start from Resolve, which caches nothing, so they reflect the current fields and cost one walk
 * up the chain per call.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Affine2D.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiScreen.h"

#include <glm/gtc/quaternion.hpp>

#include <cmath>

namespace engine {

namespace {

// The Transform's turn about the screen's depth axis, whatever the euler order gave it.
float DepthAxisDegrees(const Transform& t) {
    // Turns the x axis and reads its angle on the screen plane, so no euler angle has to be picked
    // out.
    const glm::vec3 x = t.localRotation() * glm::vec3(1.0f, 0.0f, 0.0f);
    return glm::degrees(std::atan2(x.y, x.x));
}

}  // namespace

void RectTransform::SetOffsetMin(glm::vec2 value) {
    // Take the difference first, because offsetMin() depends on both fields changed below. With
    // size 100, pivot 0.5 and position 0, moving the corner from -50 to -30 gives size 80 and
    // position 10, and the far corner stays at 50.
    const glm::vec2 delta = value - offsetMin();
    sizeDelta -= delta;
    anchoredPosition += delta * (glm::vec2(1.0f) - pivot);
}

void RectTransform::SetOffsetMax(glm::vec2 value) {
    const glm::vec2 delta = value - offsetMax();
    sizeDelta += delta;
    anchoredPosition += delta * pivot;
}

void RectTransform::Stretch() {
    anchorMin = glm::vec2(0.0f);
    anchorMax = glm::vec2(1.0f);
    anchoredPosition = glm::vec2(0.0f);
    sizeDelta = glm::vec2(0.0f);
}

void RectTransform::Pin(glm::vec2 anchor, glm::vec2 size, glm::vec2 position) {
    anchorMin = anchorMax = pivot = anchor;
    sizeDelta = size;
    anchoredPosition = position;
}

RectTransform::Frame RectTransform::PlaceIn(const Rect& parentRect) const {
    // Parent 200 wide from 0, anchors 0.25 and 0.75, sizeDelta -20, pivot 0.5: the width is 100 -
    // 20 = 80, the pivot sits at 100, and the local rectangle runs from -40 to 40.
    const glm::vec2 size = (anchorMax - anchorMin) * parentRect.size() + sizeDelta;
    const glm::vec2 anchorPoint = parentRect.min() + glm::mix(anchorMin, anchorMax, pivot) * parentRect.size();
    const glm::vec2 pivotAt = anchorPoint + anchoredPosition;
    const Transform& t = transform();
    const glm::vec2 scale(t.localScale().x, t.localScale().y);
    // The maps apply right to left: scale, then turn, then move. The rectangle has its pivot at
    // the origin, so scale and turn act about the pivot.
    return {{-pivot * size, size},
            Affine2D::Translate(pivotAt) * Affine2D::Rotate(DepthAxisDegrees(t)) * Affine2D::Scale(scale)};
}

RectTransform::Frame RectTransform::Resolve() const {
    if (const Canvas* canvas = GetComponent<Canvas>(); canvas && canvas->isRootCanvas())
        return canvas->ScreenFrame();
    // Used as it stands when there is no parent rectangle: screen pixels with an identity map.
    Frame parent{UiScreen::rect(), glm::mat3(1.0f)};
    if (const RectTransform* p = parentRect()) parent = p->Resolve();
    Frame own = PlaceIn(parent.rect);
    // The parent's map goes on the left, because a point passes through the own map first.
    own.toParentOrScreen = parent.toParentOrScreen * own.toParentOrScreen;
    return own;
}

std::array<glm::vec2, 4> RectTransform::GetWorldCorners() const {
    const Frame f = Resolve();
    const Rect& r = f.rect;
    return {Affine2D::Apply(f.toParentOrScreen, r.min()),
            Affine2D::Apply(f.toParentOrScreen, {r.x, r.max().y}),
            Affine2D::Apply(f.toParentOrScreen, r.max()),
            Affine2D::Apply(f.toParentOrScreen, {r.max().x, r.y})};
}

Rect RectTransform::screenBounds() const {
    const auto corners = GetWorldCorners();
    // Starting from a real corner and comparing all of them handles turned and mirrored widgets,
    // whose first corner need not be the lowest.
    glm::vec2 lo = corners[0], hi = corners[0];
    for (const glm::vec2& c : corners) {
        lo = glm::min(lo, c);
        hi = glm::max(hi, c);
    }
    return Rect::MinMax(lo, hi);
}

glm::vec2 RectTransform::screenCenter() const {
    const Frame f = Resolve();
    return Affine2D::Apply(f.toParentOrScreen, f.rect.center());
}

std::optional<glm::vec2> RectTransform::ScreenToLocal(glm::vec2 screenPoint) const {
    const glm::mat3 m = localToScreen();
    // A scale of zero on either axis leaves no inverse to compute.
    if (std::abs(Affine2D::Determinant(m)) < 1e-12f) return std::nullopt;
    return Affine2D::Apply(glm::inverse(m), screenPoint);
}

bool RectTransform::ContainsScreenPoint(glm::vec2 screenPoint) const {
    const std::optional<glm::vec2> local = ScreenToLocal(screenPoint);
    // Testing in local space follows the widget's turned shape, not its larger screen bounds.
    return local && rect().Contains(*local);
}

RectTransform* RectTransform::parentRect() const {
    const Transform* parent = transform().parent();
    // Looks one level up and no further, so a plain object in between cuts the widget off from
    // rectangles above it.
    return parent ? parent->gameObject().GetComponent<RectTransform>() : nullptr;
}

RectTransform& RectTransform::Of(GameObject& object) {
    if (auto* rt = object.GetComponent<RectTransform>()) return *rt;
    return *object.AddComponent<RectTransform>();
}

RectTransform& RectTransform::CreateChild(std::string childName) {
    return Of(*gameObject().AddChild(std::move(childName)));
}

}  // namespace engine
