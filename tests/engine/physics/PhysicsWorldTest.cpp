/*
 * Checks the physics world and its layer table directly, without game components. The layer tests
 * cover names, masks and the collision matrix on their own; the world tests then build a
 * PhysicsScene, step it and compare positions or ray hits with values worked out by hand. Ray
 * tests step the scene once after placing bodies and before casting. Bodies made by the scene are
 * cleaned up by it, while a body made on a test's own stack must be removed by that test.
 */
#include "PhysicsScene.h"

#include "engine/physics/BulletConvert.h"
#include "engine/physics/CollisionLayers.h"
#include "engine/physics/PhysicsWorld.h"

#include <btBulletDynamicsCommon.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

using engine::CollisionLayers;
using engine::RayHit;
using engine::RayQuery;

// A fresh table names layer 0 only. Lookup by an unknown name gives -1, while lookup of an unnamed
// or out-of-range index gives an empty string.
TEST(CollisionLayers, NamesAreUniqueAndLookUpBothWays)
{
    CollisionLayers layers;
    EXPECT_EQ(layers.layerOf("Default"), 0);
    EXPECT_EQ(layers.name(0), "Default");
    EXPECT_EQ(layers.name(9), "");
    EXPECT_EQ(layers.layerOf("Player"), -1);

    EXPECT_TRUE(layers.setName(8, "Player"));
    EXPECT_TRUE(layers.setName(9, "Level"));
    EXPECT_FALSE(layers.setName(10, "Player")) << "a second layer may not take a used name";
    EXPECT_TRUE(layers.setName(8, "Player")) << "renaming a layer to its own name is fine";
    // Valid indices are 0 to 31, one per bit of a 32-bit mask, so 32 and -1 are both refused.
    EXPECT_FALSE(layers.setName(32, "Late"));
    EXPECT_FALSE(layers.setName(-1, "Early"));
    EXPECT_EQ(layers.name(32), "");
    EXPECT_EQ(layers.layerOf("Player"), 8);

    EXPECT_EQ(layers.maskOf({"Default", "Level"}), (1u << 0) | (1u << 9));
    // An unknown name adds no bit and does not spoil the others, leaving only bit 9 (512).
    EXPECT_EQ(layers.maskOf({"Level", "NoSuchLayer"}), 1u << 9);

    // Setting an empty name frees the layer's old name.
    EXPECT_TRUE(layers.setName(8, ""));
    EXPECT_EQ(layers.layerOf("Player"), -1);
    EXPECT_EQ(layers.layerOf(""), -1) << "unnamed layers are not found by an empty name";
}

TEST(CollisionLayers, MatrixIsSymmetricAndStartsAllTouching)
{
    CollisionLayers layers;
    EXPECT_EQ(layers.collisionMask(31), CollisionLayers::kAllLayers);
    // One call must clear both directions: bit 7 in the mask of layer 3 and bit 3 in the mask of
    // layer 7.
    layers.setCollides(3, 7, false);
    EXPECT_FALSE(layers.collides(3, 7));
    EXPECT_FALSE(layers.collides(7, 3));
    EXPECT_EQ(layers.collisionMask(3), CollisionLayers::kAllLayers & ~(1u << 7));
    EXPECT_TRUE(layers.collides(3, 3));
    EXPECT_TRUE(layers.collides(7, 8));
    layers.setCollides(7, 3, true);
    EXPECT_TRUE(layers.collides(3, 7));
    // A layer can be set not to touch itself. Layer 31 also exercises the top bit, which is why
    // the shift below is of an unsigned 1.
    layers.setCollides(31, 31, false);
    EXPECT_FALSE(layers.collides(31, 31));
    EXPECT_EQ(layers.collisionMask(31), CollisionLayers::kAllLayers & ~(1u << 31));
}

