#pragma once

#include "autopilot/PathPlanner.h"
#include "autopilot/Pose2D.h"
#include "autopilot/VehicleShape.h"

#include <vector>

// Follows a planned path piece by piece (a piece is a stretch driven in one direction) with pure
// pursuit on the rear axle: it steers onto the arc through a point a little ahead on the path, and
// asks for a speed that lets the vehicle stop at the piece's end. Pure geometry: the controller
// turns its answers into pedal and steering presses.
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
    float lookahead = 1.6f;     ///< m, pursuit distance at standstill
    float lookaheadPerSpeed = 0.4f;  ///< s, pursuit distance added per m/s

    PathTracker() = default;
    PathTracker(std::vector<PathPoint> path, const VehicleShape& shape);

    Command Update(const Pose2D& pose, float speed);
    /// Moves on to the next piece (after stopping at a change of direction); false after the last.
    bool NextPiece();
    bool empty() const { return path_.size() < 2; }
    int piece() const { return piece_; }
    int pieceCount() const { return static_cast<int>(starts_.size()); }
    const std::vector<PathPoint>& path() const { return path_; }
    /// m of the whole path.
    float Length() const { return along_.empty() ? 0.0f : along_.back(); }

private:
    int PieceEnd() const;
    glm::vec2 Axle(int i) const { return shape_.RearAxlePoint(path_[static_cast<std::size_t>(i)].pose); }

    std::vector<PathPoint> path_;
    VehicleShape shape_;
    std::vector<float> along_;  ///< m of rear-axle travel from the start to each point
    std::vector<int> starts_;   ///< first point of each piece
    int piece_ = 0;
    int cursor_ = 0;            ///< nearest point found last time; only moves on
};
