#include "autopilot/PathPlanner.h"

#include "autopilot/DistanceField.h"

#include <algorithm>
#include <cmath>
#include <queue>
#include <unordered_map>

namespace {

struct Node {
    Pose2D pose;
    float g = 0.0f;
    int parent = -1;
    bool reverse = false;
    float steer = 0.0f;
};

struct Motion {
    float steer;   // degrees
    bool reverse;
};

// m between samples along one motion, for the collision test and the returned path.
constexpr float kSample = 0.2f;

bool MotionClear(const Pose2D& from, const Motion& m, float step, const VehicleShape& shape, const ObstacleMap& map,
                 glm::vec2 clearance) {
    const int samples = std::max(1, static_cast<int>(std::ceil(step / kSample)));
    for (int i = 1; i <= samples; ++i) {
        const float d = step * static_cast<float>(i) / static_cast<float>(samples);
        const Pose2D p = shape.Advance(from, m.reverse ? -d : d, m.steer);
        const OrientedBox2D hull = shape.Footprint(p);
        if (map.Blocked({hull.pose, hull.half + clearance})) return false;
    }
    return true;
}

}  // namespace

PlanResult PathPlanner::Plan(const Pose2D& start, const ParkingGoal& goal, const VehicleShape& shape,
                             const ObstacleMap& map, const PlannerOptions& o) {
    PlanResult result;
    if (map.Blocked(shape.Footprint(start))) {
        result.message = "the vehicle stands inside an obstacle";
        return result;
    }
    // Right beside a cone the full clearance would forbid the first move; keep what there is.
    float clearance = o.clearance;
    while (clearance > 0.02f && map.Blocked(shape.Footprint(start).Grown(clearance))) clearance *= 0.5f;
    // A few degrees off the planned heading swing the ends of a long vehicle sideways by their
    // distance from the rear axle (its pivot); the sides keep that much more room on the way
    // (less where the start itself allows less clearance).
    const float lever = std::max(std::fabs(shape.bodyCenter.y + shape.bodyHalf.y - shape.rearAxle),
                                 std::fabs(shape.bodyCenter.y - shape.bodyHalf.y - shape.rearAxle));
    const float swing = lever * std::sin(o.headingSlack * 0.017453292519943295f) * (clearance / std::max(1e-3f, o.clearance));
    const glm::vec2 motionClearance(clearance + swing, clearance);

    std::vector<Motion> motions;
    const float lock = shape.maxSteer * o.steerUse;
    for (int dir = 0; dir < (shape.forwardOnly ? 1 : 2); ++dir)
        for (int s = -o.steerSteps; s <= o.steerSteps; ++s)
            motions.push_back({lock * static_cast<float>(s) / static_cast<float>(std::max(1, o.steerSteps)), dir == 1});

    // The search area: around start and spot, on the lot.
    glm::vec2 lo = glm::min(start.position(), goal.spot.pose.position()) - glm::vec2(o.searchMargin);
    glm::vec2 hi = glm::max(start.position(), goal.spot.pose.position()) + glm::vec2(o.searchMargin);
    if (map.lotBounds()) {
        lo = glm::max(lo, map.lotBounds()->first);
        hi = glm::min(hi, map.lotBounds()->second);
    }
    // A round body a little narrower than the car: its distances never overstate the way.
    const DistanceField field(map, goal.spot.pose.position(), shape.bodyHalf.x * 0.9f, lo, hi);
    const float radius = shape.MinTurnRadius() / o.steerUse;
    auto estimate = [&](const Pose2D& p) {
        const float way = field.At(p.ToWorld(shape.bodyCenter));
        if (way >= DistanceField::kUnreachable) return DistanceField::kUnreachable;
        const float skew = std::fabs(Pose2D::WrapDegrees(p.yaw - goal.spot.pose.yaw));
        const float turn = std::min(skew, 180.0f - skew) * autopilot_detail::kDegToRad * radius;
        return o.heuristicWeight * std::max(way, turn);
    };

    const int headingBins = static_cast<int>(std::round(360.0f / o.headingBin));
    auto key = [&](const Pose2D& p) {
        const long long ix = static_cast<long long>(std::floor(p.x / o.cell)) + (1 << 20);
        const long long iz = static_cast<long long>(std::floor(p.z / o.cell)) + (1 << 20);
        long long ih = static_cast<long long>(std::floor((p.yaw + 180.0f) / o.headingBin)) % headingBins;
        if (ih < 0) ih += headingBins;
        return (ix << 36) | (iz << 12) | ih;
    };

    std::vector<Node> nodes;
    nodes.push_back({start, 0.0f, -1, false, 0.0f});
    std::unordered_map<long long, int> best;  // pose cell -> node with the lowest cost so far
    best[key(start)] = 0;
    using Entry = std::pair<float, int>;
    // Ties go to the older node, so the order of the search depends on nothing but the lot.
    auto later = [](const Entry& a, const Entry& b) { return a.first > b.first || (a.first == b.first && a.second > b.second); };
    std::priority_queue<Entry, std::vector<Entry>, decltype(later)> open(later);
    open.push({estimate(start), 0});
    std::vector<char> closed(1, 0);

    auto finish = [&](int last) {
        std::vector<int> chain;
        for (int i = last; i >= 0; i = nodes[static_cast<std::size_t>(i)].parent) chain.push_back(i);
        std::reverse(chain.begin(), chain.end());
        result.path.push_back({start, false, 0.0f});
        for (std::size_t k = 1; k < chain.size(); ++k) {
            const Node& from = nodes[static_cast<std::size_t>(chain[k - 1])];
            const Node& to = nodes[static_cast<std::size_t>(chain[k])];
            const int samples = std::max(1, static_cast<int>(std::ceil(o.step / kSample)));
            for (int i = 1; i <= samples; ++i) {
                const float d = o.step * static_cast<float>(i) / static_cast<float>(samples);
                result.path.push_back({shape.Advance(from.pose, to.reverse ? -d : d, to.steer), to.reverse, to.steer});
            }
        }
        // The search stops on the first pose inside the spot, at its edge; roll on straight to the
        // middle of the stretch that stays parked, so braking a little early or late still parks.
        const PathPoint end = result.path.back();
        std::vector<PathPoint> onward;
        for (float d = kSample * 0.5f; d < 8.0f; d += kSample * 0.5f) {
            const Pose2D p = shape.Advance(end.pose, end.reverse ? -d : d, 0.0f);
            if (!goal.Reached(shape, p) || map.Blocked(shape.Footprint(p).Grown(clearance * 0.5f))) break;
            onward.push_back({p, end.reverse, 0.0f});
        }
        for (std::size_t i = 0; i < onward.size() / 2; ++i) result.path.push_back(onward[i]);
        // The first point takes the direction of the first move.
        if (result.path.size() > 1) result.path.front().reverse = result.path[1].reverse;
        result.found = true;
    };

    if (goal.Reached(shape, start)) {
        result.path.push_back({start, false, 0.0f});
        result.found = true;
        return result;
    }
    if (estimate(start) >= DistanceField::kUnreachable) {
        result.message = "no way on the ground leads from the vehicle to the spot";
        return result;
    }

    while (!open.empty()) {
        const int current = open.top().second;
        open.pop();
        if (closed[static_cast<std::size_t>(current)]) continue;
        closed[static_cast<std::size_t>(current)] = 1;
        if (++result.expansions > o.maxExpansions) {
            result.message = "no path found within " + std::to_string(o.maxExpansions) + " search steps";
            return result;
        }
        const Node here = nodes[static_cast<std::size_t>(current)];
        for (const Motion& m : motions) {
            const Pose2D next = shape.Advance(here.pose, m.reverse ? -o.step : o.step, m.steer);
            if (next.x < lo.x || next.z < lo.y || next.x > hi.x || next.z > hi.y) continue;
            float g = here.g + o.step * (m.reverse ? o.reverseCost : 1.0f) +
                      o.step * o.steerCost * std::fabs(m.steer) / std::max(1.0f, lock);
            if (current != 0 && m.reverse != here.reverse) g += o.switchCost;
            // Starting off backwards counts as a change: the lever starts in D.
            if (current == 0 && m.reverse) g += o.switchCost;
            const long long k = key(next);
            auto seen = best.find(k);
            if (seen != best.end() && nodes[static_cast<std::size_t>(seen->second)].g <= g) continue;
            if (!MotionClear(here.pose, m, o.step, shape, map, motionClearance)) continue;
            const float h = estimate(next);
            if (h >= DistanceField::kUnreachable) continue;
            nodes.push_back({next, g, current, m.reverse, m.steer});
            closed.push_back(0);
            const int index = static_cast<int>(nodes.size()) - 1;
            best[k] = index;
            if (goal.Reached(shape, next)) {
                finish(index);
                return result;
            }
            open.push({g + h, index});
        }
    }
    result.message = "every way to the spot is blocked";
    return result;
}
