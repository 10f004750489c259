#include "autopilot/ObstacleMap.h"
#include "autopilot/OrientedBox2D.h"
#include "autopilot/ParkingGoal.h"
#include "autopilot/PathPlanner.h"
#include "autopilot/PathTracker.h"
#include "autopilot/VehicleShape.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// A small car measured like the showroom's: 1.8 × 4.2 m, axles 2.6 m apart, 35 degrees of lock,
// the root between the axles, sensors just inside the hull's corners.
VehicleShape SmallCar() {
    VehicleShape car;
    car.bodyCenter = {0.0f, 0.0f};
    car.bodyHalf = {0.9f, 2.1f};
    car.rearAxle = -1.3f;
    car.wheelbase = 2.6f;
    car.maxSteer = 35.0f;
    car.sensors = {glm::vec2(-0.75f, 1.95f), glm::vec2(0.75f, 1.95f), glm::vec2(-0.75f, -1.95f),
                   glm::vec2(0.75f, -1.95f)};
    return car;
}

ParkingGoal Spot(float x, float z, float yaw) {
    ParkingGoal goal;
    goal.spot = {{x, z, yaw}, {1.6f, 3.2f}};
    return goal;
}

// A wall from `a` to `b` (a straight run, 0.5 m thick).
OrientedBox2D Wall(glm::vec2 a, glm::vec2 b) {
    const glm::vec2 d = b - a;
    const float yaw = std::atan2(d.x, d.y) * 57.29578f;
    const glm::vec2 c = (a + b) * 0.5f;
    return {{c.x, c.y, yaw}, {0.25f, glm::length(d) * 0.5f + 0.25f}};
}

ObstacleMap Lot(std::initializer_list<OrientedBox2D> walls) {
    ObstacleMap map;
    for (const auto& w : walls) map.Add(w);
    map.SetLotBounds({-30.0f, -30.0f}, {30.0f, 30.0f});
    return map;
}

// A dead-end lane 4 m wide that the car stands in facing the closed end; the spot is behind it.
ObstacleMap DeadEndLane() {
    return Lot({Wall({-2.2f, -16.0f}, {-2.2f, 5.0f}), Wall({2.2f, -16.0f}, {2.2f, 5.0f}),
                Wall({-2.2f, 4.0f}, {2.2f, 4.0f})});
}

void ExpectDrivable(const PlanResult& plan, const VehicleShape& car, const ParkingGoal& goal, const ObstacleMap& map) {
    ASSERT_TRUE(plan.found) << plan.message;
    ASSERT_GE(plan.path.size(), 2u);
    for (const PathPoint& p : plan.path) EXPECT_FALSE(map.Blocked(car.Footprint(p.pose))) << p.pose.x << "," << p.pose.z;
    // No jumps: neighbours are one short move apart, as a car drives.
    for (std::size_t i = 1; i < plan.path.size(); ++i)
        EXPECT_LT(glm::length(plan.path[i].pose.position() - plan.path[i - 1].pose.position()), 0.35f) << i;
    EXPECT_TRUE(goal.Reached(car, plan.path.back().pose));
}

}  // namespace

