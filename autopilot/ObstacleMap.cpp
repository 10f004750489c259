/*
 * Gathers the scene's colliders as ground rectangles and answers whether a footprint or a point is
 * blocked. FromScene sorts colliders into ramp rails, lot area and obstacles, and passes rails and
 * obstacles to Add, which lists each rectangle in every bucket its surrounding circle may touch.
 * Both queries test the lot edge first, then go through AnyNear, which visits only the buckets
 * around the query. Buckets hold indices into the box list, so boxes are only ever appended.
 */
#include "autopilot/ObstacleMap.h"

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerMask.h"

#include <cmath>

void ObstacleMap::Add(const OrientedBox2D& box) {
    const int index = static_cast<int>(boxes_.size());
    boxes_.push_back(box);
    // The circle's square stands in for the turned rectangle, which may list it in a bucket too
    // many but never misses one. With x = 3 and a radius of 1.5 it spans 1.5 to 4.5, so columns 0
    // to 2.
    const float r = box.Radius();
    const int x0 = static_cast<int>(std::floor((box.pose.x - r) / kBucket));
    const int x1 = static_cast<int>(std::floor((box.pose.x + r) / kBucket));
    const int z0 = static_cast<int>(std::floor((box.pose.z - r) / kBucket));
    const int z1 = static_cast<int>(std::floor((box.pose.z + r) / kBucket));
    for (int ix = x0; ix <= x1; ++ix)
        for (int iz = z0; iz <= z1; ++iz) buckets_[KeyOf(ix, iz)].push_back(index);
}

void ObstacleMap::SetLotBounds(const glm::vec2& min, const glm::vec2& max) { lot_ = std::make_pair(min, max); }

// Stops at the first box the test accepts. A box listed in several buckets may be tested more than
// once, which does not change a yes-or-no answer.
template <class F>
bool ObstacleMap::AnyNear(const glm::vec2& center, float radius, F&& test) const {
    const int x0 = static_cast<int>(std::floor((center.x - radius) / kBucket));
    const int x1 = static_cast<int>(std::floor((center.x + radius) / kBucket));
    const int z0 = static_cast<int>(std::floor((center.y - radius) / kBucket));
    const int z1 = static_cast<int>(std::floor((center.y + radius) / kBucket));
    for (int ix = x0; ix <= x1; ++ix)
        for (int iz = z0; iz <= z1; ++iz) {
            auto it = buckets_.find(KeyOf(ix, iz));
            if (it == buckets_.end()) continue;
            for (int i : it->second)
                if (test(boxes_[static_cast<std::size_t>(i)])) return true;
        }
    return false;
}

bool ObstacleMap::Blocked(const OrientedBox2D& box) const {
    // The lot is an upright rectangle, so a footprint whose four corners are inside lies inside as
    // a whole.
    if (lot_) {
        for (const glm::vec2& c : box.Corners())
            if (c.x < lot_->first.x || c.y < lot_->first.y || c.x > lot_->second.x || c.y > lot_->second.y)
                return true;
    }
    return AnyNear(box.pose.position(), box.Radius(), [&](const OrientedBox2D& o) { return o.Overlaps(box); });
}

bool ObstacleMap::PointBlocked(const glm::vec2& p, float margin) const {
    if (lot_ && (p.x < lot_->first.x + margin || p.y < lot_->first.y + margin || p.x > lot_->second.x - margin ||
                 p.y > lot_->second.y - margin))
        return true;
    // The negative margin grows the obstacle instead of shrinking it: a half width of 0.5 m with a
    // margin of 0.9 m blocks points up to 1.4 m from its centre line.
    return AnyNear(p, margin, [&](const OrientedBox2D& o) { return o.Contains(p, -margin); });
}

