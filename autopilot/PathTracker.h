#pragma once

#include "autopilot/PathPlanner.h"
#include "autopilot/Pose2D.h"
#include "autopilot/VehicleShape.h"

#include <vector>

// Follows a planned path piece by piece (a piece is a stretch driven in one direction) on the rear
// axle: it steers with the plan's own curvature plus a correction of the offset and heading error,
// and asks for a speed that lets the vehicle stop at the piece's end and, where the hull has little
// room, lets the wheels turn in time. Pure geometry: the controller turns its answers into pedal and
// steering presses.
class PathTracker {
public:
    struct Command {
        float steer = 0.0f;        ///< degrees, front-wheel angle wanted (positive right)
        bool reverse = false;      ///< the current piece is driven backwards
        float targetSpeed = 0.0f;  ///< m/s
        float remaining = 0.0f;    ///< m to the end of the current piece
        float crossTrack = 0.0f;   ///< m between the rear axle and the path
        float headingError = 0.0f; ///< degrees between the vehicle and the path
        bool lastPiece = false;
    };

    float cruiseSpeed = 2.5f;   ///< m/s on a forward piece
    float reverseSpeed = 1.5f;  ///< m/s backing up
    float creepSpeed = 0.7f;    ///< m/s in the last metre of a piece
    float braking = 1.2f;       ///< m/s² the speed plan slows with toward a piece's end
    float steerFollow = 4.0f;   ///< 1/s, how fast the wheels ease toward a new angle
    float settleLength = 1.2f;  ///< m of travel in which an offset from the path is taken back
    float steerWindow = 3.0f;   ///< m ahead in which coming changes of steer slow the vehicle
    float tightRoom = 0.3f;     ///< m of room around the hull below which the steering sets the pace

    PathTracker() = default;
    PathTracker(std::vector<PathPoint> path, const VehicleShape& shape);

    Command Update(const Pose2D& pose, float speed);
    /// Moves on to the next piece (after stopping at a change of direction); false after the last.
    bool NextPiece();
    /// m of room around the hull at each path point (from the planner's lot). Without it every
    /// stretch counts as tight.
    void SetRoom(std::vector<float> room) { room_ = std::move(room); }
    bool empty() const { return path_.size() < 2; }
    int piece() const { return piece_; }
    int pieceCount() const { return static_cast<int>(starts_.size()); }
    const std::vector<PathPoint>& path() const { return path_; }
    /// m of the whole path.
    float Length() const { return along_.empty() ? 0.0f : along_.back(); }

private:
    int PieceEnd() const;
    /// m/s at most at point i, so the wheels can turn to the angles the plan needs next.
    float SteerLimitedSpeed(int i) const;
    glm::vec2 Axle(int i) const { return shape_.RearAxlePoint(path_[static_cast<std::size_t>(i)].pose); }

    std::vector<PathPoint> path_;
    VehicleShape shape_;
    std::vector<float> along_;  ///< m of rear-axle travel from the start to each point
    std::vector<int> starts_;   ///< first point of each piece
    std::vector<float> room_;   ///< m around the hull at each point, when known
    int piece_ = 0;
    int cursor_ = 0;            ///< nearest point found last time; only moves on
};