TEST(VehicleShapeTest, ArcsFollowTheTurningCircleAndBackingUpRetracesThem) {
    const VehicleShape car = SmallCar();
    const float radius = car.MinTurnRadius();
    EXPECT_NEAR(radius, 2.6f / std::tan(35.0f * 0.0174533f), 1e-4f);
    const Pose2D start{1.0f, 2.0f, 30.0f};
    // Once round the circle in small steps brings the car back where it was.
    Pose2D p = start;
    const int steps = 200;
    for (int i = 0; i < steps; ++i) p = car.Advance(p, 2.0f * 3.14159265f * radius / steps, car.maxSteer);
    EXPECT_NEAR(p.x, start.x, 1e-2f);
    EXPECT_NEAR(p.z, start.z, 1e-2f);
    EXPECT_NEAR(Pose2D::WrapDegrees(p.yaw - start.yaw), 0.0f, 0.1f);
    // A quarter turn right ends a radius right and a radius ahead of the rear axle.
    const Pose2D q = car.Advance({0.0f, 0.0f, 0.0f}, 3.14159265f * radius * 0.5f, car.maxSteer);
    EXPECT_NEAR(q.yaw, 90.0f, 0.1f);
    const glm::vec2 axle = car.RearAxlePoint(q);
    EXPECT_NEAR(axle.x, radius, 1e-2f);
    EXPECT_NEAR(axle.y, -1.3f + radius, 1e-2f);
    // Backing up the same arc undoes it.
    const Pose2D back = car.Advance(car.Advance(start, 3.0f, -20.0f), -3.0f, -20.0f);
    EXPECT_NEAR(back.x, start.x, 1e-4f);
    EXPECT_NEAR(back.z, start.z, 1e-4f);
    EXPECT_NEAR(back.yaw, start.yaw, 1e-3f);
}

TEST(OrientedBox2DTest, TurnedBoxesTouchOnlyWhereTheirAreasMeet) {
    const OrientedBox2D a{{0.0f, 0.0f, 0.0f}, {1.0f, 2.0f}};
    struct Case {
        OrientedBox2D b;
        bool overlaps;
    };
    for (const Case& c : {Case{{{2.1f, 0.0f, 0.0f}, {1.0f, 2.0f}}, false},
                          Case{{{1.9f, 0.0f, 0.0f}, {1.0f, 2.0f}}, true},
                          // Diagonal box whose circle reaches in but whose corner stays clear.
                          Case{{{2.5f, 2.9f, 45.0f}, {0.5f, 0.5f}}, false},
                          Case{{{1.3f, 2.3f, 45.0f}, {0.5f, 0.5f}}, true},
                          // A long thin wall across the box.
                          Case{{{0.0f, 0.0f, 90.0f}, {0.1f, 5.0f}}, true}}) {
        EXPECT_EQ(a.Overlaps(c.b), c.overlaps) << c.b.pose.x << "," << c.b.pose.z;
        EXPECT_EQ(c.b.Overlaps(a), c.overlaps);
    }
}

TEST(ParkingGoalTest, ParkedMeansAllSensorsInsideWithEitherHeading) {
    const VehicleShape car = SmallCar();
    const ParkingGoal goal = Spot(5.0f, 10.0f, 90.0f);
    struct Case {
        Pose2D pose;
        bool parked;
    };
    for (const Case& c : {Case{goal.AlignedPose(car, false), true}, Case{goal.AlignedPose(car, true), true},
                          Case{{5.0f, 10.3f, 90.0f}, true},
                          Case{{5.0f, 11.2f, 90.0f}, false},   // a flank over the side line
                          Case{{6.5f, 10.0f, 90.0f}, false},   // nose over the far line
                          Case{{5.0f, 10.0f, 70.0f}, false},   // skew across the spot
                          Case{{5.0f, 10.0f, 0.0f}, false}}) {
        EXPECT_EQ(goal.Reached(car, c.pose), c.parked) << c.pose.x << "," << c.pose.z << " yaw " << c.pose.yaw;
    }
}

TEST(PathPlannerTest, ASpotStraightAheadIsDrivenIntoForwards) {
    const VehicleShape car = SmallCar();
    const ObstacleMap map = Lot({Wall({-3.5f, 8.0f}, {-3.5f, 17.0f}), Wall({3.5f, 8.0f}, {3.5f, 17.0f})});
    const ParkingGoal goal = Spot(0.0f, 12.5f, 0.0f);
    const PlanResult plan = PathPlanner::Plan({0.0f, 0.0f, 0.0f}, goal, car, map);
    ExpectDrivable(plan, car, goal, map);
    for (const PathPoint& p : plan.path) EXPECT_FALSE(p.reverse);
    // Straight on: no detour worth the name.
    EXPECT_LT(PathTracker(plan.path, car).Length(), 15.0f);
}

