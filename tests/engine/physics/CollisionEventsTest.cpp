// Contact events between solid colliders, and the things the drive model does in them.
#include "ComponentWorld.h"

#include "engine/physics/SphereCollider.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace engine;

TEST_F(ComponentWorld, LandingBoxEntersOnceStaysWhileRestingAndExitsWhenLifted)
{
    GameObject* ground = Ground();
    GameObject* crate = Box("Crate", glm::vec3(0, 1.25f, 0), glm::vec3(0.5f), 10.0f);
    ContactLog* groundLog = LogOn(ground);
    ContactLog* crateLog = LogOn(crate);
    Run(2.0f);

    EXPECT_EQ(crateLog->Count("CollisionEnter Ground"), 1);
    EXPECT_EQ(groundLog->Count("CollisionEnter Crate"), 1);
    EXPECT_EQ(crateLog->Count("CollisionExit Ground"), 0);
    // Falling 1 m takes about 0.45 s; it rests for the rest of the two seconds.
    EXPECT_GT(crateLog->Count("CollisionStay Ground"), 70);
    EXPECT_EQ(crateLog->Count("CollisionStay Ground"), groundLog->Count("CollisionStay Crate"));

    const Collision& hit = crateLog->collisions.front();
    EXPECT_EQ(hit.collider, BoxOf(ground));
    EXPECT_EQ(hit.rigidbody, nullptr);
    EXPECT_EQ(hit.thisCollider, BoxOf(crate));
    // The impact: about √(2·g·1 m) = 4.4 m/s downward, before the contact took it away.
    EXPECT_NEAR(hit.relativeVelocity.y, -std::sqrt(2.0f * 9.81f * 1.0f), 0.3f);
    ASSERT_FALSE(hit.contacts.empty());
    for (const ContactPoint& p : hit.contacts) {
        EXPECT_NEAR(p.normal.y, 1.0f, 1e-3f);   // from the ground toward the crate
        EXPECT_NEAR(p.point.y, 0.0f, 0.05f);   // it sank in a step's worth at 4.4 m/s
    }
    EXPECT_GT(hit.impulse.y, 0.0f);
    const Collision& seenByGround = groundLog->collisions.front();
    EXPECT_NEAR(seenByGround.contacts.front().normal.y, -1.0f, 1e-3f);
    EXPECT_NEAR(seenByGround.relativeVelocity.y, -hit.relativeVelocity.y, 1e-4f);

    crate->transform().SetPosition(glm::vec3(0, 3, 0));
    Step();
    EXPECT_EQ(crateLog->Count("CollisionExit Ground"), 1);
    EXPECT_EQ(groundLog->Count("CollisionExit Crate"), 1);
    EXPECT_EQ(crateLog->lines.back(), "CollisionExit Ground");
    EXPECT_TRUE(crateLog->collisions.back().contacts.empty());
}

TEST_F(ComponentWorld, StaticAndKinematicPairsNeverCollide)
{
    GameObject* wall = Box("Wall", glm::vec3(0), glm::vec3(1.0f));
    GameObject* pusher = Box("Pusher", glm::vec3(0.6f, 0, 0), glm::vec3(1.0f), 5.0f);   // overlapping
    GameObject* other = Box("Other", glm::vec3(-0.6f, 0, 0), glm::vec3(1.0f), 5.0f);
    BodyOf(pusher)->SetKinematic(true);
    BodyOf(other)->SetKinematic(true);
    ContactLog* wallLog = LogOn(wall);
    ContactLog* pusherLog = LogOn(pusher);
    Run(0.2f);
    EXPECT_TRUE(wallLog->lines.empty());
    EXPECT_TRUE(pusherLog->lines.empty());
    EXPECT_EQ(pusher->transform().position(), glm::vec3(0.6f, 0, 0));
}

