/*
 * Turns a vehicle in a scene into the plain numbers planning needs, then does flat geometry on
 * them. FromVehicle measures hull, wheels and sensors in the root's own frame, dropping height,
 * and gives up at the first missing part with the reason in `error`. Advance and MinTurnRadius
 * treat the car as a bicycle whose rear axle is the pivot, so both depend on the wheelbase
 * measured there.
 */
#include "autopilot/VehicleShape.h"

#include "game/vehicle/WheelDrive.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/WheelCollider.h"

#include <cmath>

OrientedBox2D VehicleShape::Footprint(const Pose2D& pose) const {
    const glm::vec2 c = pose.ToWorld(bodyCenter);
    return {{c.x, c.y, pose.yaw}, bodyHalf};
}

Pose2D VehicleShape::Advance(const Pose2D& pose, float distance, float steer) const {
    const float curvature = std::tan(steer * autopilot_detail::kDegToRad) / wheelbase;  // 1/m, + right
    const float turn = curvature * distance;                                           // rad
    // The chord of an arc points along the heading halfway through the turn.
    const float mid = pose.yaw * autopilot_detail::kDegToRad + turn * 0.5f;
    // The chord of the arc: exact for a circle, the distance itself on a straight.
    const float chord = std::fabs(turn) < 1e-5f ? distance : 2.0f * std::sin(turn * 0.5f) / curvature;
    // A negative distance makes the chord negative too, so reversing needs no case of its own.
    const glm::vec2 rear = RearAxlePoint(pose) + glm::vec2(std::sin(mid), std::cos(mid)) * chord;
    Pose2D next;
    next.yaw = Pose2D::WrapDegrees(pose.yaw + turn / autopilot_detail::kDegToRad);
    // Needs the new yaw set above; rearAxle is negative, so the root lands ahead of the axle.
    const glm::vec2 root = rear - next.forward() * rearAxle;
    next.x = root.x;
    next.z = root.y;
    return next;
}

float VehicleShape::MinTurnRadius() const {
    // With the default 2.6 m and 35 degrees: 2.6 / 0.700, about 3.71 m.
    return wheelbase / std::tan(maxSteer * autopilot_detail::kDegToRad);
}

std::optional<VehicleShape> VehicleShape::FromVehicle(const WheelDrive& drive, std::string& error) {
    const engine::GameObject& root = drive.gameObject();
    VehicleShape shape;
    const engine::BoxCollider* hull = nullptr;
    // With several solid boxes the last one wins.
    for (const engine::BoxCollider* box : root.GetComponents<engine::BoxCollider>())
        if (!box->isTrigger) hull = box;
    if (!hull) {
        error = root.name + " has no solid box collider on its root to measure";
        return std::nullopt;
    }
    shape.bodyCenter = {hull->center.x, hull->center.z};
    shape.bodyHalf = {hull->size.x * 0.5f, hull->size.z * 0.5f};

    float front = -1e9f, rear = 1e9f;
    for (const engine::WheelCollider* wheel : root.GetComponentsInChildren<engine::WheelCollider>(true)) {
        // Outermost wheels count: z of 1.3 and -1.3 give rearAxle -1.3 and wheelbase 2.6.
        const float z = root.transform().InverseTransformPoint(wheel->transform().position()).z;
        if (z > 0.0f) front = std::max(front, z);
        if (z < 0.0f) rear = std::min(rear, z);
    }
    // An untouched start value means no wheel on that side.
    if (front < -1e8f || rear > 1e8f) {
        error = root.name + " needs wheels ahead of and behind its root to steer";
        return std::nullopt;
    }
    shape.rearAxle = rear;
    shape.wheelbase = front - rear;
    shape.maxSteer = drive.maxAngle;
    // Negated so that NaN is refused as well.
    if (!(shape.maxSteer > 1.0f)) {
        error = root.name + " does not steer (steering range " + std::to_string(drive.maxAngle) + " degrees)";
        return std::nullopt;
    }
    for (int i = 0; i < 4; ++i) {
        const engine::Transform* sensor = root.transform().Find("sensor" + std::to_string(i + 1));
        if (!sensor) {
            error = root.name + " has no corner sensor \"sensor" + std::to_string(i + 1) + "\"";
            return std::nullopt;
        }
        const glm::vec3 local = root.transform().InverseTransformPoint(sensor->position());
        shape.sensors[static_cast<std::size_t>(i)] = {local.x, local.z};
    }
    return shape;
}