TEST(PhysicsWorld, EachCallIsExactlyOneStepOfTheGivenTime)
{
    // Bullet's own accumulator (60 Hz by default) would turn 0.02 s into one 1/60 s step plus a
    // remainder; the game's clock owns accumulation, so one call must be one full step.
    PhysicsScene scene;
    btRigidBody* ball = scene.addBox(glm::vec3(0.1f), glm::vec3(0.0f, 100.0f, 0.0f), 1.0f);
    scene.step();
    // One step of gravity from rest gives 9.81 · 0.02 = 0.1962 m/s. A 1/60 s step would give
    // 0.1635 and fail.
    EXPECT_NEAR(ball->getLinearVelocity().y(), -9.81f * 0.02f, 1e-5f);
    // With the first step this makes 50, or exactly 1 s of falling in an empty scene.
    scene.step(49);
    EXPECT_NEAR(ball->getLinearVelocity().y(), -9.81f, 1e-3f);
    EXPECT_EQ(scene.world().stepCount(), 50u);
}

TEST(PhysicsWorld, LayerMatrixDecidesWhatTouchesAndAppliesToObjectsAlreadyResting)
{
    PhysicsScene scene;
    engine::PhysicsWorld& world = scene.world();
    ASSERT_TRUE(world.setLayerName(8, "Player"));
    ASSERT_TRUE(world.setLayerName(9, "Ghost"));
    scene.addGround(glm::quat(1, 0, 0, 0), glm::vec3(0.0f), 20.0f, 0.5f, 8);
    world.setLayersCollide(8, 9, false);
    // Both boxes start with their undersides on the ground, so only their layers (0 and 9, against
    // ground on 8) decide which one falls.
    btRigidBody* resting = scene.addBox(glm::vec3(0.5f), glm::vec3(-3.0f, 0.5f, 0.0f), 10.0f, 0);
    btRigidBody* ghost = scene.addBox(glm::vec3(0.5f), glm::vec3(3.0f, 0.5f, 0.0f), 10.0f, 9);
    EXPECT_EQ(world.layerOf(*ghost), 9);
    scene.run(1.0f);
    EXPECT_NEAR(resting->getCenterOfMassPosition().y(), 0.5f, 0.02f);
    // A free fall of 1 s covers about 4.9 m, so the ghost ends near y = -4.4, well past the limit.
    EXPECT_LT(ghost->getCenterOfMassPosition().y(), -1.0f) << "layers 8 and 9 do not touch";

    // A box already resting on the ground drops through once its layer stops touching it.
    world.setLayersCollide(0, 8, false);
    scene.run(1.0f);
    EXPECT_LT(resting->getCenterOfMassPosition().y(), -1.0f);

    // Moving an object to a touching layer brings its contacts back.
    btRigidBody* late = scene.addBox(glm::vec3(0.5f), glm::vec3(0.0f, 0.5f, 0.0f), 10.0f, 9);
    // The layer changes before any step is taken; left on layer 9, this box would fall like the
    // ghost.
    world.setLayer(*late, 8);
    EXPECT_EQ(world.layerOf(*late), 8);
    scene.run(1.0f);
    EXPECT_NEAR(late->getCenterOfMassPosition().y(), 0.5f, 0.02f);

    world.remove(*late);
    // An object that is not in the world reports layer -1.
    EXPECT_EQ(world.layerOf(*late), -1);
    world.remove(*late);   // a second removal is harmless
    // The scene still owns this body, so it goes back in and is removed with the rest on teardown.
    world.addBody(*late, 8);
}

namespace {

// One ray setup and its outcome. expectSlab matters only when expectHit is true; a hit that is not
// on the slab must be on the ground beneath it.
struct RayCase {
    const char* name;
    bool slabIsTrigger;
    bool askForTriggers;
    bool ignoreSlab;
    std::uint32_t mask;      // of layers 0 (ground) and 5 (slab)
    bool expectHit;
    bool expectSlab;
};

class RayFilter : public ::testing::TestWithParam<RayCase> {};

} // namespace

