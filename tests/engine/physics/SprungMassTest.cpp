/*
 * Checks how a body's mass is split among its wheels, given only the wheel positions and the mass.
 * One test runs a table of layouts through the split and checks its properties: the shares add up
 * to the body, none is negative, and where the wheels can balance the body their moments about the
 * centre of mass cancel. The other compares single shares with values worked out by hand and
 * covers the empty and massless cases.
 */
#include "engine/physics/VehicleWheels.h"

#include <gtest/gtest.h>

#include <numeric>
#include <string>
#include <vector>

using engine::VehicleWheels;

namespace {

struct Layout {
    const char* name;
    std::vector<glm::vec3> wheels;   // chassis frame, centre of mass at the origin
    bool balanceable;                // the wheels surround the centre of mass in both directions
};

class SprungMasses : public ::testing::TestWithParam<Layout> {};

} // namespace

TEST_P(SprungMasses, SumToTheBodyAndBalanceAboutTheCentreOfMass)
{
    const Layout& layout = GetParam();
    const float mass = 1200.0f;
    const std::vector<float> m = VehicleWheels::sprungMasses(layout.wheels, mass);
    ASSERT_EQ(m.size(), layout.wheels.size());
    EXPECT_NEAR(std::accumulate(m.begin(), m.end(), 0.0f), mass, 1e-2f);
    glm::vec3 moment(0.0f);
    for (std::size_t i = 0; i < m.size(); ++i) {
        EXPECT_GE(m[i], 0.0f) << "wheel " << i;
        moment += m[i] * layout.wheels[i];
    }
    // Without wheels on both sides no split can balance: TrailerAxle has both wheels at z = -0.2,
    // so the moment is 1200 · -0.2 = -240 however the mass is shared.
    if (layout.balanceable) {
        EXPECT_NEAR(moment.x, 0.0f, 0.05f);
        EXPECT_NEAR(moment.z, 0.0f, 0.05f);
    }
}

INSTANTIATE_TEST_SUITE_P(
    VehicleWheels, SprungMasses,
    ::testing::Values(
        Layout{"Centred", {{-0.78f, 0, 1.3f}, {0.78f, 0, 1.3f}, {-0.78f, 0, -1.3f}, {0.78f, 0, -1.3f}}, true},
        Layout{"NoseHeavy", {{-0.78f, 0, 1.0f}, {0.78f, 0, 1.0f}, {-0.78f, 0, -1.6f}, {0.78f, 0, -1.6f}}, true},
        Layout{"LeftHeavy", {{-0.5f, 0, 1.3f}, {1.0f, 0, 1.3f}, {-0.5f, 0, -1.3f}, {1.0f, 0, -1.3f}}, true},
        Layout{"SixWheelTruck",
               {{-1, 0, 2.5f}, {1, 0, 2.5f}, {-1, 0, -1.0f}, {1, 0, -1.0f}, {-1, 0, -2.4f}, {1, 0, -2.4f}},
               true},
        Layout{"TrailerAxle", {{-0.9f, 0, -0.2f}, {0.9f, 0, -0.2f}}, false},
        Layout{"AllBehind", {{-0.8f, 0, -1.0f}, {0.8f, 0, -1.0f}, {-0.8f, 0, -3.0f}, {0.8f, 0, -3.0f}}, false},
        Layout{"OneWheel", {{0, 0, 0.4f}}, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(VehicleWheels, FourWheelSplitFollowsTheAxleLever)
{
    // Front axle share = M·(z_cm − z_rear)/(z_front − z_rear), halved per side.
    const std::vector<glm::vec3> wheels = {
        {-0.78f, -0.2f, 1.0f}, {0.78f, -0.2f, 1.0f}, {-0.78f, -0.2f, -1.6f}, {0.78f, -0.2f, -1.6f}};
    const std::vector<float> m = VehicleWheels::sprungMasses(wheels, 1200.0f);
    // 1200 · 1.6 / 2.6 is about 738.5, so each front wheel carries 369.2 and each rear wheel
    // 230.8.
    const float front = 1200.0f * 1.6f / 2.6f;
    EXPECT_NEAR(m[0], front / 2.0f, 0.01f);
    EXPECT_NEAR(m[1], front / 2.0f, 0.01f);
    EXPECT_NEAR(m[2], (1200.0f - front) / 2.0f, 0.01f);
    EXPECT_NEAR(m[3], (1200.0f - front) / 2.0f, 0.01f);

    // Both wheels share one z, so the axle formula above would divide by zero; only the sideways
    // symmetry decides, 400 each.
    const std::vector<glm::vec3> axle = {{-0.9f, 0.0f, -0.2f}, {0.9f, 0.0f, -0.2f}};
    const std::vector<float> trailer = VehicleWheels::sprungMasses(axle, 800.0f);
    EXPECT_NEAR(trailer[0], 400.0f, 0.01f);
    EXPECT_NEAR(trailer[1], 400.0f, 0.01f);

    EXPECT_TRUE(VehicleWheels::sprungMasses({}, 1200.0f).empty());
    EXPECT_EQ(VehicleWheels::sprungMasses(axle, 0.0f), std::vector<float>(2, 0.0f));
}
