#pragma once

#include "autopilot/ObstacleMap.h"
#include "autopilot/ParkingGoal.h"
#include "autopilot/Pose2D.h"
#include "autopilot/VehicleShape.h"

#include <string>
#include <vector>

/// One pose of a planned path with the way the vehicle moves into it.
struct PathPoint {
    Pose2D pose;           ///< the vehicle's root
    bool reverse = false;  ///< reached by backing up
    float steer = 0.0f;    ///< degrees, front-wheel angle the plan drives this piece with
};

struct PlannerOptions {
    float step = 0.6f;            ///< m the rear axle travels in one motion of the search
    float cell = 0.3f;            ///< m, grid of the visited-pose table
    float headingBin = 5.0f;      ///< degrees, heading resolution of that table
    int steerSteps = 2;           ///< steer angles each side of straight (2: half and full lock)
    float steerUse = 0.9f;        ///< share of full lock the plan uses, so the controller keeps reserve
    float clearance = 0.15f;      ///< m kept between the hull and any obstacle
    float headingSlack = 2.0f;    ///< degrees of heading error the way allows for at the hull's ends
    float reverseCost = 2.0f;     ///< a metre backwards costs this many forwards
    float switchCost = 4.0f;      ///< m added for each change of direction
    float steerCost = 0.1f;       ///< m per m driven at full lock (straight lines read better)
    float heuristicWeight = 1.5f; ///< > 1 trades the shortest path for a faster search
    float searchMargin = 20.0f;   ///< m around start and spot the search may use
    int maxExpansions = 150000;   ///< poses taken from the open list before giving up
};

struct PlanResult {
    bool found = false;
    std::string message;          ///< why nothing was found
    std::vector<PathPoint> path;  ///< from the start pose to a parked pose, about 0.2 m apart
    int expansions = 0;
};

// Hybrid A*: a search over poses (x, z, heading) whose moves are short arcs the vehicle can drive
// — straight, half and full lock each way, forwards and, unless towing, backwards — so every path
// it returns can be followed by a car that cannot turn on the spot. Costs favour driving forwards
// with few changes of direction; the estimate of the way to go is the grid distance around the
// obstacles, so dead ends are seen early. The search is bounded and uses no clock: the same lot
// gives the same path on every machine.
class PathPlanner {
public:
    static PlanResult Plan(const Pose2D& start, const ParkingGoal& goal, const VehicleShape& shape,
                           const ObstacleMap& map, const PlannerOptions& options = {});
};
