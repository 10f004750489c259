#pragma once

#include "autopilot/OrientedBox2D.h"

#include <glm/glm.hpp>

#include <optional>
#include <unordered_map>
#include <vector>

namespace engine {
class GameObject;
}

// The solid things a vehicle must not touch, flattened to rectangles on the ground, and the edge
// of the lot. Rectangles are bucketed on a coarse grid so a footprint test looks at its
// neighbourhood only, not at every cone of a course.
class ObstacleMap {
public:
    /// m, edge of a bucket; about half a car, so a footprint touches a handful.
    static constexpr float kBucket = 2.0f;

    void Add(const OrientedBox2D& box);
    /// The drivable area; outside it counts as blocked. Without one the lot is endless.
    void SetLotBounds(const glm::vec2& min, const glm::vec2& max);
    const std::optional<std::pair<glm::vec2, glm::vec2>>& lotBounds() const { return lot_; }

    /// True when `box` overlaps an obstacle or leaves the lot.
    bool Blocked(const OrientedBox2D& box) const;
    /// True when the point is inside an obstacle grown by `margin` m, or off the lot.
    bool PointBlocked(const glm::vec2& point, float margin) const;
    const std::vector<OrientedBox2D>& boxes() const { return boxes_; }

    /// The obstacles of the running scene as the physics world has them: every enabled solid
    /// collider of an active object, except those on the "Ground" and "Player" layers and those
    /// of `vehicle`'s own hierarchy. A collider lower than `minHeight` m (kerb paint, a ramp lip)
    /// is no obstacle. The lot is the box of the "Ground" layer's colliders.
    static ObstacleMap FromScene(const engine::GameObject* vehicle, float minHeight = 0.15f);

private:
    using Key = long long;
    static Key KeyOf(int ix, int iz) { return (static_cast<Key>(ix) << 32) ^ static_cast<unsigned int>(iz); }
    template <class F>
    bool AnyNear(const glm::vec2& center, float radius, F&& test) const;

    std::vector<OrientedBox2D> boxes_;
    std::unordered_map<Key, std::vector<int>> buckets_;
    std::optional<std::pair<glm::vec2, glm::vec2>> lot_;
};
