#pragma once

#include "autopilot/OrientedBox2D.h"
#include "autopilot/Pose2D.h"
#include "autopilot/VehicleShape.h"

#include <optional>

class ParkOnay;

// Where a vehicle counts as parked: every corner sensor inside the spot's volume, a little away
// from its edges so a wobble on braking does not take one out again. Either heading will do: the
// spot only asks for the four sensors.
struct ParkingGoal {
    OrientedBox2D spot;
    float margin = 0.2f;         ///< m the sensors keep from the spot's edges
    float headingSlack = 8.0f;   ///< degrees the vehicle may stand skew to the spot

    bool Reached(const VehicleShape& shape, const Pose2D& pose) const;
    /// The two aligned stop poses of the root: nose along the spot, and nose against it.
    Pose2D AlignedPose(const VehicleShape& shape, bool reversed) const;

    /// The spot's trigger volume, from above.
    static std::optional<ParkingGoal> FromSpot(const ParkOnay& spot);
};
