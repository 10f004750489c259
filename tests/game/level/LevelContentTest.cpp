// Rules every authored campaign level keeps, read from the level files themselves: spots named in
// the order they are visited, each one free of obstacles and reachable from the spawn for the
// narrowest car, and the decorative props well outside the course.

#include "content/props/LevelProps.h"

#include <glm/glm.hpp>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <array>
#include <cmath>
#include <fstream>
#include <queue>
#include <string>
#include <vector>

namespace {

using Json = nlohmann::json;

constexpr int kLevels = 50;

// A rectangle on the ground: centre, half size along its own axes, yaw in degrees.
struct Rect {
    glm::vec2 center{0.0f}, half{0.5f};
    float yaw = 0.0f;

    std::array<glm::vec2, 4> Corners() const {
        const float a = glm::radians(yaw);
        // Yaw turns +Z toward +X, as the level builder turns a transform about Y.
        const glm::vec2 x{std::cos(a), -std::sin(a)}, z{std::sin(a), std::cos(a)};
        return {center + x * half.x + z * half.y, center - x * half.x + z * half.y, center - x * half.x - z * half.y,
                center + x * half.x - z * half.y};
    }
    bool Contains(const glm::vec2& p, float grow = 0.0f) const {
        const float a = glm::radians(yaw);
        const glm::vec2 d = p - center;
        const float lx = d.x * std::cos(a) - d.y * std::sin(a), lz = d.x * std::sin(a) + d.y * std::cos(a);
        return std::abs(lx) <= half.x + grow && std::abs(lz) <= half.y + grow;
    }
};

// Separating axes: two rectangles overlap unless some edge direction keeps them apart.
bool Overlap(const Rect& a, const Rect& b) {
    const auto ca = a.Corners(), cb = b.Corners();
    for (const auto* c : {&ca, &cb}) {
        for (int i = 0; i < 2; ++i) {
            const glm::vec2 edge = (*c)[i + 1] - (*c)[i];
            const glm::vec2 axis{-edge.y, edge.x};
            float amin = 1e9f, amax = -1e9f, bmin = 1e9f, bmax = -1e9f;
            for (const glm::vec2& p : ca) amin = std::min(amin, glm::dot(p, axis)), amax = std::max(amax, glm::dot(p, axis));
            for (const glm::vec2& p : cb) bmin = std::min(bmin, glm::dot(p, axis)), bmax = std::max(bmax, glm::dot(p, axis));
            if (amax <= bmin || bmax <= amin) return false;
        }
    }
    return true;
}

glm::vec2 Ground(const Json& v) { return {v.at(0).get<float>(), v.at(2).get<float>()}; }

struct Level {
    int number = 0;
    Json file;
    std::vector<Rect> spots, obstacles, props;
    glm::vec2 spawn{0.0f};
};

// The solids of a course as the builder places them: walls and blocks, single cones and rows.
Level Load(int n) {
    Level l;
    l.number = n;
    std::ifstream in(PARKLINE_SOURCE_DIR "/content/levels/Level" + std::to_string(n) + ".json");
    l.file = Json::parse(in);
    l.spawn = Ground(l.file.at("spawnPoint").at("position"));
    for (const Json& s : l.file.at("spots")) {
        const Json& size = s.at("size");
        l.spots.push_back({Ground(s.at("position")), {size.at(0).get<float>() * 0.5f, size.at(2).get<float>() * 0.5f},
                           s.value("yaw", 0.0f)});
    }
    for (const Json& o : l.file.value("obstacles", Json::array())) {
        const Json& size = o.at("size");
        l.obstacles.push_back({Ground(o.at("position")), {size.at(0).get<float>() * 0.5f, size.at(2).get<float>() * 0.5f},
                               o.value("yaw", 0.0f)});
    }
    constexpr float kCone = 0.2f;  // m, half the footprint of a cone
    for (const Json& c : l.file.value("cones", Json::array())) l.obstacles.push_back({Ground(c.at("position")), {kCone, kCone}});
    for (const Json& row : l.file.value("coneRows", Json::array())) {
        const glm::vec2 from = Ground(row.at("from")), to = Ground(row.at("to"));
        const float spacing = row.value("spacing", 1.5f);
        const int gaps = std::max(1, static_cast<int>(std::ceil(glm::length(to - from) / spacing - 1e-3f)));
        for (int i = 0; i <= gaps; ++i)
            l.obstacles.push_back({from + (to - from) * (static_cast<float>(i) / gaps), {kCone, kCone}});
    }
    for (const Json& p : l.file.value("props", Json::array())) {
        const std::string kind = p.at("kind").get<std::string>();
        const glm::vec3 size = p.contains("size") ? glm::vec3(p["size"][0], p["size"][1], p["size"][2])
                                                  : LevelProps::DefaultSize(kind);
        l.props.push_back({Ground(p.at("position")), {size.x * 0.5f, size.z * 0.5f}, p.value("yaw", 0.0f)});
    }
    return l;
}

// Flood fill of the ground on a fine grid: a cell is open when a disc the width of the narrowest
// car fits there without touching a solid. Coarse, but a course that shuts a spot off fails it.
class Reach {
public:
    static constexpr float kCell = 0.25f;       // m
    static constexpr float kHalfWidth = 0.8f;   // m, half the narrowest showroom car
    static constexpr float kMin = -20.0f, kMax = 45.0f;  // m, the square searched around the course

