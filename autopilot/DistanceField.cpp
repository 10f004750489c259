/*
 * Runs Dijkstra's search outwards from the target over a grid, so one pass gives the way to go
 * from every cell that can be reached. The constructor does all the work: it marks walls by asking
 * the obstacle map about each cell centre, then spreads distances from the target. Lookups
 * afterwards only turn a point into a cell and read the stored value.
 */
#include "autopilot/DistanceField.h"

#include <cmath>
#include <queue>
#include <utility>

DistanceField::DistanceField(const ObstacleMap& map, const glm::vec2& target, float radius, const glm::vec2& min,
                             const glm::vec2& max, float cell)
    : min_(min), cell_(cell) {
    // Rounded up so the far edge is covered: 10.1 m at 0.25 m makes 41 cells. At least one cell
    // keeps the grid from being empty.
    nx_ = std::max(1, static_cast<int>(std::ceil((max.x - min.x) / cell)));
    nz_ = std::max(1, static_cast<int>(std::ceil((max.y - min.y) / cell)));
    distance_.assign(static_cast<std::size_t>(nx_) * nz_, kUnreachable);
    std::vector<char> wall(distance_.size(), 0);
    for (int iz = 0; iz < nz_; ++iz)
        for (int ix = 0; ix < nx_; ++ix) {
            const glm::vec2 p = min_ + (glm::vec2(ix, iz) + 0.5f) * cell_;
            wall[static_cast<std::size_t>(Index(ix, iz))] = map.PointBlocked(p, radius) ? 1 : 0;
        }
    const int tx = static_cast<int>(std::floor((target.x - min_.x) / cell_));
    const int tz = static_cast<int>(std::floor((target.y - min_.y) / cell_));
    // With the target off the grid nothing is spread, and every cell stays kUnreachable.
    if (tx < 0 || tz < 0 || tx >= nx_ || tz >= nz_) return;

    using Entry = std::pair<float, int>;
    std::priority_queue<Entry, std::vector<Entry>, std::greater<>> open;
    distance_[static_cast<std::size_t>(Index(tx, tz))] = 0.0f;
    wall[static_cast<std::size_t>(Index(tx, tz))] = 0;
    open.push({0.0f, Index(tx, tz)});
    const float diagonal = cell_ * std::sqrt(2.0f);
    while (!open.empty()) {
        const auto [d, i] = open.top();
        open.pop();
        // A cell is pushed again whenever its distance drops; entries left from a longer way are
        // skipped here.
        if (d > distance_[static_cast<std::size_t>(i)]) continue;
        const int ix = i % nx_, iz = i / nx_;
        for (int dz = -1; dz <= 1; ++dz)
            for (int dx = -1; dx <= 1; ++dx) {
                if (!dx && !dz) continue;
                const int jx = ix + dx, jz = iz + dz;
                if (jx < 0 || jz < 0 || jx >= nx_ || jz >= nz_) continue;
                const int j = Index(jx, jz);
                if (wall[static_cast<std::size_t>(j)]) continue;
                const float nd = d + (dx && dz ? diagonal : cell_);
                if (nd < distance_[static_cast<std::size_t>(j)]) {
                    distance_[static_cast<std::size_t>(j)] = nd;
                    open.push({nd, j});
                }
            }
    }
}

float DistanceField::At(const glm::vec2& point) const {
    // Floor, not a plain cast: a point just below the minimum gives -1 and is rejected, where
    // truncation would put it in cell 0.
    const int ix = static_cast<int>(std::floor((point.x - min_.x) / cell_));
    const int iz = static_cast<int>(std::floor((point.y - min_.y) / cell_));
    if (ix < 0 || iz < 0 || ix >= nx_ || iz >= nz_) return kUnreachable;
    return distance_[static_cast<std::size_t>(Index(ix, iz))];
}
