#include "autopilot/PathTracker.h"

#include <algorithm>
#include <cmath>

PathTracker::PathTracker(std::vector<PathPoint> path, const VehicleShape& shape)
    : path_(std::move(path)), shape_(shape) {
    along_.assign(path_.size(), 0.0f);
    for (std::size_t i = 1; i < path_.size(); ++i)
        along_[i] = along_[i - 1] + glm::length(Axle(static_cast<int>(i)) - Axle(static_cast<int>(i) - 1));
    // Point i is reached by the move into it; a piece starts where that move changes direction.
    starts_.push_back(0);
    for (std::size_t i = 1; i + 1 < path_.size(); ++i)
        if (path_[i + 1].reverse != path_[i].reverse) starts_.push_back(static_cast<int>(i));
}

float PathTracker::SteerLimitedSpeed(int i) const {
    // The wheels ease toward their target, so a change of a share `turn` of full lock takes about
    // (with the lag that leaves) about 4 × turn / steerFollow s; the stretch to where it is needed must take at least as long.
    // Where there is room to spare a late turn costs nothing, and the car keeps its pace.
    const int end = PieceEnd();
    const float from = path_[static_cast<std::size_t>(i)].steer;
    float limit = 1e9f;
    bool tight = room_.size() != path_.size();
    for (int j = i + 1; j <= end; ++j) {
        const float ahead = along_[static_cast<std::size_t>(j)] - along_[static_cast<std::size_t>(i)];
        if (ahead > steerWindow) break;
        if (!tight && room_[static_cast<std::size_t>(j)] < tightRoom) tight = true;
        if (!tight) continue;
        const float turn = std::fabs(path_[static_cast<std::size_t>(j)].steer - from) / std::max(1.0f, shape_.maxSteer);
        if (turn > 0.05f) limit = std::min(limit, steerFollow * ahead / (6.0f * turn));
    }
    return limit;
}

int PathTracker::PieceEnd() const {
    const std::size_t next = static_cast<std::size_t>(piece_) + 1;
    return next < starts_.size() ? starts_[next] : static_cast<int>(path_.size()) - 1;
}

bool PathTracker::NextPiece() {
    if (piece_ + 1 >= pieceCount()) return false;
    ++piece_;
    cursor_ = starts_[static_cast<std::size_t>(piece_)];
    return true;
}

PathTracker::Command PathTracker::Update(const Pose2D& pose, float speed) {
    Command c;
    if (empty()) return c;
    const int begin = starts_[static_cast<std::size_t>(piece_)];
    const int end = PieceEnd();
    c.reverse = path_[static_cast<std::size_t>(std::min(begin + 1, end))].reverse;
    c.lastPiece = piece_ + 1 >= pieceCount();

    const glm::vec2 axle = shape_.RearAxlePoint(pose);
    cursor_ = std::clamp(cursor_, begin, end);
    // Nearest point ahead of the last one: a path that crosses itself cannot pull the cursor back.
    int nearest = cursor_;
    float bestDistance = glm::length(Axle(cursor_) - axle);
    for (int i = cursor_ + 1; i <= end && along_[static_cast<std::size_t>(i)] - along_[static_cast<std::size_t>(cursor_)] < 4.0f; ++i) {
        const float d = glm::length(Axle(i) - axle);
        if (d < bestDistance) {
            bestDistance = d;
            nearest = i;
        }
    }
    cursor_ = nearest;
    const PathPoint& at = path_[static_cast<std::size_t>(nearest)];
    c.crossTrack = bestDistance;
    c.headingError = std::fabs(Pose2D::WrapDegrees(pose.yaw - at.pose.yaw));

    // Distance left, measured past the nearest point by how far the axle is beyond it.
    const glm::vec2 endAxle = Axle(end);
    const glm::vec2 travel = (c.reverse ? -1.0f : 1.0f) * path_[static_cast<std::size_t>(end)].pose.forward();
    c.remaining = along_[static_cast<std::size_t>(end)] - along_[static_cast<std::size_t>(nearest)];
    if (nearest == end || c.remaining < 0.5f) c.remaining = glm::dot(endAxle - axle, travel);

    // Steering: the plan's own curvature, taken a little ahead because the wheels need time to
    // get there, corrected for the offset from the path and the heading error (a critically
    // damped return within about `settleLength` m of travel). Pursuing a point ahead would cut
    // the inside of every arc, which is the whole margin in a tight slot.
    const float sign = c.reverse ? -1.0f : 1.0f;
    const float preview = std::max(0.0f, speed) / std::max(0.5f, steerFollow);
    int ahead = nearest;
    while (ahead < end && along_[static_cast<std::size_t>(ahead)] - along_[static_cast<std::size_t>(nearest)] < preview)
        ++ahead;
    const float planned = path_[static_cast<std::size_t>(ahead)].steer * autopilot_detail::kDegToRad;
    const float pathCurvature = sign * std::tan(planned) / shape_.wheelbase;  // 1/m, + right of travel
    const Pose2D& on = at.pose;
    const float offset = glm::dot(axle - Axle(nearest), on.right());  // m, + right of the path
    const float heading = Pose2D::WrapDegrees(pose.yaw - on.yaw) * autopilot_detail::kDegToRad;
    const float kOffset = 1.0f / (settleLength * settleLength);
    const float kHeading = 2.0f / settleLength;
    // Backing up, the travel direction's right is the path's left.
    const float curvature = pathCurvature - kHeading * heading - kOffset * sign * offset;
    const float steer = std::atan(sign * curvature * shape_.wheelbase) / autopilot_detail::kDegToRad;
    c.steer = std::clamp(steer, -shape_.maxSteer, shape_.maxSteer);
    c.headingError = heading / autopilot_detail::kDegToRad;
    c.crossTrack = offset;

    const float top = c.reverse ? reverseSpeed : cruiseSpeed;
    const float stopping = std::sqrt(2.0f * braking * std::max(0.0f, c.remaining - 0.3f));
    const float steerable = std::max(creepSpeed, SteerLimitedSpeed(nearest));
    c.targetSpeed = std::clamp(std::min(stopping, steerable), std::min(creepSpeed, top), top);
    return c;
}
