// Rigidbody through the frame loop: freezing, teleports, forces, paused time, run-time bodies.
#include "ComponentWorld.h"

#include "engine/physics/SphereCollider.h"

#include "engine/core/Time.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace engine;

// Freezing is done by making the body kinematic. The spot's log tracks the sensor and the ground's
// log tracks the car's solid box, because the two must behave differently while frozen.
TEST_F(ComponentWorld, FrozenBodyStaysInItsTriggerAndResumesFromRest)
{
    // A car sliding into a parking spot is frozen there, as a crash or a finish freezes it, and
    // then released.
    Ground();
    // The spot reaches from x = -1.5 to 1.5. The sensor's leading edge starts at -2.9 and has 1.4
    // m to go, about 0.23 s at 6 m/s, so it is inside well before the 0.4 s run ends.
    GameObject* spot = Box("Spot", glm::vec3(0, 0.5f, 0), glm::vec3(3, 1, 3), 0.0f, true);
    GameObject* car = Box("Car", glm::vec3(-3, 0.5f, 0), glm::vec3(1.0f), 500.0f);
    GameObject* sensor = car->AddChild("sensor1");
    auto* box = sensor->AddComponent<BoxCollider>();
    box->size = glm::vec3(0.2f);
    box->isTrigger = true;
    Rigidbody* body = BodyOf(car);
    body->SetVelocity(glm::vec3(6, 0, 0));
    ContactLog* spotLog = LogOn(spot);
    ContactLog* groundLog = LogOn(GameObject::Find("Ground"));
    Run(0.4f);
    ASSERT_EQ(spotLog->Count("TriggerEnter sensor1"), 1);
    // The car must still be moving, or the freeze below would have nothing to stop.
    ASSERT_GT(glm::length(body->velocity()), 1.0f);

    body->SetKinematic(true);
    body->SetVelocity(glm::vec3(0.0f));
    body->SetAngularVelocity(glm::vec3(0.0f));
    const glm::vec3 frozenAt = car->transform().position();
    const glm::quat frozenTurn = car->transform().rotation();
    // Taken before the frozen second, so that only the events raised during it are compared.
    const int staysBefore = spotLog->Count("TriggerStay sensor1");
    Run(1.0f);
    // Compared exactly: even rounding noise written back to the transform would count as movement.
    EXPECT_EQ(car->transform().position(), frozenAt);
    EXPECT_EQ(car->transform().rotation(), frozenTurn);
    EXPECT_EQ(body->velocity(), glm::vec3(0.0f));
    EXPECT_TRUE(body->isKinematic());
    // Its sensor never left the spot; its box left the ground (kinematic against static).
    EXPECT_EQ(spotLog->Count("TriggerExit sensor1"), 0);
    // One second is 50 steps of 0.02 s, with one stay event for each, even though nothing moves.
    EXPECT_EQ(spotLog->Count("TriggerStay sensor1"), staysBefore + 50);
    EXPECT_EQ(groundLog->Count("CollisionExit Car"), 1);

    body->SetKinematic(false);
    // Read before any step, so the release itself must not bring the old velocity back.
    EXPECT_EQ(body->velocity(), glm::vec3(0.0f));
    Step();
    // From rest: one step of the ground holding it, nothing of the 6 m/s it had.
    EXPECT_LT(glm::length(body->velocity()), 0.3f);
    Run(0.5f);
    EXPECT_NEAR(car->transform().position().x, frozenAt.x, 0.01f);
    // The first enter came from the car standing on the ground at the start, the second from its
    // release.
    EXPECT_EQ(groundLog->Count("CollisionEnter Car"), 2);
    EXPECT_EQ(spotLog->Count("TriggerExit sensor1"), 0);
}

// Covers a body that starts kinematic, one frozen in full fall, and a freeze undone within a
// frame.
TEST_F(ComponentWorld, KinematicBodyFallsWhenReleasedAndFreezesMidAir)
{
    GameObject* ball = Box("Ball", glm::vec3(0, 10, 0), glm::vec3(0.5f), 1.0f);
    Rigidbody* body = BodyOf(ball);
    body->SetKinematic(true);   // before the body exists
    Run(0.5f);
    EXPECT_EQ(ball->transform().position(), glm::vec3(0, 10, 0));
    body->SetKinematic(false);
    Run(0.5f);
    // Half of g·t² over 0.5 s is 1.23 m, so about y = 8.77. Summing 25 discrete steps falls some 5
    // cm further, which the tolerance allows for.
    EXPECT_NEAR(ball->transform().position().y, 10.0f - 0.5f * 9.81f * 0.25f, 0.1f);
    ASSERT_LT(body->velocity().y, -4.0f);
    body->SetKinematic(true);   // falling at 5 m/s, and nobody zeroes its velocity
    // The freeze alone must clear the velocity, about 4.9 m/s by now.
    EXPECT_EQ(body->velocity(), glm::vec3(0.0f));
    const float y = ball->transform().position().y;
    Run(0.5f);
    EXPECT_EQ(ball->transform().position().y, y);
    // Let go within one frame of the freeze: it still starts from rest.
    body->SetKinematic(false);
    body->SetKinematic(true);
    body->SetKinematic(false);
    Step();
    // One step from rest gives 0.196 m/s; any speed kept from the fall would show up at once.
    EXPECT_NEAR(body->velocity().y, -9.81f * kStep, 1e-3f);
}

