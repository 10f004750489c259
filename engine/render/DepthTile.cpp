#include "engine/render/DepthTile.h"

#include "engine/render/Mesh.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

constexpr int kSubTexelBits = 8;  // vertex positions snap to 1/256 texel, as a GL rasterizer's do
constexpr int64_t kOne = int64_t{1} << kSubTexelBits;
constexpr float kDepthSteps = 65535.0f;  // a 16-bit unsigned normalised depth

int64_t Snap(float v) { return static_cast<int64_t>(std::llround(static_cast<double>(v) * kOne)); }

// Twice the signed area of (a, b, p), positive when p lies left of a->b (y up).
int64_t Edge(int64_t ax, int64_t ay, int64_t bx, int64_t by, int64_t px, int64_t py) {
    return (bx - ax) * (py - ay) - (by - ay) * (px - ax);
}

}  // namespace

void DepthTile::Reset(glm::ivec2 min, glm::ivec2 max) {
    min_ = min;
    max_ = glm::max(max, min);
    const glm::ivec2 s = size();
    values_.resize(static_cast<std::size_t>(s.x) * static_cast<std::size_t>(s.y));
}

bool DepthTile::Holds(glm::ivec2 min, glm::ivec2 max) const {
    return min.x >= min_.x && min.y >= min_.y && max.x <= max_.x && max.y <= max_.y;
}

uint16_t DepthTile::at(int x, int y) const {
    return values_[static_cast<std::size_t>(y - min_.y) * static_cast<std::size_t>(size().x) +
                   static_cast<std::size_t>(x - min_.x)];
}

void DepthTile::Fill(uint16_t value) { std::fill(values_.begin(), values_.end(), value); }

void DepthTile::CopyFrom(const DepthTile& other) {
    const glm::ivec2 from = glm::max(min_, other.min_), to = glm::min(max_, other.max_);
    if (to.x <= from.x || to.y <= from.y) return;
    const auto width = static_cast<std::size_t>(to.x - from.x);
    for (int y = from.y; y < to.y; ++y) {
        const uint16_t* src = other.values_.data() +
                              static_cast<std::size_t>(y - other.min_.y) * static_cast<std::size_t>(other.size().x) +
                              static_cast<std::size_t>(from.x - other.min_.x);
        uint16_t* dst = values_.data() + static_cast<std::size_t>(y - min_.y) * static_cast<std::size_t>(size().x) +
                        static_cast<std::size_t>(from.x - min_.x);
        std::copy(src, src + width, dst);
    }
}

void DepthTile::SetOffset(float factor, float units) {
    offsetFactor_ = factor;
    offsetUnits_ = units;
}

