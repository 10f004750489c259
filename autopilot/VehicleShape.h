#pragma once

#include "autopilot/OrientedBox2D.h"
#include "autopilot/Pose2D.h"

#include <glm/glm.hpp>

#include <array>
#include <optional>
#include <string>

class WheelDrive;

// What the planner knows of a vehicle: its footprint from above, where its rear axle and corner
// sensors sit, and how tightly it turns. All offsets are in the vehicle's own frame from the
// origin of its root (across, along), m.
struct VehicleShape {
    glm::vec2 bodyCenter{0.0f};        ///< m, centre of the hull box
    glm::vec2 bodyHalf{0.9f, 2.1f};    ///< m, half width and half length of the hull box
    float rearAxle = -1.3f;            ///< m along, where the rear wheels touch (the turning pivot)
    float wheelbase = 2.6f;            ///< m between the axles
    float maxSteer = 35.0f;            ///< degrees, largest front-wheel angle
    std::array<glm::vec2, 4> sensors{};  ///< the corner sensors that must all be inside a spot
    bool forwardOnly = false;          ///< towing: reversing would jack-knife the trailer

    /// The hull's rectangle on the ground with the root at `pose`.
    OrientedBox2D Footprint(const Pose2D& pose) const;
    /// Where the vehicle's root ends up after its rear axle travels `distance` m (negative:
    /// backwards) on the arc of a fixed steer angle (degrees, positive right).
    Pose2D Advance(const Pose2D& pose, float distance, float steer) const;
    /// m, the radius the rear axle follows at full lock.
    float MinTurnRadius() const;
    /// Rear-axle point of a root pose, in world (x, z).
    glm::vec2 RearAxlePoint(const Pose2D& pose) const { return pose.ToWorld({0.0f, rearAxle}); }

    /// Read from a vehicle in a scene: the root's solid box collider, its wheel colliders (front
    /// ones ahead of the root), "sensor1".."sensor4", and the drive model's steering range. Empty,
    /// with `error` set, when a part is missing.
    static std::optional<VehicleShape> FromVehicle(const WheelDrive& drive, std::string& error);
};
