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

    // The pursuit point: on the path ahead, or past the piece's end on its last heading.
    const float reach = lookahead + lookaheadPerSpeed * speed;
    glm::vec2 target = endAxle + travel * std::max(0.0f, reach - std::max(0.0f, c.remaining));
    for (int i = nearest; i <= end; ++i)
        if (along_[static_cast<std::size_t>(i)] - along_[static_cast<std::size_t>(nearest)] >= reach) {
            target = Axle(i);
            break;
        }
    const glm::vec2 motion = (c.reverse ? -1.0f : 1.0f) * pose.forward();
    const glm::vec2 toTarget = target - axle;
    const float distance = std::max(0.3f, glm::length(toTarget));
    const float rightOfMotion = glm::dot(toTarget, glm::vec2(motion.y, -motion.x));
    const float curvature = 2.0f * rightOfMotion / (distance * distance);  // 1/m, + turning right of travel
    // Backing up, a right turn of the travel direction takes the wheels to the left.
    const float steer = std::atan((c.reverse ? -1.0f : 1.0f) * curvature * shape_.wheelbase) / autopilot_detail::kDegToRad;
    c.steer = std::clamp(steer, -shape_.maxSteer, shape_.maxSteer);

    const float top = c.reverse ? reverseSpeed : cruiseSpeed;
    const float stopping = std::sqrt(2.0f * braking * std::max(0.0f, c.remaining - 0.3f));
    c.targetSpeed = std::clamp(stopping, std::min(creepSpeed, top), top);
    return c;
}