void DepthTile::DrawTriangle(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c) {
    if (empty()) return;
    int64_t x0 = Snap(a.x), y0 = Snap(a.y), x1 = Snap(b.x), y1 = Snap(b.y), x2 = Snap(c.x), y2 = Snap(c.y);
    glm::vec3 p0 = a, p1 = b, p2 = c;
    int64_t area = Edge(x0, y0, x1, y1, x2, y2);
    if (area == 0) return;
    if (area < 0) {  // wind it counter-clockwise: the inside is then left of every edge
        std::swap(x1, x2);
        std::swap(y1, y2);
        std::swap(p1, p2);
        area = -area;
    }
    // Depth as a plane over window space, and the offset from its steepest slope.
    const double ux = static_cast<double>(p1.x) - p0.x, uy = static_cast<double>(p1.y) - p0.y;
    const double vx = static_cast<double>(p2.x) - p0.x, vy = static_cast<double>(p2.y) - p0.y;
    const double du = static_cast<double>(p1.z) - p0.z, dv = static_cast<double>(p2.z) - p0.z;
    const double det = ux * vy - vx * uy;
    if (det == 0.0) return;
    const double dzdx = (du * vy - dv * uy) / det, dzdy = (dv * ux - du * vx) / det;
    const double offset = offsetFactor_ * std::max(std::abs(dzdx), std::abs(dzdy)) + offsetUnits_ / kDepthSteps;

    // The texels whose centres the triangle's box can hold, inside this tile.
    const auto firstCentre = [](int64_t lo) { return static_cast<int>((lo - kOne / 2 + kOne - 1) >> kSubTexelBits); };
    const auto lastCentre = [](int64_t hi) { return static_cast<int>((hi - kOne / 2) >> kSubTexelBits); };
    const int xs = std::max(min_.x, firstCentre(std::min({x0, x1, x2})));
    const int xe = std::min(max_.x - 1, lastCentre(std::max({x0, x1, x2})));
    const int ys = std::max(min_.y, firstCentre(std::min({y0, y1, y2})));
    const int ye = std::min(max_.y - 1, lastCentre(std::max({y0, y1, y2})));
    if (xs > xe || ys > ye) return;

    // A centre exactly on an edge belongs to the triangle only when that edge is a left edge
    // (running down) or a top one (level, running left): of two triangles sharing the edge, just
    // one has it so.
    struct EdgeStep {
        int64_t value, stepX, stepY;
    };
    const auto edge = [&](int64_t ax, int64_t ay, int64_t bx, int64_t by) {
        const int64_t cx = (int64_t{xs} << kSubTexelBits) + kOne / 2, cy = (int64_t{ys} << kSubTexelBits) + kOne / 2;
        const bool owned = by < ay || (by == ay && bx < ax);
        return EdgeStep{Edge(ax, ay, bx, by, cx, cy) - (owned ? 0 : 1), -(by - ay) * kOne, (bx - ax) * kOne};
    };
    EdgeStep e0 = edge(x1, y1, x2, y2), e1 = edge(x2, y2, x0, y0), e2 = edge(x0, y0, x1, y1);
    const double rowDepth0 = p0.z + dzdx * (xs + 0.5 - p0.x) + dzdy * (ys + 0.5 - p0.y);
    const auto width = static_cast<std::size_t>(size().x);
    for (int y = ys; y <= ye; ++y) {
        int64_t w0 = e0.value, w1 = e1.value, w2 = e2.value;
        double z = rowDepth0 + dzdy * (y - ys);
        uint16_t* row = values_.data() + static_cast<std::size_t>(y - min_.y) * width;
        for (int x = xs; x <= xe; ++x) {
            // Outside the near and far planes the triangle is clipped away.
            if ((w0 | w1 | w2) >= 0 && z >= 0.0 && z <= 1.0) {
                // Rounded to the nearest step, as GL converts depth to a fixed-point buffer.
                const double d = std::clamp(z + offset, 0.0, 1.0);
                const auto q = static_cast<uint16_t>(d * kDepthSteps + 0.5);
                uint16_t& texel = row[x - min_.x];
                if (q < texel) texel = q;
            }
            w0 += e0.stepX;
            w1 += e1.stepX;
            w2 += e2.stepX;
            z += dzdx;
        }
        e0.value += e0.stepY;
        e1.value += e1.stepY;
        e2.value += e2.stepY;
    }
}

void DepthTile::DrawMesh(const Mesh& mesh, const glm::mat4& toWindow, Faces faces) {
    const auto& positions = mesh.positions();
    window_.resize(positions.size());
    behind_.resize(positions.size());
    for (std::size_t i = 0; i < positions.size(); ++i) {
        const glm::vec4 p = toWindow * glm::vec4(positions[i], 1.0f);
        behind_[i] = p.w <= 1e-6f;
        window_[i] = behind_[i] ? glm::vec3(0.0f) : glm::vec3(p) / p.w;
    }
    const auto& indices = mesh.indices();
    for (std::size_t t = 0; t + 2 < indices.size(); t += 3) {
        const uint32_t i0 = indices[t], i1 = indices[t + 1], i2 = indices[t + 2];
        if (behind_[i0] || behind_[i1] || behind_[i2]) continue;
        const glm::vec3 &a = window_[i0], &b = window_[i1], &c = window_[i2];
        if (faces != Faces::Both) {
            const float area = (b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y);
            if ((faces == Faces::CounterClockwise) != (area > 0.0f)) continue;
        }
        DrawTriangle(a, b, c);
    }
}

}  // namespace engine
