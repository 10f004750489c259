#pragma once

#include "engine/core/Component.h"
#include "engine/core/Rect.h"

#include <glm/mat3x3.hpp>
#include <glm/vec2.hpp>

#include <array>
#include <optional>
#include <string>

namespace engine {

/// Where a widget sits inside its parent's rectangle. Every widget has one; the Transform of the
/// same object still gives the rotation about the screen's depth axis (its local z angle) and the
/// scale (its local x and y), both about the pivot — a steering wheel turns its picture by setting
/// its local euler angles, a flip sets a negative scale. The Transform's position is not used.
///
/// Layout, in the parent's units (a root canvas: reference pixels):
/// - the anchors are fractions of the parent's rectangle: equal anchors pin a point, different
///   ones stretch with the parent;
/// - size = (anchorMax − anchorMin) × parent size + sizeDelta;
/// - the pivot (fractions of the own rectangle) sits `anchoredPosition` away from the point that is
///   `pivot` of the way between the anchor points;
/// - offsetMin / offsetMax are the corners' distances from the anchor corners, another view of the
///   same numbers.
/// A parent without a RectTransform counts as the screen in pixels. A root Canvas takes the
/// screen's rectangle divided by its scale factor and ignores its own anchors.
class RectTransform final : public Component {
public:
    glm::vec2 anchorMin{0.5f, 0.5f};
    glm::vec2 anchorMax{0.5f, 0.5f};
    glm::vec2 pivot{0.5f, 0.5f};
    glm::vec2 anchoredPosition{0.0f, 0.0f};
    glm::vec2 sizeDelta{100.0f, 100.0f};

    /// A rectangle in a local space, and the map from that space to its parent's (or the screen's).
    struct Frame {
        Rect rect;     ///< with the pivot at the origin
        glm::mat3 toParentOrScreen{1.0f};
    };

    glm::vec2 offsetMin() const { return anchoredPosition - sizeDelta * pivot; }
    glm::vec2 offsetMax() const { return anchoredPosition + sizeDelta * (glm::vec2(1.0f) - pivot); }
    /// Moves the lower-left corner, keeping the upper-right one.
    void SetOffsetMin(glm::vec2 value);
    /// Moves the upper-right corner, keeping the lower-left one.
    void SetOffsetMax(glm::vec2 value);
    /// Fills the parent: anchors 0 … 1, no offsets.
    void Stretch();
    /// A fixed-size box pinned at `anchor` of the parent (pivot there too), `position` away from it.
    void Pin(glm::vec2 anchor, glm::vec2 size, glm::vec2 position = {0.0f, 0.0f});

    /// Placement in a parent whose rectangle (in its own local space) is `parentRect`: the own
    /// rectangle and the map from own to parent space.
    Frame PlaceIn(const Rect& parentRect) const;

    /// The own rectangle and the map from own space to screen pixels, through the parent chain.
    Frame Resolve() const;
    Rect rect() const { return Resolve().rect; }
    glm::mat3 localToScreen() const { return Resolve().toParentOrScreen; }
    /// Corners in screen pixels: bottom-left, top-left, top-right, bottom-right of the own rectangle.
    std::array<glm::vec2, 4> GetWorldCorners() const;
    Rect screenBounds() const;
    glm::vec2 screenCenter() const;
    /// A screen point in own local units (pivot at the origin); nothing when the widget is scaled
    /// to nothing.
    std::optional<glm::vec2> ScreenToLocal(glm::vec2 screenPoint) const;
    bool ContainsScreenPoint(glm::vec2 screenPoint) const;

    /// The parent object's RectTransform, or null.
    RectTransform* parentRect() const;

    /// The object's RectTransform, added when it has none.
    static RectTransform& Of(GameObject& object);
    /// A new child object with a RectTransform (centred, 100 × 100 until set).
    RectTransform& CreateChild(std::string childName);
};

}  // namespace engine
