#pragma once

#include "engine/physics2d/Shape2D.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <glm/mat3x3.hpp>
#include <glm/vec2.hpp>

#include <cstdint>
#include <vector>

namespace engine {

/// A 2D collider on an interface widget: its outline follows the widget's RectTransform (position,
/// rotation and scale through every parent) in screen pixels. Overlaps are found once a frame by
/// Physics2DSystem; a pair reports only when at least one side `isTrigger` (the interface has no
/// 2D bodies to push apart) and the two sit on different objects.
///
/// Disabling the collider or deactivating its object ends its overlaps (exit is sent at the next
/// pass); enabling it again starts them afresh, so a collider switched off and on within one frame
/// enters again even if it never moved — the wheel relies on that to read the prize under the
/// pointer.
class Collider2D : public Behaviour {
public:
    bool isTrigger = false;
    glm::vec2 offset{0.0f, 0.0f};  ///< local units, from the widget's pivot

    /// The outline now, in screen pixels.
    virtual Shape2D WorldShape() const = 0;

    /// How many times this collider has been switched on: a pair is the same contact only while
    /// both sides keep the count they had when it began.
    uint32_t enableCount() const { return enableCount_; }

    /// The colliders that are on now (enabled, on an active object), in the order they came on,
    /// into `out` (cleared first; its capacity is kept, so a pass a frame allocates nothing).
    static void CollectActive(std::vector<Collider2D*>& out);

    void OnEnable() override;
    void OnDisable() override;

protected:
    /// The widget's local-units-to-screen map (identity without a RectTransform).
    glm::mat3 LocalToScreen() const;

private:
    // Refs, because a runtime reset destroys objects without their OnDisable.
    static std::vector<Ref<Collider2D>>& Active();

    uint32_t enableCount_ = 0;
};

}  // namespace engine