TEST(PathPlannerTest, ABayBehindTheCarInADeadEndIsReachedBackingUp) {
    const VehicleShape car = SmallCar();
    const ObstacleMap map = DeadEndLane();
    const ParkingGoal goal = Spot(0.0f, -9.0f, 0.0f);
    const PlanResult plan = PathPlanner::Plan({0.0f, 0.0f, 0.0f}, goal, car, map);
    ExpectDrivable(plan, car, goal, map);
    EXPECT_TRUE(plan.path.back().reverse);
}

TEST(PathPlannerTest, WhatCannotBeReachedIsReportedNeverHung) {
    const VehicleShape car = SmallCar();
    struct Case {
        const char* what;
        ObstacleMap map;
        ParkingGoal goal;
        Pose2D start;
        bool forwardOnly;
        int budget;
        const char* says;
    };
    const Case cases[] = {
        // Walled in on all four sides.
        {"closed box", Lot({Wall({-3.0f, 8.0f}, {3.0f, 8.0f}), Wall({-3.0f, 17.0f}, {3.0f, 17.0f}),
                            Wall({-3.0f, 8.0f}, {-3.0f, 17.0f}), Wall({3.0f, 8.0f}, {3.0f, 17.0f})}),
         Spot(0.0f, 12.5f, 0.0f), {0.0f, 0.0f, 0.0f}, false, 150000, "no way"},
        // Towing in the dead end: the only way there is backwards.
        {"forward only", DeadEndLane(), Spot(0.0f, -9.0f, 0.0f), {0.0f, 0.0f, 0.0f}, true, 150000, "blocked"},
        // A long way round on a tiny budget.
        {"budget", Lot({Wall({-10.0f, 6.0f}, {10.0f, 6.0f})}), Spot(0.0f, 14.0f, 0.0f), {0.0f, 0.0f, 0.0f}, false,
         40, "40 search steps"},
        {"inside a wall", Lot({Wall({0.0f, -1.0f}, {0.0f, 1.0f})}), Spot(0.0f, 14.0f, 0.0f), {0.0f, 0.0f, 0.0f}, false,
         150000, "inside an obstacle"},
    };
    for (const Case& c : cases) {
        VehicleShape shape = car;
        shape.forwardOnly = c.forwardOnly;
        PlannerOptions options;
        options.maxExpansions = c.budget;
        const PlanResult plan = PathPlanner::Plan(c.start, c.goal, shape, c.map, options);
        EXPECT_FALSE(plan.found) << c.what;
        EXPECT_TRUE(plan.path.empty()) << c.what;
        EXPECT_NE(plan.message.find(c.says), std::string::npos) << c.what << ": " << plan.message;
        EXPECT_LE(plan.expansions, c.budget + 1) << c.what;
    }
}

TEST(PathPlannerTest, TheSameLotGivesTheSamePath) {
    const VehicleShape car = SmallCar();
    const ObstacleMap map = Lot({Wall({-10.0f, 6.0f}, {4.0f, 6.0f}), Wall({8.0f, 9.0f}, {8.0f, 20.0f})});
    const ParkingGoal goal = Spot(4.0f, 14.0f, 90.0f);
    const PlanResult a = PathPlanner::Plan({0.0f, 0.0f, 0.0f}, goal, car, map);
    const PlanResult b = PathPlanner::Plan({0.0f, 0.0f, 0.0f}, goal, car, map);
    ExpectDrivable(a, car, goal, map);
    ASSERT_EQ(a.path.size(), b.path.size());
    EXPECT_EQ(a.expansions, b.expansions);
    for (std::size_t i = 0; i < a.path.size(); ++i) {
        EXPECT_EQ(a.path[i].pose.x, b.path[i].pose.x);
        EXPECT_EQ(a.path[i].pose.z, b.path[i].pose.z);
    }
}

