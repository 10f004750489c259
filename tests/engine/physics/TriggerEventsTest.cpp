// Trigger events through the component layer: who hears what, and when.
#include "ComponentWorld.h"

#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/SphereCollider.h"

#include "engine/core/Object.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

using namespace engine;

namespace {

// Something passing through a trigger volume: `visitor` is the collider's object, `root` the
// object of its body (the same object when the collider sits on the body itself).
struct Passage {
    GameObject* visitor = nullptr;
    GameObject* root = nullptr;
    // The other side of the meeting; usually a trigger, but a solid box in ZonePastPost.
    GameObject* volume = nullptr;
};

struct PassageCase {
    const char* name;
    // A factory, not a finished Passage: the table of cases is built before any test's world
    // exists, so the objects are made inside the test body.
    std::function<Passage()> make;
    // Must be long enough for the visitor to enter and leave again, as the test expects an exit.
    float seconds;
};

// The slab spans y from 0.75 to 1.25, so the ball of radius 0.25 overlaps it while its centre
// falls from 1.5 to 0.5. With gravity near 9.8 that is from about 0.55 s to 0.71 s, well inside
// the 1.2 s run.
Passage FallingSphere()
{
    Passage p;
    p.volume = ComponentWorld::Box("Volume", glm::vec3(0, 1, 0), glm::vec3(2, 0.5f, 2), 0.0f, true);
    p.visitor = GameObject::Create("Ball");
    p.visitor->transform().SetPosition(glm::vec3(0, 3, 0));
    p.visitor->AddComponent<SphereCollider>()->radius = 0.25f;
    p.visitor->AddComponent<Rigidbody>();
    p.root = p.visitor;
    return p;
}

// Without gravity the crate keeps its height. Half sizes of 0.5 and 0.25 make the two overlap for
// x between -0.75 and 0.75, which at speed 5 from -3 is from 0.45 s to 0.75 s.
Passage SlidingBox()
{
    Passage p;
    p.volume = ComponentWorld::Box("Volume", glm::vec3(0, 0, 0), glm::vec3(1, 1, 1), 0.0f, true);
    p.visitor = ComponentWorld::Box("Crate", glm::vec3(-3, 0, 0), glm::vec3(0.5f), 10.0f);
    BodyOf(p.visitor)->useGravity = false;
    BodyOf(p.visitor)->SetVelocity(glm::vec3(5, 0, 0));
    p.root = p.visitor;
    return p;
}

// A sensor trigger on a child of a body, through a static trigger: a car's corner sensor and a
// parking spot.
Passage SensorThroughSpot()
{
    Passage p;
    p.volume = ComponentWorld::Box("Spot", glm::vec3(0, 0, 0), glm::vec3(2, 1, 2), 0.0f, true);
    p.root = GameObject::Create("Car");
    p.root->transform().SetPosition(glm::vec3(-4, 0, 0));
    auto* body = p.root->AddComponent<Rigidbody>();
    body->useGravity = false;
    body->SetVelocity(glm::vec3(4, 0, 0));
    // The trigger's object is a child, so visitor and root differ and both are expected to hear
    // the events. The sensor starts at x = -3.5 and overlaps the spot between -1.1 and 1.1, from
    // 0.6 s to 1.15 s at speed 4.
    p.visitor = p.root->AddChild("sensor1");
    p.visitor->transform().SetLocalPosition(glm::vec3(0.5f, 0, 0));
    auto* box = p.visitor->AddComponent<BoxCollider>();
    box->size = glm::vec3(0.2f);
    box->isTrigger = true;
    return p;
}

// A trigger zone of a body passing a static solid post: a parking sensor's zone and an obstacle.
Passage ZonePastPost()
{
    Passage p;
    p.volume = ComponentWorld::Box("Post", glm::vec3(0, 0, 0), glm::vec3(0.3f, 2, 0.3f));
    p.root = GameObject::Create("Car");
    p.root->transform().SetPosition(glm::vec3(0, 0, -4));
    auto* body = p.root->AddComponent<Rigidbody>();
    body->useGravity = false;
    body->SetVelocity(glm::vec3(0, 0, 3));
    p.visitor = p.root->AddChild("0");
    auto* box = p.visitor->AddComponent<BoxCollider>();
    box->size = glm::vec3(1.0f, 0.5f, 0.5f);
    // As a trigger the zone is not stopped by the solid post. It overlaps while z lies between
    // -0.4 and 0.4, from 1.2 s to about 1.47 s at speed 3.
    box->isTrigger = true;
    return p;
}

// A capsule lying along its Z axis, turned, dropped through the slab.
Passage FallingCapsule()
{
    Passage p;
    p.volume = ComponentWorld::Box("Volume", glm::vec3(0, 1, 0), glm::vec3(2, 0.5f, 2), 0.0f, true);
    p.visitor = GameObject::Create("Pill");
    // The 30 degree turn about x tilts the long axis out of the horizontal, so both the axis
    // choice and the rotation shape the overlap.
    p.visitor->transform().SetPositionAndRotation(glm::vec3(0, 3, 0),
                                                  glm::angleAxis(glm::radians(30.0f), glm::vec3(1, 0, 0)));
    auto* capsule = p.visitor->AddComponent<CapsuleCollider>();
    capsule->radius = 0.2f;
    capsule->height = 0.8f;
    capsule->direction = 2;
    p.visitor->AddComponent<Rigidbody>();
    p.root = p.visitor;
    return p;
}

// A kinematic body swept through by MovePosition every frame.
Passage SweptKinematic()
{
    Passage p;
    p.volume = ComponentWorld::Box("Volume", glm::vec3(0, 0, 0), glm::vec3(1, 1, 1), 0.0f, true);
    p.visitor = ComponentWorld::Box("Lift", glm::vec3(0, -3, 0), glm::vec3(0.4f), 5.0f);
    // A kinematic body does not fall; the test moves it by 0.1 a frame. It overlaps between y =
    // -0.7 and 0.7, so from -3 it takes 37 frames to reach the far edge, and the run must have
    // more than that.
    BodyOf(p.visitor)->SetKinematic(true);
    p.root = p.visitor;
    return p;
}

class TriggerPassage : public ComponentWorld, public ::testing::WithParamInterface<PassageCase> {};

} // namespace

