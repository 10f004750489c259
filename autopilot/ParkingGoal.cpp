/*
 * Turns a spot's trigger box into a ground rectangle and judges vehicle poses against it. Reached
 * is the test for being parked, while AlignedPose works the other way and derives the root pose
 * that centres the sensors in the spot.
 */
#include "autopilot/ParkingGoal.h"

#include "game/level/ParkOnay.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"

#include <cmath>

bool ParkingGoal::Reached(const VehicleShape& shape, const Pose2D& pose) const {
    const float skew = std::fabs(Pose2D::WrapDegrees(pose.yaw - spot.pose.yaw));
    // Folds the skew so that nose-in and tail-in count alike: 175 degrees off becomes 5, which
    // passes the default slack of 8.
    if (std::min(skew, 180.0f - skew) > headingSlack) return false;
    for (const glm::vec2& sensor : shape.sensors)
        if (!spot.Contains(pose.ToWorld(sensor), margin)) return false;
    return true;
}

Pose2D ParkingGoal::AlignedPose(const VehicleShape& shape, bool reversed) const {
    Pose2D pose{0.0f, 0.0f, Pose2D::WrapDegrees(spot.pose.yaw + (reversed ? 180.0f : 0.0f))};
    // Sensors centred in the spot: the root sits off the sensors' middle by their mean offset.
    glm::vec2 mean(0.0f);
    // The weight of a quarter makes this a mean only for exactly four sensors.
    for (const glm::vec2& s : shape.sensors) mean += s * 0.25f;
    // If the sensors' middle lies 0.3 m ahead of the root, the root goes 0.3 m behind the spot's
    // centre along the new heading.
    const glm::vec2 root = spot.pose.position() - pose.right() * mean.x - pose.forward() * mean.y;
    pose.x = root.x;
    pose.z = root.y;
    return pose;
}

std::optional<ParkingGoal> ParkingGoal::FromSpot(const ParkOnay& spot) {
    const engine::GameObject& object = spot.gameObject();
    for (const engine::BoxCollider* box : object.GetComponents<engine::BoxCollider>()) {
        // Solid boxes are passed over and the first trigger box wins; a spot without one yields no
        // goal.
        if (!box->isTrigger) continue;
        const engine::Transform& t = object.transform();
        const glm::vec3 c = t.TransformPoint(box->center);
        const glm::vec3 f = t.forward();
        const glm::vec3 s = glm::abs(box->size * t.lossyScale()) * 0.5f;
        ParkingGoal goal;
        goal.spot = {{c.x, c.z, std::atan2(f.x, f.z) / autopilot_detail::kDegToRad}, {s.x, s.z}};
        return goal;
    }
    return std::nullopt;
}
