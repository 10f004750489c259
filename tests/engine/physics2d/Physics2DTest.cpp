// The interface's 2D triggers: outlines that follow their widgets, and enter / stay / exit once a
// frame to the behaviours on both sides.

#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics2d/CircleCollider2D.h"
#include "engine/physics2d/ITriggerHandler2D.h"
#include "engine/physics2d/Physics2DSystem.h"
#include "engine/physics2d/Shape2D.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiScreen.h"

#include <gtest/gtest.h>
#include <glm/glm.hpp>

#include <string>
#include <vector>

using namespace engine;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

TEST(Shape2DTest, OverlapTellsTouchingFromApart) {
    const auto square = [](glm::vec2 c, float half) {
        return Shape2D::Quad({c + glm::vec2(-half, -half), c + glm::vec2(-half, half), c + glm::vec2(half, half),
                              c + glm::vec2(half, -half)});
    };
    // A square of half-width 10 turned by 45°: its corners reach 14.14 from the centre.
    const auto diamond = [](glm::vec2 c, float half) {
        const float r = half * std::sqrt(2.0f);
        return Shape2D::Quad({c + glm::vec2(0, -r), c + glm::vec2(-r, 0), c + glm::vec2(0, r), c + glm::vec2(r, 0)});
    };
    struct Case {
        const char* label;
        Shape2D a, b;
        bool overlap;
    };
    const Case cases[] = {
        {"circles just touching", Shape2D::Circle({0, 0}, 10), Shape2D::Circle({20, 0}, 10), true},
        {"circles apart", Shape2D::Circle({0, 0}, 10), Shape2D::Circle({20.1f, 0}, 10), false},
        {"circle inside a box", Shape2D::Circle({0, 0}, 1), square({0, 0}, 50), true},
        {"circle near a box's corner but outside it", Shape2D::Circle({18, 18}, 10), square({0, 0}, 10), false},
        {"circle over a box's corner", Shape2D::Circle({16, 16}, 10), square({0, 0}, 10), true},
        {"circle beside an edge", Shape2D::Circle({19, 0}, 10), square({0, 0}, 10), true},
        // Their bounding boxes meet; the turned square's sides do not reach the other square.
        {"turned square in the bounds only", diamond({0, 0}, 10), square({22, 22}, 10), false},
        {"turned square over a side", diamond({0, 0}, 10), square({23, 0}, 10), true},
        {"box inside a box", square({0, 0}, 2), square({0, 0}, 50), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(Shape2D::Overlap(c.a, c.b), c.overlap);
        EXPECT_EQ(Shape2D::Overlap(c.b, c.a), c.overlap);
    }
}

// Writes every 2D event it hears as "enter other", "stay other", "exit other".
class Listener : public Behaviour, public ITriggerHandler2D {
public:
    std::vector<std::string> heard;
    void OnTriggerEnter2D(Collider2D& other) override { heard.push_back("enter " + other.gameObject().name); }
    void OnTriggerStay2D(Collider2D& other) override { heard.push_back("stay " + other.gameObject().name); }
    void OnTriggerExit2D(Collider2D& other) override { heard.push_back("exit " + other.gameObject().name); }
    std::vector<std::string> Take() { return std::exchange(heard, {}); }
};

using Lines = std::vector<std::string>;

class Physics2DTest : public ::testing::Test {
protected:
    void SetUp() override {
        Runtime::Reset();
        UiScreen::Reset();
        Log::SetEcho(false);
        Runtime::EmplaceSystem<Physics2DSystem>();
        GameObject* go = GameObject::Create("Canvas");
        go->AddComponent<Canvas>();
        go->AddComponent<CanvasScaler>();
        canvas = &RectTransform::Of(*go);
    }
    void TearDown() override {
        Runtime::Reset();
        UiScreen::Reset();
    }

    // A widget centred on `center` (canvas units from the canvas centre).
    static RectTransform& Widget(RectTransform& parent, const std::string& name, glm::vec2 center) {
        RectTransform& rt = parent.CreateChild(name);
        rt.anchoredPosition = center;
        rt.sizeDelta = {20.0f, 20.0f};
        return rt;
    }
    static CircleCollider2D& Circle(RectTransform& rt, float radius, bool trigger) {
        auto* c = rt.gameObject().AddComponent<CircleCollider2D>();
        c->radius = radius;
        c->isTrigger = trigger;
        return *c;
    }
    static void Frames(int n) {
        for (int i = 0; i < n; ++i) Runtime::RunFrame(kFrame);
    }

    RectTransform* canvas = nullptr;
};

TEST_F(Physics2DTest, BothSidesHearEnterThenStayThenExitAsTheWidgetsMove) {
    RectTransform& sensor = Widget(*canvas, "sensor", {0, 0});
    Circle(sensor, 10, true);
    auto& sensorEars = *sensor.gameObject().AddComponent<Listener>();
    RectTransform& peg = Widget(*canvas, "peg", {100, 0});
    Circle(peg, 10, false);
    auto& pegEars = *peg.gameObject().AddComponent<Listener>();

    Frames(2);
    EXPECT_TRUE(sensorEars.Take().empty());

    peg.anchoredPosition = {15, 0};
    Frames(1);
    EXPECT_EQ(sensorEars.Take(), Lines{"enter peg"});
    EXPECT_EQ(pegEars.Take(), Lines{"enter sensor"});
    Frames(2);
    EXPECT_EQ(sensorEars.Take(), (Lines{"stay peg", "stay peg"}));
    EXPECT_EQ(pegEars.Take(), (Lines{"stay sensor", "stay sensor"}));

    peg.anchoredPosition = {-100, 0};
    Frames(1);
    EXPECT_EQ(sensorEars.Take(), Lines{"exit peg"});
    EXPECT_EQ(pegEars.Take(), Lines{"exit sensor"});
    Frames(1);
    EXPECT_TRUE(sensorEars.Take().empty());
}

TEST_F(Physics2DTest, OnlyPairsWithATriggerOnDifferentObjectsReport) {
    // An object with a solid and a trigger outline over each other: no pair with itself.
    RectTransform& x = Widget(*canvas, "x", {0, 0});
    Circle(x, 10, false);
    Circle(x, 12, true);
    auto& ears = *x.gameObject().AddComponent<Listener>();
    // Two solids over each other, far away: solids do not report.
    RectTransform& solidA = Widget(*canvas, "solidA", {300, 0});
    Circle(solidA, 10, false);
    auto& solidEars = *solidA.gameObject().AddComponent<Listener>();
    Circle(Widget(*canvas, "solidB", {305, 0}), 10, false);
    Frames(1);
    EXPECT_TRUE(ears.Take().empty());
    EXPECT_TRUE(solidEars.Take().empty());

    // A trigger over x meets both of its outlines.
    Circle(Widget(*canvas, "zone", {-15, 0}), 10, true);
    Frames(1);
    EXPECT_EQ(ears.Take(), (Lines{"enter zone", "enter zone"}));
}

TEST_F(Physics2DTest, SwitchedOffAndOnInOneFrameEntersAgainWithoutMoving) {
    RectTransform& sensor = Widget(*canvas, "sensor", {0, 0});
    Circle(sensor, 10, true);
    auto& ears = *sensor.gameObject().AddComponent<Listener>();
    RectTransform& holder = Widget(*canvas, "holder", {0, 0});
    RectTransform& prize = Widget(holder, "prize", {0, 0});
    Circle(prize, 10, false);
    Frames(1);
    EXPECT_EQ(ears.Take(), Lines{"enter prize"});

    // What the wheel does at rest: its object off and on again between two passes.
    holder.gameObject().SetActive(false);
    holder.gameObject().SetActive(true);
    Frames(1);
    EXPECT_EQ(ears.Take(), (Lines{"exit prize", "enter prize"}));

    holder.gameObject().SetActive(false);
    Frames(2);
    EXPECT_EQ(ears.Take(), Lines{"exit prize"});

    // A listener that is switched off hears nothing, and nothing is kept for it.
    ears.SetEnabled(false);
    holder.gameObject().SetActive(true);
    Frames(1);
    EXPECT_TRUE(ears.Take().empty());
}

TEST_F(Physics2DTest, DestroyedSideEndsTheContactAndIsNotReported) {
    RectTransform& sensor = Widget(*canvas, "sensor", {0, 0});
    Circle(sensor, 10, true);
    auto& ears = *sensor.gameObject().AddComponent<Listener>();
    RectTransform& peg = Widget(*canvas, "peg", {0, 0});
    Circle(peg, 10, false);
    Frames(1);
    ears.Take();
    Object::Destroy(&peg.gameObject());
    Frames(2);
    // Destroy takes effect at the end of the frame: one more stay, then no event names it.
    EXPECT_EQ(ears.Take(), Lines{"stay peg"});
    EXPECT_EQ(Runtime::GetSystem<Physics2DSystem>()->contactCount(), 0u);
}

TEST_F(Physics2DTest, OutlinesFollowTheTurnOfEveryParent) {
    // A pointer above a wheel; a box on the wheel's rim at the right comes under the pointer
    // only once the wheel has turned a quarter counter-clockwise.
    RectTransform& pointer = Widget(*canvas, "pointer", {0, 200});
    Circle(pointer, 8, true);
    auto& ears = *pointer.gameObject().AddComponent<Listener>();
    RectTransform& wheel = Widget(*canvas, "wheel", {0, 0});
    RectTransform& slot = Widget(wheel, "slot", {200, 0});
    auto* box = slot.gameObject().AddComponent<BoxCollider2D>();
    box->size = {40, 10};  // long along the radius
    Frames(1);
    EXPECT_TRUE(ears.Take().empty());

    wheel.transform().SetLocalEulerAngles({0, 0, 90});
    Frames(1);
    EXPECT_EQ(ears.Take(), Lines{"enter slot"});
    const Shape2D outline = box->WorldShape();
    EXPECT_NEAR(glm::distance(outline.corners()[0], outline.corners()[2]), glm::length(glm::vec2(40, 10)), 1e-3f);
    EXPECT_TRUE(outline.Contains(pointer.screenCenter()));

    // Scaled down to half, the rim comes in to 100: the pointer is clear.
    wheel.transform().SetLocalScale({0.5f, 0.5f, 1.0f});
    Frames(1);
    EXPECT_EQ(ears.Take(), Lines{"exit slot"});
}

TEST_F(Physics2DTest, BoxFitsItsWidgetRectangle) {
    RectTransform& rt = Widget(*canvas, "card", {0, 0});
    rt.pivot = {0.0f, 0.0f};
    rt.sizeDelta = {60, 30};
    auto* box = rt.gameObject().AddComponent<BoxCollider2D>();
    box->FitToRect();
    EXPECT_EQ(box->size, glm::vec2(60, 30));
    EXPECT_EQ(box->offset, glm::vec2(30, 15));
    EXPECT_TRUE(box->WorldShape().Contains(rt.screenCenter()));
}

}  // namespace