namespace {

constexpr float kRailHalfWidth = 0.05f;  ///< m, half the thickness of a ramp's side rail

// Only the direct parent's name counts; deeper descendants of a ramp are not recognised.
bool IsRampPart(const engine::GameObject& object) {
    const engine::Transform* parent = object.transform().parent();
    return parent && parent->gameObject().name == "Ramp";
}

void AddRampRails(ObstacleMap& map, const engine::GameObject& object, const engine::Collider& collider) {
    const auto* box = dynamic_cast<const engine::BoxCollider*>(&collider);
    if (!box) return;
    const engine::Transform& t = object.transform();
    const glm::vec3 c = t.TransformPoint(box->center);
    // The absolute value keeps the half extents positive under a mirrored, negative scale.
    const glm::vec3 s = glm::abs(box->size * t.lossyScale()) * 0.5f;
    const glm::vec3 f = t.forward();
    const float along = glm::length(glm::vec2(f.x, f.z));
    // A part pointing straight up or down has no direction seen from above, and dividing by its
    // length below would fail.
    if (along < 1e-3f) return;
    const float yaw = std::atan2(f.x, f.z) / autopilot_detail::kDegToRad;
    const glm::vec2 right(f.z / along, -f.x / along);
    // A 4 m part pitched by 30 degrees covers 2 * 0.866 = 1.73 m to each side of its centre.
    const float half = s.z * along;  // the run of a tilted part seen from above
    for (float side : {-1.0f, 1.0f}) {
        // Each rail stands just outside the deck with its inner face on the edge: for a deck 3 m
        // wide it fills 1.5 to 1.6 m from the middle, leaving the full width free.
        const glm::vec2 at = glm::vec2(c.x, c.z) + right * side * (s.x + kRailHalfWidth);
        map.Add({{at.x, at.y, yaw}, {kRailHalfWidth, half}});
    }
}

}  // namespace

ObstacleMap ObstacleMap::FromScene(const engine::GameObject* vehicle, float minHeight) {
    ObstacleMap map;
    const int ground = engine::LayerMask::NameToLayer("Ground");
    const int player = engine::LayerMask::NameToLayer("Player");
    bool haveLot = false;
    glm::vec2 lotMin(0.0f), lotMax(0.0f);
    for (engine::Collider* collider : engine::Object::FindObjectsOfType<engine::Collider>()) {
        engine::GameObject& object = collider->gameObject();
        if (collider->isTrigger || !collider->isEnabled() || !object.activeInHierarchy()) continue;
        // The vehicle's own colliders would otherwise block the very pose it stands in.
        if (vehicle && (&object == vehicle || object.transform().IsChildOf(vehicle->transform()))) continue;
        const engine::Bounds bounds = collider->bounds();
        // Ramp parts share the ground layer, so they must be picked out before the lot test, or
        // they would count towards the lot's area.
        if (object.layer == ground && IsRampPart(object)) {
            // A ramp is driven over end to end; its long sides drop off (the deck's sides are
            // walls down to the ground), so they stand in the map as thin rails.
            AddRampRails(map, object, *collider);
            continue;
        }
        if (object.layer == ground) {
            // The lot: the top of the ground slab, as far as it reaches.
            const glm::vec2 lo(bounds.min().x, bounds.min().z), hi(bounds.max().x, bounds.max().z);
            // The first slab replaces the zero start values; merging with them would pull the
            // world origin into the lot.
            lotMin = haveLot ? glm::min(lotMin, lo) : lo;
            lotMax = haveLot ? glm::max(lotMax, hi) : hi;
            haveLot = true;
            continue;
        }
        // The height compared is the collider's top in world y, not its thickness.
        if (object.layer == player || bounds.max().y < minHeight) continue;
        // A box keeps its turn; any other shape is taken as its world box, which holds it.
        if (auto* box = dynamic_cast<engine::BoxCollider*>(collider)) {
            const engine::Transform& t = object.transform();
            const glm::vec3 c = t.TransformPoint(box->center);
            const glm::vec3 f = t.forward();
            // Up to 30 degrees of pitch (sine 0.5) the box keeps its yaw and full length; a
            // steeper one falls through to the world box, since its local z no longer describes
            // its length on the ground.
            if (std::fabs(f.y) < 0.5f) {
                const glm::vec3 s = glm::abs(box->size * t.lossyScale()) * 0.5f;
                const float yaw = std::atan2(f.x, f.z) / autopilot_detail::kDegToRad;
                map.Add({{c.x, c.z, yaw}, {s.x, s.z}});
                continue;
            }
        }
        map.Add({{bounds.center.x, bounds.center.z, 0.0f}, {bounds.extents.x, bounds.extents.z}});
    }
    if (haveLot) map.SetLotBounds(lotMin, lotMax);
    return map;
}
