/*
 * Checks the tyre grip curve by itself, without a simulation: grip rises to an extremum, eases to
 * an asymptote and stays there, the same for either sign of slip, with stiffness scaling the
 * whole. The tests compare evaluate, slope and peak with hand-worked points, numeric derivatives
 * and each other, and also feed in broken curves and NaN slips.
 */
#include "engine/physics/WheelFrictionCurve.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

using engine::WheelFrictionCurve;

TEST(WheelFrictionCurve, PassesThroughItsPointsOnBothSides)
{
    const WheelFrictionCurve c{0.4f, 1.0f, 0.8f, 0.5f, 1.0f};
    struct Point {
        float slip, grip;
    };
    // With t = slip / 0.4, a slip of 0.2 gives 2·0.5 - 0.25 = 0.75. At 0.6, midway between the two
    // points, grip is the mean of 1.0 and 0.5, again 0.75.
    const Point points[] = {
        {0.0f, 0.0f},  {0.2f, 0.75f},  // rising part: ye·(2t − t²) at t = 0.5
        {0.4f, 1.0f},  {0.6f, 0.75f},  // halfway down the ease to the asymptote
        {0.8f, 0.5f},  {3.0f, 0.5f},   {100.0f, 0.5f},
    };
    for (const Point& p : points) {
        EXPECT_NEAR(c.evaluate(p.slip), p.grip, 1e-6f) << "slip " << p.slip;
        EXPECT_NEAR(c.evaluate(-p.slip), p.grip, 1e-6f) << "slip " << -p.slip;
    }
    EXPECT_FLOAT_EQ(c.peak(), 1.0f);
}

TEST(WheelFrictionCurve, StiffnessScalesEveryValue)
{
    WheelFrictionCurve soft = WheelFrictionCurve::sidewaysDefault();
    WheelFrictionCurve hard = soft;
    hard.stiffness = 2.0f;
    for (float s = 0.0f; s < 1.5f; s += 0.05f)
        EXPECT_NEAR(hard.evaluate(s), 2.0f * soft.evaluate(s), 1e-6f) << "slip " << s;
    EXPECT_FLOAT_EQ(hard.peak(), 2.0f * soft.peak());
}

TEST(WheelFrictionCurve, SlopeIsTheDerivativeEverywhere)
{
    // The tyre solver's Newton steps use it; a wrong slope would only show as slow convergence.
    const WheelFrictionCurve curves[] = {WheelFrictionCurve::forwardDefault(),
                                         WheelFrictionCurve::sidewaysDefault(),
                                         {0.1f, 1.2f, 0.3f, 1.4f, 1.5f}};
    for (const WheelFrictionCurve& c : curves) {
        // Start and stride keep s - h above zero, where the mirrored curve has a corner, and keep
        // samples further than h from the third curve's joints at 0.1 and 0.3: the nearest are
        // 0.097 and 0.307.
        for (float s = 0.013f; s < 1.2f; s += 0.021f) {
            const float h = 1e-3f;
            const float numeric = (c.evaluate(s + h) - c.evaluate(s - h)) / (2.0f * h);
            EXPECT_NEAR(c.slope(s), numeric, 0.02f * std::max(1.0f, std::fabs(numeric)))
                << "slip " << s << " extremum " << c.extremumSlip;
            // slope goes by the magnitude of slip; the true derivative of a symmetric curve would
            // change sign here.
            EXPECT_NEAR(c.slope(-s), c.slope(s), 1e-6f);
        }
    }
}

TEST(WheelFrictionCurve, BrokenAuthoringStillGivesFiniteGrip)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const WheelFrictionCurve curves[] = {
        {0.0f, 1.0f, 0.0f, 0.6f, 1.0f},     // zero slips
        {0.5f, 1.0f, 0.2f, 0.6f, 1.0f},     // asymptote before the extremum
        {0.4f, -1.0f, 0.8f, -0.5f, 1.0f},   // negative values
        {0.4f, 1.0f, 0.8f, 0.5f, -2.0f},    // negative stiffness
    };
    for (const WheelFrictionCurve& c : curves) {
        for (float s : {0.0f, 0.1f, 0.3f, 0.6f, 2.0f, nan}) {
            const float g = c.evaluate(s);
            EXPECT_TRUE(std::isfinite(g)) << "slip " << s;
            EXPECT_GE(g, 0.0f);
            EXPECT_LE(g, std::max(c.peak(), 0.0f) + 1e-6f);
            EXPECT_TRUE(std::isfinite(c.slope(s)));
        }
    }
    // A slip of 1.0 lies past both points of these two curves, so the asymptote value 0.6 must
    // come out whatever their order.
    EXPECT_FLOAT_EQ(curves[0].evaluate(1.0f), 0.6f);
    EXPECT_FLOAT_EQ(curves[1].evaluate(1.0f), 0.6f);
}

TEST(WheelFrictionCurve, ValueWithSlopeGivesTheSameBitsAsBothApart)
{
    // The tyre solver takes both from one call; a run must not change with which one it uses.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const WheelFrictionCurve curves[] = {WheelFrictionCurve::forwardDefault(),
                                         WheelFrictionCurve::sidewaysDefault(),
                                         {0.1f, 1.2f, 0.3f, 1.4f, 1.5f},
                                         {0.0f, 1.0f, 0.0f, 0.6f, 1.0f},
                                         {0.5f, 1.0f, 0.2f, 0.6f, 1.0f},
                                         {0.4f, -1.0f, 0.8f, -0.5f, 1.0f},
                                         {0.4f, 1.0f, 0.8f, 0.5f, -2.0f}};
    for (const WheelFrictionCurve& c : curves) {
        // Some samples fall exactly on a curve's joints, such as 0.1, 0.4 and 0.8, where two
        // separate calculations could pick different branches.
        for (float s : {0.0f, 1e-7f, 0.05f, 0.1f, 0.2f, 0.4f, 0.55f, 0.8f, 0.81f, 3.0f, nan}) {
            for (float slip : {s, -s}) {
                // If evaluate left the slope unwritten, this start value would remain and show up
                // as a mismatch below.
                float slope = -1.0f;
                const float value = c.evaluate(slip, slope);
                const float apart = c.evaluate(slip);
                // Bits are compared because == calls 0.0 and -0.0 equal, and NaN unequal to
                // itself.
                EXPECT_EQ(std::memcmp(&value, &apart, sizeof value), 0) << "slip " << slip;
                const float slopeApart = c.slope(slip);
                EXPECT_EQ(std::memcmp(&slope, &slopeApart, sizeof slope), 0)
                    << "slip " << slip << " extremum " << c.extremumSlip << " stiffness " << c.stiffness;
            }
        }
    }
}