TEST_P(RayFilter, SkipsTriggersIgnoredObjectsAndMaskedLayers)
{
    const RayCase& c = GetParam();
    PhysicsScene scene;
    btRigidBody* ground = scene.addGround();
    // The slab is 5 cm thick and lies on the ground, so its top is at y = 0.05. Skipping it moves
    // the hit by just those 5 cm.
    btRigidBody* slab = scene.addBox(glm::vec3(2.0f, 0.025f, 2.0f), glm::vec3(0.0f, 0.025f, 0.0f), 0.0f, 5);
    engine::PhysicsWorld::setTrigger(*slab, c.slabIsTrigger);
    scene.step();

    const btCollisionObject* ignored[] = {slab};
    RayQuery q;
    q.origin = glm::vec3(0.3f, 1.0f, -0.4f);
    // With a length of 2, a cast that failed to normalise would report half the true distance.
    q.direction = glm::vec3(0.0f, -2.0f, 0.0f);   // not unit on purpose
    q.maxDistance = 5.0f;
    q.layerMask = c.mask;
    q.hitTriggers = c.askForTriggers;
    if (c.ignoreSlab)
        q.ignore = ignored;
    RayHit hit;
    ASSERT_EQ(scene.world().rayCast(q, hit), c.expectHit);
    if (!c.expectHit)
        return;
    EXPECT_EQ(hit.object, c.expectSlab ? static_cast<btCollisionObject*>(slab) : ground);
    const float top = c.expectSlab ? 0.05f : 0.0f;
    EXPECT_NEAR(hit.point.y, top, 1e-5f);
    // The ray starts at y = 1, so it travels 0.95 m to the slab or 1 m to the ground, in metres
    // and not in multiples of the direction.
    EXPECT_NEAR(hit.distance, 1.0f - top, 1e-5f);
    EXPECT_NEAR(hit.normal.y, 1.0f, 1e-6f);
}