// Setting a transform directly must carry over to physics at the next step, for a dynamic body and
// for a collider without one.
TEST_F(ComponentWorld, MovedTransformsTeleportBodiesAndMoveStaticColliders)
{
    Ground();
    GameObject* crate = Box("Crate", glm::vec3(0, 0.25f, 0), glm::vec3(0.5f), 5.0f);
    GameObject* post = Box("Post", glm::vec3(5, 1, 0), glm::vec3(0.5f, 2, 0.5f));
    Run(0.3f);
    // A respawn: the crate goes elsewhere, turned; the post is moved by a level script.
    crate->transform().SetPositionAndRotation(glm::vec3(10, 0.25f, 3),
                                              glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));
    post->transform().SetPosition(glm::vec3(-5, 1, 0));
    Step();
    EXPECT_NEAR(glm::length(crate->transform().position() - glm::vec3(10, 0.25f, 3)), 0.0f, 0.01f);
    // For a quarter turn about Y the quaternion's y is sin(45°), about 0.707. This reads the body
    // and not the transform, so the turn must have reached it.
    EXPECT_NEAR(BodyOf(crate)->rotation().y, std::sin(glm::radians(45.0f)), 1e-3f);
    RaycastHit hit;
    // From y = 5 a 4.5 m ray ends at 0.5, short of the ground, so only the post, whose top is at y
    // = 2, could be hit. Its old place must now be empty.
    EXPECT_FALSE(Physics::Raycast(glm::vec3(5, 5, 0), glm::vec3(0, -1, 0), 4.5f, hit));
    ASSERT_TRUE(Physics::Raycast(glm::vec3(-5, 5, 0), glm::vec3(0, -1, 0), 4.5f, hit));
    EXPECT_EQ(hit.collider->gameObject().name, "Post");
    // A resized collider takes its new size.
    BoxOf(post)->size = glm::vec3(0.5f, 4, 0.5f);
    Step();
    ASSERT_TRUE(Physics::Raycast(glm::vec3(-5, 5, 0), glm::vec3(0, -1, 0), 4.5f, hit));
    // Centre at y = 1 plus half of the new height 4 puts the top at 3.
    EXPECT_NEAR(hit.point.y, 3.0f, 1e-4f);
}

TEST_F(ComponentWorld, PausedTimeMovesNothingAndRaisesNothing)
{
    Ground();
    GameObject* ball = Box("Ball", glm::vec3(0, 3, 0), glm::vec3(0.5f), 1.0f);
    GameObject* zone = Box("Zone", glm::vec3(0, 2, 0), glm::vec3(2, 0.2f, 2), 0.0f, true);
    ContactLog* log = LogOn(zone);
    // After 0.3 s the ball's underside is near y = 2.28, just above the zone's top at 2.1, and it
    // moves at almost 3 m/s.
    Run(0.3f);
    const glm::vec3 at = ball->transform().position();
    const glm::vec3 v = BodyOf(ball)->velocity();
    const std::size_t heard = log->lines.size();
    ASSERT_GT(glm::length(v), 1.0f);
    Time::timeScale = 0.0f;
    // With time running, 30 steps would carry the ball into the zone, so an unchanged log shows
    // that the pause held back events as well as motion.
    Step(30);
    EXPECT_EQ(ball->transform().position(), at);
    EXPECT_EQ(BodyOf(ball)->velocity(), v);
    EXPECT_EQ(log->lines.size(), heard);
    // The scale is static and not tied to this scene, so it has to be put back before the next
    // step can move anything.
    Time::timeScale = 1.0f;
    Step();
    EXPECT_LT(ball->transform().position().y, at.y);
}

namespace {

// One way of applying a force and the velocity it should leave.
struct ForceCase {
    const char* name;
    ForceMode mode;
    glm::vec3 value;
    glm::vec3 expectedVelocity;   // after one step, for a 2 kg body
};

class Forces : public ComponentWorld, public ::testing::WithParamInterface<ForceCase> {};

} // namespace

