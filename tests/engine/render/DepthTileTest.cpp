// Triangles drawn into a depth tile on the CPU, as a GL depth pass draws them.

#include "engine/render/DepthTile.h"
#include "engine/render/Mesh.h"

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

using namespace engine;

namespace {

// Draws triangles into small 16-bit depth tiles and checks which texels changed and to what value.
// A test fills a tile with a known depth, draws loose triangles or a mesh in window coordinates,
// or copies from another tile, then reads texels back with at(). In the drawing tests kFar, the
// largest 16-bit value, marks a texel nothing was drawn to, so a depth that rounds to it would
// pass for untouched.
constexpr uint16_t kFar = 0xFFFF;

// Reset sets the extent before Fill writes the texels. The extent is half-open: {10, 20} to {14,
// 24} holds x 10 to 13 and y 20 to 23.
DepthTile Tile(glm::ivec2 min, glm::ivec2 max, uint16_t fill = kFar) {
    DepthTile tile;
    tile.Reset(min, max);
    tile.Fill(fill);
    return tile;
}

int Written(const DepthTile& tile) {
    int n = 0;
    for (int y = tile.min().y; y < tile.max().y; ++y)
        for (int x = tile.min().x; x < tile.max().x; ++x) n += tile.at(x, y) != kFar;
    return n;
}

// Rounds to the nearest of the 65535 steps: 0.25 gives 16383.75, then 16384. Depth must lie in
// 0..1, as the cast wraps anything larger.
uint16_t Steps(double depth) { return static_cast<uint16_t>(std::lround(depth * 65535.0)); }

TEST(DepthTile, CoversTheTexelsWhoseCentresLieInside) {
    struct Case {
        const char* what;
        glm::ivec2 min, max;
        std::vector<glm::vec3> triangles;  // three corners each
        int written;
        std::function<bool(int, int)> inside;  // which texels, when the count alone says too little
    };
    // A texel counts when its centre (x + 0.5, y + 0.5) is inside. The first triangle's long edge
    // is x + y = 6.4, so texels with x + y <= 5 are in: 6 + 5 + 4 + 3 + 2 + 1 = 21. The sliver, y
    // 1.6 to 1.9, falls between centres at 1.5 and 2.5.
    const Case cases[] = {
        {"a right triangle whose edges miss every centre", {0, 0}, {8, 8},
         {{0.2f, 0.2f, 0.5f}, {6.2f, 0.2f, 0.5f}, {0.2f, 6.2f, 0.5f}}, 21, [](int x, int y) { return x + y <= 5; }},
        {"the same wound the other way", {0, 0}, {8, 8},
         {{0.2f, 0.2f, 0.5f}, {0.2f, 6.2f, 0.5f}, {6.2f, 0.2f, 0.5f}}, 21, [](int x, int y) { return x + y <= 5; }},
        {"a square cut through the centres of its diagonal: no gap along the cut", {0, 0}, {8, 8},
         {{0, 0, 0.5f}, {8, 0, 0.5f}, {8, 8, 0.5f}, {0, 0, 0.5f}, {8, 8, 0.5f}, {0, 8, 0.5f}}, 64, nullptr},
        {"a fan of four around a centre: every texel once, the centre too", {0, 0}, {4, 4},
         {{2.5f, 2.5f, 0.5f}, {0, 0, 0.5f}, {4, 0, 0.5f}, {2.5f, 2.5f, 0.5f}, {4, 0, 0.5f}, {4, 4, 0.5f},
          {2.5f, 2.5f, 0.5f}, {4, 4, 0.5f}, {0, 4, 0.5f}, {2.5f, 2.5f, 0.5f}, {0, 4, 0.5f}, {0, 0, 0.5f}}, 16, nullptr},
        {"a triangle larger than the tile, cut to it", {10, 20}, {14, 24},
         {{-100, -100, 0.5f}, {300, -100, 0.5f}, {-100, 300, 0.5f}}, 16, nullptr},
        {"a triangle beside the tile", {0, 0}, {4, 4}, {{5, 5, 0.5f}, {9, 5, 0.5f}, {5, 9, 0.5f}}, 0, nullptr},
        {"a triangle with no area", {0, 0}, {4, 4}, {{0, 0, 0.5f}, {4, 4, 0.5f}, {2, 2, 0.5f}}, 0, nullptr},
        {"a sliver between two rows of centres", {0, 0}, {8, 8}, {{0, 1.6f, 0.5f}, {8, 1.6f, 0.5f}, {0, 1.9f, 0.5f}}, 0,
         nullptr},
    };
    for (const Case& c : cases) {
        DepthTile tile = Tile(c.min, c.max);
        for (std::size_t i = 0; i + 2 < c.triangles.size(); i += 3)
            tile.DrawTriangle(c.triangles[i], c.triangles[i + 1], c.triangles[i + 2]);
        EXPECT_EQ(Written(tile), c.written) << c.what;
        if (!c.inside) continue;
        for (int y = c.min.y; y < c.max.y; ++y)
            for (int x = c.min.x; x < c.max.x; ++x)
                EXPECT_EQ(tile.at(x, y) != kFar, c.inside(x, y)) << c.what << " at " << x << "," << y;
    }
}

TEST(DepthTile, DepthIsThePlaneAtEachCentrePushedBackByTheOffset) {
    // z = 0.25 + 0.01 x over the tile: its steepest slope is 0.01 a texel.
    const auto z = [](double x) { return 0.25 + 0.01 * x; };
    const auto plane = [&](float x, float y) { return glm::vec3(x, y, static_cast<float>(z(x))); };
    struct Case {
        const char* what;
        float factor, units;
        double offset;
    };
    // The factor multiplies the steepest slope and the units count steps of 1/65535, so the caster
    // offset is 2 * 0.01 plus 4 steps, about 1314.7 steps.
    for (const Case& c : {Case{"no offset", 0, 0, 0.0}, Case{"units alone", 0, 4, 4.0 / 65535.0},
                          Case{"the caster offset", 2, 4, 2 * 0.01 + 4.0 / 65535.0}}) {
        DepthTile tile = Tile({0, 0}, {8, 4});
        tile.SetOffset(c.factor, c.units);
        tile.DrawTriangle(plane(0, 0), plane(8, 0), plane(8, 4));
        tile.DrawTriangle(plane(0, 0), plane(8, 4), plane(0, 4));
        // Depth is taken at the centre, so column 0 expects 0.255 before the offset. One step of
        // tolerance absorbs float against double rounding.
        for (int x = 0; x < 8; ++x)
            for (int y = 0; y < 4; ++y)
                EXPECT_NEAR(tile.at(x, y), Steps(z(x + 0.5) + c.offset), 1) << c.what << " at " << x << "," << y;
    }
}

TEST(DepthTile, KeepsTheNearerDepthAndClipsBeyondTheNearAndFarPlanes) {
    const auto square = [](DepthTile& tile, float z0, float z1) {  // depth z0 on the left edge, z1 on the right
        tile.DrawTriangle({0, 0, z0}, {8, 0, z1}, {8, 8, z1});
        tile.DrawTriangle({0, 0, z0}, {8, 8, z1}, {0, 8, z0});
    };
    DepthTile nearFirst = Tile({0, 0}, {8, 8}), farFirst = Tile({0, 0}, {8, 8});
    square(nearFirst, 0.3f, 0.3f);
    square(nearFirst, 0.6f, 0.6f);
    square(farFirst, 0.6f, 0.6f);
    square(farFirst, 0.3f, 0.3f);
    EXPECT_EQ(nearFirst.at(4, 4), Steps(0.3));
    EXPECT_EQ(farFirst.at(4, 4), Steps(0.3));

    // From -0.5 to 1.5 across eight texels: the first two lie before the near plane, the last
    // two beyond the far one.
    DepthTile crossing = Tile({0, 0}, {8, 8});
    // Depth grows by 0.25 a texel: columns 1 and 2 have -0.125 and 0.125 at their centres, columns
    // 5 and 6 have 0.875 and 1.125. Dropping a whole triangle that crosses a plane, or clamping
    // its depth to the near one, would fail here.
    square(crossing, -0.5f, 1.5f);
    for (int x = 0; x < 8; ++x) EXPECT_EQ(crossing.at(x, 4) != kFar, x >= 2 && x < 6) << "x " << x;
}

TEST(DepthTile, AMeshKeepsTheFacesAskedForByTheirWindingOnTheMap) {
    Mesh mesh("two faces");
    // One triangle wound counter-clockwise on the map (x right, y up) left of x = 6, one
    // clockwise right of it. Texel (3, 0) lies inside the left one and inside the right one's
    // mirror image about x = 6; texel (8, 0) the other way round.
    mesh.SetData({{0, 0, 0.5f}, {6, 0, 0.5f}, {0, 6, 0.5f}, {6, 0, 0.5f}, {6, 6, 0.5f}, {12, 0, 0.5f}}, {},
                 {0, 1, 2, 3, 4, 5});
    struct Case {
        const char* what;
        DepthTile::Faces faces;
        glm::mat4 toWindow;
        bool left, right;
    };
    // The scale applies before the shift, so x becomes 12 - x. The second triangle then lands on
    // the left, counter-clockwise; judging faces before the transform would draw that one and swap
    // the expected results.
    const glm::mat4 mirrored = glm::translate(glm::mat4(1.0f), glm::vec3(12, 0, 0)) * glm::scale(glm::mat4(1.0f), {-1, 1, 1});
    for (const Case& c : {Case{"both", DepthTile::Faces::Both, glm::mat4(1.0f), true, true},
                          Case{"counter-clockwise", DepthTile::Faces::CounterClockwise, glm::mat4(1.0f), true, false},
                          Case{"clockwise", DepthTile::Faces::Clockwise, glm::mat4(1.0f), false, true},
                          // Mirrored, the first triangle lands on the right and turns clockwise.
                          Case{"clockwise, mirrored", DepthTile::Faces::Clockwise, mirrored, false, true}}) {
        DepthTile tile = Tile({0, 0}, {12, 6});
        tile.DrawMesh(mesh, c.toWindow, c.faces);
        EXPECT_EQ(tile.at(3, 0) != kFar, c.left) << c.what;
        EXPECT_EQ(tile.at(8, 0) != kFar, c.right) << c.what;
    }
}

TEST(DepthTile, CopiesWhereTwoTilesOverlap) {
    DepthTile window = Tile({0, 0}, {4, 4}, 1);
    DepthTile patch = Tile({2, 3}, {6, 5}, 2);
    patch.CopyFrom(window);
    // The tiles share x 2 to 3 at y 3, so two of the patch's eight texels take 1 and six keep 2.
    for (int y = 3; y < 5; ++y)
        for (int x = 2; x < 6; ++x) EXPECT_EQ(patch.at(x, y), x < 4 && y < 4 ? 1 : 2) << x << "," << y;
    // The upper bound is exclusive: {4, 4} fits, while {5, 4} reaches one column too far.
    EXPECT_TRUE(window.Holds({1, 1}, {4, 4}));
    EXPECT_FALSE(window.Holds({1, 1}, {5, 4}));
}

}  // namespace