// OnlySlabLayer finds nothing for two reasons together: the ground is masked out, and the slab is
// a trigger that was not asked for. The case names become part of the test names, so GoogleTest
// needs them unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    PhysicsWorld, RayFilter,
    ::testing::Values(
        RayCase{"SolidSlab", false, false, false, CollisionLayers::kAllLayers, true, true},
        RayCase{"TriggerSkipped", true, false, false, CollisionLayers::kAllLayers, true, false},
        RayCase{"TriggerWhenAsked", true, true, false, CollisionLayers::kAllLayers, true, true},
        RayCase{"IgnoredSlab", false, false, true, CollisionLayers::kAllLayers, true, false},
        RayCase{"SlabLayerMasked", false, false, false, 1u << 0, true, false},
        RayCase{"OnlySlabLayer", true, false, false, 1u << 5, false, false},
        RayCase{"NothingInMask", false, false, false, 0u, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PhysicsWorld, RayHitsBoxesExactlyWhateverTheirSizeOrFrame)
{
    // Bullet's convex casts miss kilometre-sized boxes and stop millimetres short of small ones.
    PhysicsScene scene;
    scene.addGround(glm::quat(1, 0, 0, 0), glm::vec3(0.0f), 6000.0f);
    const glm::quat tilt = glm::angleAxis(glm::radians(30.0f), glm::vec3(0.0f, 0.0f, 1.0f));
    scene.addGround(tilt, glm::vec3(100.0f, 2.0f, 0.0f), 3.0f, 0.2f);

    btCompoundShape compound;
    btBoxShape part(btVector3(1.0f, 0.1f, 1.0f));
    // The child sits at 0.9 with a half height of 0.1, so the compound's top is at y = 1 although
    // its origin is at 0.
    compound.addChildShape(btTransform(btQuaternion::getIdentity(), btVector3(0.0f, 0.9f, 0.0f)), &part);
    btRigidBody::btRigidBodyConstructionInfo info(0.0f, nullptr, &compound);
    info.m_startWorldTransform.setOrigin(btVector3(-200.0f, 0.0f, 50.0f));
    btRigidBody shelf(info);
    scene.world().addBody(shelf);
    scene.step();

    RayHit hit;
    RayQuery q;
    q.maxDistance = 10.0f;
    int misses = 0;
    float worst = 0.0f;
    for (int i = 0; i < 400; ++i) {
        // The origins run diagonally across the 12 km box, x from -5500 to about 5393 and z from
        // -4000 to about 3621, while the height falls from 0.48 to about 0.36. Every ray should
        // meet the top at y = 0.
        q.origin = glm::vec3(-5500.0f + 27.3f * i, 0.48f - 0.0003f * i, -4000.0f + 19.1f * i);
        if (!scene.world().rayCast(q, hit))
            ++misses;
        else
            worst = std::max(worst, std::fabs(hit.point.y));
    }
    EXPECT_EQ(misses, 0);
    EXPECT_LT(worst, 1e-3f);

    // The normal is about (-0.5, 0.866, 0). A point on the top face has zero distance along it
    // from the face's centre, which holds wherever the ray lands; here that is near y = 2.29.
    const glm::vec3 n = tilt * glm::vec3(0.0f, 1.0f, 0.0f);
    q.origin = glm::vec3(100.5f, 6.0f, 0.3f);
    ASSERT_TRUE(scene.world().rayCast(q, hit));
    EXPECT_NEAR(glm::dot(hit.point - glm::vec3(100.0f, 2.0f, 0.0f), n), 0.0f, 1e-4f);
    EXPECT_NEAR(glm::dot(hit.normal, n), 1.0f, 1e-5f);

    // Off-centre but within the shelf, which spans x -201 to -199 and z 49 to 51.
    q.origin = glm::vec3(-200.2f, 3.0f, 50.7f);
    ASSERT_TRUE(scene.world().rayCast(q, hit));
    EXPECT_EQ(hit.object, &shelf);
    EXPECT_NEAR(hit.point.y, 1.0f, 1e-5f);

    // The shelf and its shapes are locals that die before the scene does, so the world must let go
    // of them here.
    scene.world().remove(shelf);
}

TEST(PhysicsWorld, RayFromInsideABoxPassesOutOfIt)
{
    PhysicsScene scene;
    btRigidBody* ground = scene.addGround();
    // The box fills y = 0 to 0.2 and the ray starts at 0.15 inside it. Neither the start point nor
    // the underside may count as a hit, so the ground at y = 0 is the answer.
    scene.addBox(glm::vec3(1.0f, 0.1f, 1.0f), glm::vec3(0.0f, 0.1f, 0.0f));
    scene.step();
    RayQuery q;
    q.origin = glm::vec3(0.0f, 0.15f, 0.0f);
    RayHit hit;
    ASSERT_TRUE(scene.world().rayCast(q, hit));
    EXPECT_EQ(hit.object, ground);
    EXPECT_NEAR(hit.distance, 0.15f, 1e-5f);
}

TEST(PhysicsWorld, RayWithBadInputFindsNothing)
{
    PhysicsScene scene;
    scene.addGround();
    scene.step();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct Bad {
        glm::vec3 origin, direction;
        float distance;
    };
    // In order: no direction, zero, negative and infinite length, NaN in the origin, NaN in the
    // direction, NaN length. The ground lies under every origin, so a hit would be possible if the
    // bad value were let through.
    const Bad cases[] = {
        {{0, 1, 0}, {0, 0, 0}, 10.0f},   {{0, 1, 0}, {0, -1, 0}, 0.0f},
        {{0, 1, 0}, {0, -1, 0}, -3.0f},  {{0, 1, 0}, {0, -1, 0}, inf},
        {{nan, 1, 0}, {0, -1, 0}, 10.0f}, {{0, 1, 0}, {0, nan, 0}, 10.0f},
        {{0, 1, 0}, {0, -1, 0}, nan},
    };
    for (const Bad& b : cases) {
        RayQuery q;
        q.origin = b.origin;
        q.direction = b.direction;
        q.maxDistance = b.distance;
        RayHit hit;
        // A marker value, to show whether the failed cast wrote to the result.
        hit.distance = 42.0f;
        EXPECT_FALSE(scene.world().rayCast(q, hit));
        EXPECT_EQ(hit.distance, 42.0f) << "a failed cast leaves the result alone";
    }
}