TEST_F(ComponentWorld, ChildCollidersAreOneCompoundThatReportsWhichPartTouched)
{
    Ground();
    // An L of two boxes under one body: the foot on the ground, the arm held above it.
    GameObject* root = GameObject::Create("Body");
    root->transform().SetPosition(glm::vec3(0, 0.3f, 0));
    auto* body = root->AddComponent<Rigidbody>();
    body->mass = 10.0f;
    GameObject* foot = root->AddChild("Foot");
    foot->AddComponent<BoxCollider>()->size = glm::vec3(2.0f, 0.5f, 1.0f);
    GameObject* arm = root->AddChild("Arm");
    arm->transform().SetLocalPosition(glm::vec3(0.75f, 1.0f, 0));
    arm->AddComponent<BoxCollider>()->size = glm::vec3(0.5f, 1.5f, 1.0f);
    // A part with a body of its own is not part of the compound.
    GameObject* flag = root->AddChild("Flag");
    flag->transform().SetLocalPosition(glm::vec3(-0.75f, 0.5f, 0));
    flag->AddComponent<BoxCollider>()->size = glm::vec3(0.2f);
    flag->AddComponent<Rigidbody>()->SetKinematic(true);
    ContactLog* rootLog = LogOn(root);
    ContactLog* footLog = LogOn(foot);
    ContactLog* armLog = LogOn(arm);
    Run(1.0f);

    EXPECT_EQ(BoxOf(foot)->attachedRigidbody(), body);
    EXPECT_EQ(BoxOf(arm)->attachedRigidbody(), body);
    EXPECT_EQ(BoxOf(flag)->attachedRigidbody(), BodyOf(flag));
    // The parts never touch each other (the arm overlaps the foot by design), only the ground.
    EXPECT_EQ(footLog->Count("CollisionEnter Ground"), 1);
    EXPECT_EQ(armLog->CountPrefix("Collision"), 0);
    EXPECT_EQ(rootLog->Count("CollisionEnter Ground"), 1);
    EXPECT_EQ(rootLog->CountPrefix("CollisionEnter Arm"), 0);
    // Centre of mass from the parts' volumes: 1.0 of foot at x 0, 0.75 of arm at x 0.75.
    EXPECT_NEAR(body->centerOfMass().x, 0.75f * 0.75f / 1.75f, 1e-3f);
    EXPECT_NEAR(root->transform().position().y, 0.25f, 0.02f);

    // A ray finds the part it hits.
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(glm::vec3(0.75f, 5, 0), glm::vec3(0, -1, 0), 10.0f, hit));
    EXPECT_EQ(hit.collider, BoxOf(arm));
    EXPECT_EQ(hit.rigidbody(), body);
    ASSERT_TRUE(Physics::Raycast(glm::vec3(-0.3f, 5, 0), glm::vec3(0, -1, 0), 10.0f, hit));
    EXPECT_EQ(hit.collider, BoxOf(foot));
}

TEST_F(ComponentWorld, ConeGetsItsBodyInTheCrashAndIsPushedAwayWithOneEnter)
{
    // The drive model's crash rule: a cone named "Duba" is given a body when the car hits it.
    Ground();
    GameObject* cone = Box("Duba", glm::vec3(0, 0.4f, 0), glm::vec3(0.3f, 0.8f, 0.3f));
    cone->tag = "CrashObject";
    // A car body gliding just above the ground, low enough to catch the cone.
    GameObject* car = Box("Car", glm::vec3(-3, 0.6f, 0), glm::vec3(2.0f, 1.0f, 1.0f), 800.0f);
    BodyOf(car)->useGravity = false;
    BodyOf(car)->SetVelocity(glm::vec3(4, 0, 0));
    ContactLog* carLog = LogOn(car);
    carLog->on = [](ContactLog&, const std::string& event, Collider& other) {
        GameObject& hit = other.gameObject();
        if (event == "CollisionEnter" && hit.CompareTag("CrashObject") && hit.name == "Duba" &&
            hit.GetComponent<Rigidbody>() == nullptr)
            hit.AddComponent<Rigidbody>()->mass = 2.0f;
    };
    // The static cone stops the car dead; from then on the car keeps pushing.
    for (int i = 0; i < 75; ++i) {
        BodyOf(car)->AddForce(glm::vec3(8000, 0, 0));
        Step();
    }

    ASSERT_NE(cone->GetComponent<Rigidbody>(), nullptr);
    EXPECT_EQ(BoxOf(cone)->attachedRigidbody(), BodyOf(cone));
    EXPECT_EQ(carLog->Count("CollisionEnter Duba"), 1);
    // Pushed away: static as it was before the crash, it would not have moved at all.
    EXPECT_GT(cone->transform().position().x, 0.5f);
    EXPECT_GT(car->transform().position().x, -1.0f);
}

TEST_F(ComponentWorld, DestroyingTheBodyLeavesItsCollidersStatic)
{
    Ground();
    GameObject* crate = Box("Crate", glm::vec3(0, 2, 0), glm::vec3(0.5f), 10.0f);
    Run(0.3f);
    const float y = crate->transform().position().y;
    ASSERT_LT(y, 1.8f);
    Object::Destroy(BodyOf(crate));
    Step();
    EXPECT_EQ(BodyOf(crate), nullptr);
    const float frozen = crate->transform().position().y;
    Step(10);
    EXPECT_EQ(crate->transform().position().y, frozen);
    EXPECT_EQ(BoxOf(crate)->attachedRigidbody(), nullptr);
    // Still solid: a dropped ball lands on it.
    GameObject* ball = GameObject::Create("Ball");
    ball->transform().SetPosition(glm::vec3(0, frozen + 1.0f, 0));
    ball->AddComponent<SphereCollider>()->radius = 0.1f;
    ball->AddComponent<Rigidbody>();
    Run(1.0f);
    EXPECT_NEAR(ball->transform().position().y, frozen + 0.25f + 0.1f, 0.02f);
}
