// The rectangle shared by the renderer (clips, viewports) and the interface (layout, hit tests).

#include "engine/core/Rect.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

TEST(Rect, ContainsItsEdgesButARectWithoutAreaContainsNothing) {
    const Rect r({10, 20}, {30, 40});
    struct Case {
        glm::vec2 p;
        bool inside;
    };
    // Corners count: two touching widgets both hit there, and draw order decides.
    const Case cases[] = {
        {{25, 40}, true},    {{10, 20}, true},     {{40, 60}, true},
        {{9.9f, 40}, false}, {{40.1f, 40}, false}, {{25, 60.1f}, false},
    };
    for (const Case& c : cases) EXPECT_EQ(r.Contains(c.p), c.inside) << c.p.x << "," << c.p.y;
    EXPECT_FALSE(Rect(10, 20, 0, 40).Contains({10, 30}));
    EXPECT_FALSE(Rect(10, 20, -5, 40).Contains({8, 30}));
}

TEST(Rect, IntersectionIsTheCommonPartOrEmpty) {
    const Rect a(0, 0, 100, 50);
    EXPECT_EQ(a.Intersection(Rect(80, 10, 100, 100)), Rect(80, 10, 20, 40));
    EXPECT_EQ(a.Intersection(Rect(-10, -10, 500, 500)), a);
    // Apart on one axis only still has no area, whatever the other axis says.
    const Rect apart = a.Intersection(Rect(20, 60, 10, 10));
    EXPECT_TRUE(apart.empty());
    EXPECT_EQ(apart.size(), glm::vec2(0.0f));
    EXPECT_TRUE(a.Intersection(Rect(100, 0, 10, 10)).empty()) << "touching edges share no area";
}

}  // namespace