TEST(PathTrackerTest, SteersBackOntoThePathInBothDirections) {
    const VehicleShape car = SmallCar();
    // Straight along +Z for 10 m, then straight back.
    std::vector<PathPoint> path;
    for (int i = 0; i <= 50; ++i) path.push_back({{0.0f, 0.2f * i, 0.0f}, false, 0.0f});
    for (int i = 49; i >= 0; --i) path.push_back({{0.0f, 0.2f * i, 0.0f}, true, 0.0f});
    PathTracker tracker(path, car);
    EXPECT_EQ(tracker.pieceCount(), 2);
    // Half a metre right of the path going forwards: wheels to the left.
    PathTracker::Command c = tracker.Update({0.5f, 2.0f, 0.0f}, 1.0f);
    EXPECT_FALSE(c.reverse);
    EXPECT_LT(c.steer, -1.0f);
    EXPECT_NEAR(c.remaining, 10.0f - 2.0f, 0.3f);
    EXPECT_NEAR(c.crossTrack, 0.5f, 0.05f);
    // Slowing down toward the end of the piece.
    const float far = c.targetSpeed;
    for (float z = 2.0f; z <= 9.5f; z += 0.5f) c = tracker.Update({0.0f, z, 0.0f}, 1.0f);
    EXPECT_LT(c.targetSpeed, far);
    EXPECT_LT(c.remaining, 1.0f);
    ASSERT_TRUE(tracker.NextPiece());
    // Backing up half a metre right of the path: the tail must come left, and backing up it goes
    // the way the wheels point, so wheels to the left too.
    c = tracker.Update({0.5f, 9.0f, 0.0f}, 0.5f);
    EXPECT_TRUE(c.reverse);
    EXPECT_LT(c.steer, -1.0f);
    // Left of the path it is the other way.
    PathTracker mirrored(path, car);
    mirrored.NextPiece();
    EXPECT_GT(mirrored.Update({-0.5f, 9.0f, 0.0f}, 0.5f).steer, 1.0f);
    EXPECT_TRUE(c.lastPiece);
    EXPECT_FALSE(tracker.NextPiece());
}

// A path of `straight` m, then `arc` m at `steer` degrees, driven forwards; points 0.2 m apart.
std::vector<PathPoint> StraightThenArc(const VehicleShape& car, float straight, float arc, float steer) {
    std::vector<PathPoint> path{{{0.0f, 0.0f, 0.0f}, false, 0.0f}};
    for (float d = 0.2f; d <= straight + arc + 1e-3f; d += 0.2f) {
        const bool turning = d > straight + 1e-3f;
        const Pose2D from = path.back().pose;
        path.push_back({car.Advance(from, 0.2f, turning ? steer : 0.0f), false, turning ? steer : 0.0f});
    }
    return path;
}

TEST(PathTrackerTest, OnAnArcItSteersThePlansLockAndSlowsForAChangeOfLockOnlyWhereRoomIsShort) {
    const VehicleShape car = SmallCar();
    const std::vector<PathPoint> path = StraightThenArc(car, 4.0f, 3.0f, 30.0f);
    // Standing on the arc, on the path: the plan's own angle (a point pursued ahead on the arc
    // would ask for less and cut the inside of the turn).
    PathTracker onArc(path, car);
    PathTracker::Command c;
    for (std::size_t i = 0; i + 5 < path.size(); ++i) c = onArc.Update(path[i].pose, 0.5f);
    EXPECT_NEAR(c.steer, 30.0f, 1.5f);

    // One metre before the turn at cruising speed: with room to spare the pace stays; with the
    // hull close to something it drops so the wheels are at full lock when the turn begins.
    PathTracker open(path, car);
    PathTracker tight(path, car);
    tight.SetRoom(std::vector<float>(path.size(), 0.1f));
    open.SetRoom(std::vector<float>(path.size(), 0.6f));
    const Pose2D before = path[15].pose;  // 3 m along
    const float roomy = open.Update(before, 2.5f).targetSpeed;
    const float careful = tight.Update(before, 2.5f).targetSpeed;
    EXPECT_GT(roomy, 2.0f);
    EXPECT_LT(careful, 0.6f * roomy);
    EXPECT_GE(careful, tight.creepSpeed - 1e-4f);
}