TEST_P(TriggerPassage, EveryListenerHearsOneEnterStaysThenOneExit)
{
    const Passage p = GetParam().make();
    // The logs go on before the first step, so that no enter is missed.
    ContactLog* volume = LogOn(p.volume);
    ContactLog* visitor = LogOn(p.visitor);
    // Null when the collider sits on the body's own object, so one object does not get two logs.
    ContactLog* root = p.root != p.visitor ? LogOn(p.root) : nullptr;
    Rigidbody* lift = BodyOf(p.visitor);
    const int frames = static_cast<int>(GetParam().seconds / kStep);
    for (int i = 0; i < frames; ++i) {
        // Only the kinematic case is moved by hand; the others travel by gravity or velocity.
        if (lift != nullptr && lift->isKinematic())
            lift->MovePosition(lift->position() + glm::vec3(0, 0.1f, 0));
        Step();
    }

    const std::string other = p.volume->name;
    for (ContactLog* log : {visitor, root}) {
        if (log == nullptr)
            continue;
        SCOPED_TRACE(log->gameObject().name);
        EXPECT_EQ(log->Count("TriggerEnter " + other), 1);
        EXPECT_EQ(log->Count("TriggerExit " + other), 1);
        EXPECT_GE(log->Count("TriggerStay " + other), 2);
        // Guards front() and back() below. With the one enter first and the one exit last, every
        // stay must lie between them.
        ASSERT_FALSE(log->lines.empty());
        EXPECT_EQ(log->lines.front(), "TriggerEnter " + other);
        EXPECT_EQ(log->lines.back(), "TriggerExit " + other);
    }
    // The volume hears of the visitor's collider, not of its body's object.
    EXPECT_EQ(volume->Count("TriggerEnter " + p.visitor->name), 1);
    EXPECT_EQ(volume->Count("TriggerExit " + p.visitor->name), 1);
    EXPECT_EQ(volume->Count("TriggerStay " + p.visitor->name), visitor->Count("TriggerStay " + other));
    // Nothing but trigger events may reach the volume, even where it is a solid box that could
    // report collisions.
    EXPECT_EQ(static_cast<int>(volume->lines.size()), volume->CountPrefix("Trigger"));
    EXPECT_EQ(physics->touchingPairs(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Components, TriggerPassage,
    ::testing::Values(PassageCase{"SphereFallsThroughASlab", FallingSphere, 1.2f},
                      PassageCase{"CapsuleFallsThroughASlab", FallingCapsule, 1.2f},
                      PassageCase{"BoxSlidesThrough", SlidingBox, 1.6f},
                      PassageCase{"BodysTriggerThroughATrigger", SensorThroughSpot, 2.5f},
                      PassageCase{"BodysTriggerPastASolid", ZonePastPost, 3.0f},
                      PassageCase{"KinematicSweptThrough", SweptKinematic, 1.0f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ComponentWorld, BoundingBoxOverlapAloneRaisesNothing)
{
    // A sphere in the corner of a turned box's bounding box: Bullet pairs them, they never touch.
    GameObject* volume = Box("Volume", glm::vec3(0), glm::vec3(2.0f), 0.0f, true);
    volume->transform().SetRotation(glm::angleAxis(glm::radians(45.0f), glm::vec3(0, 1, 0)));
    GameObject* ball = GameObject::Create("Ball");
    // Turned by 45 degrees, the box of size 2 has bounds reaching about 1.41 along x and z, so (1,
    // 1) is inside them. Along the box's own axis the ball is also 1.41 out, while the face is at
    // 1, leaving a gap of about 0.31 beyond its radius.
    ball->transform().SetPosition(glm::vec3(1.0f, 0.0f, 1.0f));
    ball->AddComponent<SphereCollider>()->radius = 0.1f;
    ball->AddComponent<Rigidbody>()->SetKinematic(true);
    ContactLog* log = LogOn(volume);
    const Bounds box = BoxOf(volume)->bounds();
    ASSERT_TRUE(glm::all(glm::lessThan(glm::abs(ball->transform().position() - box.center), box.extents)));
    Run(0.4f);
    EXPECT_TRUE(log->lines.empty()) << log->lines.front();

    // Moved truly inside, the same ball does raise an enter, so the silence before was not a deaf
    // log.
    ball->transform().SetPosition(glm::vec3(0.2f, 0.0f, 0.1f));
    Step();
    EXPECT_EQ(log->Count("TriggerEnter Ball"), 1);
}

namespace {

enum class Departure { DeactivateVisitor, DestroyVisitor, DisableVisitorCollider, DeactivateVolume,
                       DestroyVolume, DestroyVolumeInItsStay };

struct DepartureCase {
    const char* name;
    Departure how;
};

class TriggerDeparture : public ComponentWorld, public ::testing::WithParamInterface<DepartureCase> {};

} // namespace

TEST_P(TriggerDeparture, SurvivorHearsOneExitAndNothingAfter)
{
    GameObject* volume = Box("Spot", glm::vec3(0), glm::vec3(3.0f), 0.0f, true);
    GameObject* car = GameObject::Create("Car");
    car->AddComponent<Rigidbody>()->SetKinematic(true);
    GameObject* sensor = car->AddChild("sensor1");
    auto* box = sensor->AddComponent<BoxCollider>();
    box->size = glm::vec3(0.2f);
    box->isTrigger = true;
    ContactLog* spotLog = LogOn(volume);
    // On the car and not on the sensor, because in one case the sensor is destroyed while this log
    // is still read.
    ContactLog* carLog = LogOn(car);
    Run(0.1f);
    ASSERT_EQ(spotLog->Count("TriggerEnter sensor1"), 1);
    ASSERT_EQ(carLog->Count("TriggerEnter Spot"), 1);

    const Departure how = GetParam().how;
    const bool visitorLeaves = how == Departure::DeactivateVisitor || how == Departure::DestroyVisitor ||
                               how == Departure::DisableVisitorCollider;
    switch (how) {
    case Departure::DeactivateVisitor: sensor->SetActive(false); break;
    case Departure::DestroyVisitor: Object::Destroy(sensor); break;
    case Departure::DisableVisitorCollider: box->SetEnabled(false); break;
    case Departure::DeactivateVolume: volume->SetActive(false); break;
    case Departure::DestroyVolume: Object::Destroy(volume); break;
    case Departure::DestroyVolumeInItsStay:
        // Destroys the spot from inside its own callback, while events are being handed out; the
        // car must still get its exit.
        spotLog->on = [](ContactLog& self, const std::string& event, Collider&) {
            if (event == "TriggerStay")
                Object::Destroy(&self.gameObject());
        };
        break;
    }
    const std::size_t spotBefore = spotLog->lines.size();
    Run(0.2f);

    // The survivor: the spot when the sensor left, else the sensor's car.
    ContactLog* survivor = visitorLeaves ? spotLog : carLog;
    const std::string departed = visitorLeaves ? "sensor1" : "Spot";
    EXPECT_EQ(survivor->Count("TriggerExit " + departed), 1);
    EXPECT_EQ(survivor->lines.back(), "TriggerExit " + departed);
    if (visitorLeaves) {
        // The car's object is still there, yet it must hear no exit when its own sensor is what
        // left.
        EXPECT_EQ(carLog->Count("TriggerExit Spot"), 0);
    } else if (how == Departure::DeactivateVolume) {   // a destroyed spot's log is gone with it
        EXPECT_EQ(spotLog->lines.size(), spotBefore) << "the departing side heard " << spotLog->lines.back();
    }
    EXPECT_EQ(physics->touchingPairs(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Components, TriggerDeparture,
    ::testing::Values(DepartureCase{"DeactivateVisitor", Departure::DeactivateVisitor},
                      DepartureCase{"DestroyVisitor", Departure::DestroyVisitor},
                      DepartureCase{"DisableVisitorCollider", Departure::DisableVisitorCollider},
                      DepartureCase{"DeactivateVolume", Departure::DeactivateVolume},
                      DepartureCase{"DestroyVolume", Departure::DestroyVolume},
                      DepartureCase{"DestroyVolumeInItsStay", Departure::DestroyVolumeInItsStay}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ComponentWorld, ReactivatedVisitorEntersAgain)
{
    GameObject* volume = Box("Spot", glm::vec3(0), glm::vec3(3.0f), 0.0f, true);
    GameObject* ball = Box("Ball", glm::vec3(0), glm::vec3(0.3f), 1.0f);
    BodyOf(ball)->SetKinematic(true);
    ContactLog* log = LogOn(volume);
    Step(3);
    ball->SetActive(false);
    Step(3);
    ball->SetActive(true);
    Step(3);
    EXPECT_EQ(log->Count("TriggerEnter Ball"), 2);
    EXPECT_EQ(log->Count("TriggerExit Ball"), 1);
    // Two active spells of three steps give six stays: the step that raises the enter raises a
    // stay too, and the inactive steps raise none.
    EXPECT_EQ(log->Count("TriggerStay Ball"), 6);
}

TEST_F(ComponentWorld, TriggersNeverPushAndStaticPairsNeverReport)
{
    Ground();
    GameObject* spot = Box("Spot", glm::vec3(0, 0.25f, 0), glm::vec3(2, 1, 2), 0.0f, true);   // in the ground
    // The spot's top is at 0.75, so a crate held up by it would rest at y = 1.0; resting on the
    // ground it sits at 0.25.
    GameObject* crate = Box("Crate", glm::vec3(0, 2, 0), glm::vec3(0.5f), 20.0f);
    ContactLog* spotLog = LogOn(spot);
    Run(2.0f);
    // The crate fell through the spot onto the ground, unhindered; the spot never heard of the
    // ground it overlaps.
    EXPECT_NEAR(crate->transform().position().y, 0.25f, 0.02f);
    EXPECT_EQ(spotLog->Count("TriggerEnter Crate"), 1);
    EXPECT_EQ(spotLog->CountPrefix("TriggerEnter Ground"), 0);
    EXPECT_EQ(spotLog->CountPrefix("TriggerStay Ground"), 0);
}