    explicit Reach(const Level& l) : open_(Size() * Size(), false), seen_(Size() * Size(), false) {
        for (int i = 0; i < Size(); ++i)
            for (int j = 0; j < Size(); ++j) {
                const glm::vec2 p = At(i, j);
                bool free = true;
                for (const Rect& o : l.obstacles)
                    if (o.Contains(p, kHalfWidth)) {
                        free = false;
                        break;
                    }
                open_[Index(i, j)] = free;
            }
        std::queue<std::pair<int, int>> todo;
        const auto [si, sj] = CellOf(l.spawn);
        if (open_[Index(si, sj)]) {
            seen_[Index(si, sj)] = true;
            todo.push({si, sj});
        }
        while (!todo.empty()) {
            auto [i, j] = todo.front();
            todo.pop();
            for (auto [di, dj] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
                const int a = i + di, b = j + dj;
                if (a < 0 || b < 0 || a >= Size() || b >= Size() || seen_[Index(a, b)] || !open_[Index(a, b)]) continue;
                seen_[Index(a, b)] = true;
                todo.push({a, b});
            }
        }
    }

    bool Reached(const glm::vec2& p) const {
        const auto [i, j] = CellOf(p);
        return seen_[Index(i, j)];
    }

private:
    static int Size() { return static_cast<int>((kMax - kMin) / kCell); }
    static int Index(int i, int j) { return i * Size() + j; }
    static glm::vec2 At(int i, int j) { return {kMin + (i + 0.5f) * kCell, kMin + (j + 0.5f) * kCell}; }
    static std::pair<int, int> CellOf(const glm::vec2& p) {
        return {static_cast<int>((p.x - kMin) / kCell), static_cast<int>((p.y - kMin) / kCell)};
    }
    std::vector<bool> open_, seen_;
};

class LevelContent : public ::testing::TestWithParam<int> {};

TEST_P(LevelContent, SpotsAreNamedInVisitingOrderFreeOfObstaclesAndReachableFromTheSpawn) {
    const Level l = Load(GetParam());
    const Json& spots = l.file.at("spots");
    ASSERT_FALSE(spots.empty());
    const Reach reach(l);
    for (std::size_t i = 0; i < spots.size(); ++i) {
        EXPECT_EQ(spots[i].at("name").get<std::string>(), "ParkSpot" + std::to_string(i + 1));
        for (const Rect& o : l.obstacles)
            EXPECT_FALSE(Overlap(l.spots[i], o)) << "ParkSpot" << i + 1 << " overlaps a solid at " << o.center.x
                                                 << ", " << o.center.y;
        EXPECT_TRUE(reach.Reached(l.spots[i].center)) << "ParkSpot" << i + 1 << " is shut off from the spawn";
    }
}

// The course is what the player drives: spots, the spawn, cones and walls. The dressing keeps
// 8 m away from all of it, so it never becomes a hidden obstacle.
TEST_P(LevelContent, PropsKeepTheirDistanceFromTheCourse) {
    constexpr float kClearance = 8.0f;  // m
    const Level l = Load(GetParam());
    std::vector<Rect> course = l.spots;
    course.insert(course.end(), l.obstacles.begin(), l.obstacles.end());
    course.push_back({l.spawn, {2.5f, 3.0f}});  // the car at its spawn
    for (const Rect& p : l.props) {
        const Rect grown{p.center, p.half + glm::vec2(kClearance), p.yaw};
        for (const Rect& c : course)
            EXPECT_FALSE(Overlap(grown, c)) << "a prop at " << p.center.x << ", " << p.center.y;
    }
}

INSTANTIATE_TEST_SUITE_P(Campaign, LevelContent, ::testing::Range(1, kLevels + 1),
                         [](const auto& info) { return "Level" + std::to_string(info.param); });

// The checks above must catch what they are for: a spot walled in, a spot on a wall.
TEST(LevelContentRules, AWalledInSpotIsUnreachableAndASpotOnAWallOverlapsIt) {
    Level l;
    l.spawn = {0.0f, 0.0f};
    const Rect spot{{0.0f, 20.0f}, {1.5f, 3.0f}};
    for (const Rect& wall : {Rect{{0.0f, 16.0f}, {4.0f, 0.25f}}, Rect{{0.0f, 24.0f}, {4.0f, 0.25f}},
                             Rect{{-4.0f, 20.0f}, {0.25f, 4.0f}}, Rect{{4.0f, 20.0f}, {0.25f, 4.0f}}})
        l.obstacles.push_back(wall);
    EXPECT_FALSE(Reach(l).Reached(spot.center));
    l.obstacles.pop_back();  // open the right side
    EXPECT_TRUE(Reach(l).Reached(spot.center));
    EXPECT_TRUE(Overlap(spot, Rect{{1.4f, 20.0f}, {0.25f, 2.0f}, 0.0f}));
    EXPECT_FALSE(Overlap(spot, Rect{{1.8f, 20.0f}, {0.25f, 2.0f}, 0.0f}));
    EXPECT_TRUE(Overlap(spot, Rect{{2.2f, 20.0f}, {0.25f, 2.0f}, 45.0f})) << "turned, it reaches in";
}

}  // namespace
