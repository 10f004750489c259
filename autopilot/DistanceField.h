#pragma once

#include "autopilot/ObstacleMap.h"

#include <glm/glm.hpp>

#include <vector>

// Shortest distances on the ground to one point around the obstacles, for a round body of a
// given radius, on a square grid (8 neighbours). The planner's estimate of the way still to go:
// it knows the walls the straight line would cross, which the car cannot.
class DistanceField {
public:
    static constexpr float kUnreachable = 1e9f;

    /// Fills the grid over [min, max] with cells of `cell` m; cells whose centre is within
    /// `radius` m of an obstacle are walls. The target cell is always open.
    DistanceField(const ObstacleMap& map, const glm::vec2& target, float radius, const glm::vec2& min,
                  const glm::vec2& max, float cell = 0.25f);

    /// m along the grid to the target; kUnreachable off the grid or behind walls.
    float At(const glm::vec2& point) const;

private:
    int Index(int ix, int iz) const { return iz * nx_ + ix; }

    glm::vec2 min_;
    float cell_;
    int nx_ = 0, nz_ = 0;
    std::vector<float> distance_;
};