TEST_P(Forces, ChangeVelocityByTheirMode)
{
    GameObject* ball = Box("Ball", glm::vec3(0), glm::vec3(0.5f), 2.0f);
    Rigidbody* body = BodyOf(ball);
    // Gravity and angular drag are off so that the force alone accounts for the result.
    body->useGravity = false;
    body->angularDrag = 0.0f;
    Step();
    // The force is applied between steps, and its effect is read after the one that follows.
    body->AddForce(GetParam().value, GetParam().mode);
    Step();
    EXPECT_NEAR(glm::length(body->velocity() - GetParam().expectedVelocity), 0.0f, 1e-4f);
}

// Force and Acceleration act over one 0.02 s step, Impulse and VelocityChange at once. Only Force
// and Impulse divide by the 2 kg mass: 50 · 0.02 = 1 for Acceleration, 4 / 2 = 2 for Impulse, and
// 3 unchanged for VelocityChange.
INSTANTIATE_TEST_SUITE_P(
    Components, Forces,
    ::testing::Values(ForceCase{"Force", ForceMode::Force, {100, 0, 0}, {1, 0, 0}},      // 100/2·0.02
                      ForceCase{"Acceleration", ForceMode::Acceleration, {0, 50, 0}, {0, 1, 0}},
                      ForceCase{"Impulse", ForceMode::Impulse, {0, 0, 4}, {0, 0, 2}},
                      ForceCase{"VelocityChange", ForceMode::VelocityChange, {3, 0, 0}, {3, 0, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ComponentWorld, ForceOffTheCentreTurnsAndFrozenAxesHold)
{
    GameObject* bar = Box("Bar", glm::vec3(0), glm::vec3(2, 0.2f, 0.2f), 1.0f);
    Rigidbody* body = BodyOf(bar);
    body->useGravity = false;
    body->angularDrag = 0.0f;
    // The push is upward at the bar's +X end, 1 m from its centre, so it turns the bar about +Z.
    // The linear part does not depend on where it is applied: 10 / 1 kg = 10 m/s.
    body->AddForceAtPosition(glm::vec3(0, 10, 0), glm::vec3(1, 0, 0), ForceMode::Impulse);
    Step();
    EXPECT_GT(body->angularVelocity().z, 1.0f);
    EXPECT_NEAR(body->velocity().y, 10.0f, 1e-3f);
    const glm::vec3 tip = bar->transform().TransformPoint(glm::vec3(1, 0, 0));
    // A point on a rigid body moves at v + ω × r, with r measured from the centre of mass. The tip
    // is taken after the step, from the bar's turned pose.
    EXPECT_NEAR(glm::length(body->GetPointVelocity(tip) -
                            (body->velocity() + glm::cross(body->angularVelocity(), tip - body->worldCenterOfMass()))),
                0.0f, 1e-3f);

    body->constraints = RigidbodyConstraints::FreezeRotation | RigidbodyConstraints::FreezePositionY;
    // Both velocities are cleared so that what follows comes from the second impulse alone.
    body->SetVelocity(glm::vec3(0.0f));
    body->SetAngularVelocity(glm::vec3(0.0f));
    const glm::vec3 at = bar->transform().position();
    // The Y part and the turning effect both fall on frozen axes; only the 5 along X may get
    // through.
    body->AddForceAtPosition(glm::vec3(5, 10, 0), glm::vec3(1, 0, 0), ForceMode::Impulse);
    Step();
    EXPECT_EQ(body->angularVelocity(), glm::vec3(0.0f));
    EXPECT_EQ(bar->transform().position().y, at.y);
    // The free axis still takes its full share, 5 / 1 kg.
    EXPECT_NEAR(body->velocity().x, 5.0f, 1e-3f);
}

// Follows which body a collider belongs to as bodies are added and parents change.
TEST_F(ComponentWorld, BodyAddedAtRunTimeTakesItsCollidersAndReparentedOnesFollow)
{
    Ground();
    // No mass is given, so the crate has no Rigidbody yet and hangs at y = 2 as a static collider.
    GameObject* crate = Box("Crate", glm::vec3(0, 2, 0), glm::vec3(0.5f));
    GameObject* lid = crate->AddChild("Lid");
    lid->transform().SetLocalPosition(glm::vec3(0, 0.3f, 0));
    lid->AddComponent<BoxCollider>()->size = glm::vec3(0.6f, 0.1f, 0.6f);
    Run(0.2f);
    EXPECT_EQ(crate->transform().position().y, 2.0f);
    // The new body must pick up the colliders that already exist on the crate and on its child.
    Rigidbody* body = crate->AddComponent<Rigidbody>();
    body->mass = 3.0f;
    Run(1.0f);
    // The 1.75 m drop takes about 0.6 s, leaving time to settle. The crate then rests at half its
    // height, and the lid 0.3 above that at 0.55.
    EXPECT_NEAR(crate->transform().position().y, 0.25f, 0.02f);
    EXPECT_EQ(lid->GetComponent<BoxCollider>()->attachedRigidbody(), body);
    EXPECT_NEAR(lid->transform().position().y, 0.55f, 0.02f);

    // A static box put under the crate becomes part of it; taken out again, static again.
    GameObject* sticker = Box("Sticker", glm::vec3(3, 2, 0), glm::vec3(0.1f));
    Step();
    // A null attached body marks a static collider.
    EXPECT_EQ(BoxOf(sticker)->attachedRigidbody(), nullptr);
    sticker->transform().SetParent(&crate->transform(), false);
    // At local z = 0.3 the sticker spans 0.25 to 0.35, just outside the crate's face at 0.25, so a
    // ray coming from +Z meets it first.
    sticker->transform().SetLocalPosition(glm::vec3(0, 0, 0.3f));
    Step();
    EXPECT_EQ(BoxOf(sticker)->attachedRigidbody(), body);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(glm::vec3(0, 0.25f, 2), glm::vec3(0, 0, -1), 5.0f, hit));
    EXPECT_EQ(hit.collider, BoxOf(sticker));
    sticker->transform().SetParent(nullptr);
    // The crate is moved away so that the second ray can only find the sticker, which must have
    // stayed where it was when it was detached.
    crate->transform().SetPosition(glm::vec3(-3, 0.25f, 0));
    Step();
    EXPECT_EQ(BoxOf(sticker)->attachedRigidbody(), nullptr);
    ASSERT_TRUE(Physics::Raycast(glm::vec3(0, 0.25f, 2), glm::vec3(0, 0, -1), 5.0f, hit));
    EXPECT_EQ(hit.collider, BoxOf(sticker));
}

TEST_F(ComponentWorld, ComponentsMadeBeforeTheSystemJoinIt)
{
    // Drops the physics system that the fixture set up, so the objects below are made without one.
    Runtime::Reset();
    PhysicsSettings::RestoreDefaults();
    Ground();
    GameObject* ball = Box("Ball", glm::vec3(0, 1, 0), glm::vec3(0.5f), 1.0f);
    Step(10);   // no physics yet: nothing moves, nothing breaks
    EXPECT_EQ(ball->transform().position().y, 1.0f);
    // With no system a ray cast reports no hit, even though the ground and the ball are in its
    // path.
    EXPECT_FALSE(Physics::Raycast(glm::vec3(0, 5, 0), glm::vec3(0, -1, 0), 10.0f));
    // The system arrives after the objects and has to take in the ones already there; the ball
    // then falls and rests at half its size.
    physics = &Runtime::EmplaceSystem<PhysicsSystem>();
    Run(1.0f);
    EXPECT_NEAR(ball->transform().position().y, 0.25f, 0.02f);
    // And the system can go first: the objects stay readable and untouched.
    Runtime::RemoveSystem(*physics);
    // The fixture's pointer would otherwise refer to a removed system.
    physics = nullptr;
    const glm::vec3 at = ball->transform().position();
    Step(5);
    EXPECT_EQ(ball->transform().position(), at);
}

// No step is taken anywhere here, so bounds must follow the current transform and shape without
// the simulation's help.
TEST_F(ComponentWorld, BoundsFollowShapeAndPlaceAndAreEmptyWhenDisabled)
{
    GameObject* box = Box("Box", glm::vec3(1, 2, 3), glm::vec3(2, 1, 1));
    box->transform().SetRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));
    box->transform().SetLocalScale(glm::vec3(1, 2, 1));
    BoxOf(box)->center = glm::vec3(0.5f, 0, 0);
    // The local centre (0.5, 0, 0) turns into (0, 0, -0.5), which moves z from 3 to 2.5. The
    // scaled size (2, 2, 1) swaps x and z to become (1, 2, 2).
    Bounds b = BoxOf(box)->bounds();
    // Turned a quarter about Y: x becomes -z; scaled 2 in y.
    EXPECT_NEAR(glm::length(b.center - glm::vec3(1, 2, 2.5f)), 0.0f, 1e-5f);
    EXPECT_NEAR(glm::length(b.size() - glm::vec3(1, 2, 2)), 0.0f, 1e-5f);

    GameObject* ball = GameObject::Create("Ball");
    ball->transform().SetLocalScale(glm::vec3(1, 3, 2));
    auto* sphere = ball->AddComponent<SphereCollider>();
    sphere->radius = 0.5f;
    // A sphere stays a sphere under uneven scale and takes the largest factor: 0.5 · 3 = 1.5 on
    // each axis.
    EXPECT_NEAR(glm::length(sphere->bounds().extents - glm::vec3(1.5f)), 0.0f, 1e-5f);

    // A disabled collider reports zero bounds at the origin, not the last ones it had.
    BoxOf(box)->SetEnabled(false);
    b = BoxOf(box)->bounds();
    EXPECT_EQ(b.center, glm::vec3(0.0f));
    EXPECT_EQ(b.extents, glm::vec3(0.0f));
}
