// Layer names, the collision matrix and ray casts through the component layer.
#include "ComponentWorld.h"

#include "engine/physics/LayerMask.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace engine;

TEST(LayerMask, NamesTheEngineAndGameLayersAndTakesMore)
{
    // This test has no fixture to reset the global layer table, so it restores the defaults itself
    // at both ends.
    PhysicsSettings::RestoreDefaults();
    const struct {
        const char* name;
        int layer;
    } named[] = {{"Default", 0}, {"TransparentFX", 1}, {"Ignore Raycast", 2}, {"Water", 4}, {"UI", 5},
                 {"Player", 8},  {"Level", 9},         {"Ground", 10},        {"Sensor", 11}, {"Obstacle", 12}};
    for (const auto& n : named) {
        EXPECT_EQ(LayerMask::NameToLayer(n.name), n.layer) << n.name;
        EXPECT_EQ(LayerMask::LayerToName(n.layer), n.name);
    }
    // An unknown name gives -1, which callers must not use as a shift count.
    EXPECT_EQ(LayerMask::NameToLayer("Nowhere"), -1);
    // Layer 3 is a valid index without a name and 40 is out of range; both give an empty string.
    EXPECT_EQ(LayerMask::LayerToName(3), "");
    EXPECT_EQ(LayerMask::LayerToName(40), "");
    EXPECT_EQ(LayerMask::GetMask("Player", "Level"), (1u << 8) | (1u << 9));
    // The unknown name adds no bit, and the known one still counts.
    EXPECT_EQ(LayerMask::GetMask({"Level", "Nowhere"}), 1u << 9);

    // The refused names below write to the log, which is checked but need not be printed.
    Log::SetEcho(false);
    EXPECT_TRUE(LayerMask::SetLayerName(20, "Ramp"));
    EXPECT_EQ(LayerMask::NameToLayer("Ramp"), 20);
    EXPECT_FALSE(LayerMask::SetLayerName(21, "Player"));   // taken
    // A mask has 32 bits, so 31 is the last layer.
    EXPECT_FALSE(LayerMask::SetLayerName(32, "Beyond"));
    EXPECT_TRUE(Log::Contains("cannot name layer 21 'Player'"));
    PhysicsSettings::RestoreDefaults();
    EXPECT_EQ(LayerMask::NameToLayer("Ramp"), -1);
}

namespace {

// One row of the layer test; name also becomes the suffix of the generated test, so it has to be
// unique and made of letters, digits or underscores.
struct LayerPair {
    const char* name;
    const char* fallingLayer;
    const char* restingLayer;
    bool ignoreBeforehand;   // Physics::IgnoreLayerCollision(falling, resting) first
    bool collides;
};

class LayerMatrix : public ComponentWorld, public ::testing::WithParamInterface<LayerPair> {};

} // namespace

TEST_P(LayerMatrix, DecidesWhetherABoxLandsOrFallsThrough)
{
    const int falling = LayerMask::NameToLayer(GetParam().fallingLayer);
    const int resting = LayerMask::NameToLayer(GetParam().restingLayer);
    // The change is global, and the fixture restores the defaults when the test ends.
    if (GetParam().ignoreBeforehand)
        Physics::IgnoreLayerCollision(falling, resting);
    GameObject* floor = Box("Floor", glm::vec3(0, -0.5f, 0), glm::vec3(10, 1, 10));
    floor->layer = resting;
    // The crate's bottom starts 0.75 m above the floor. In one second it either comes to rest with
    // its centre at 0.25 m or falls about 4.9 m, so the sign of its height is enough to tell the
    // two apart.
    GameObject* crate = Box("Crate", glm::vec3(0, 1, 0), glm::vec3(0.5f), 5.0f);
    crate->layer = falling;
    ContactLog* log = LogOn(crate);
    Run(1.0f);
    EXPECT_EQ(log->Count("CollisionEnter Floor"), GetParam().collides ? 1 : 0);
    EXPECT_EQ(crate->transform().position().y > 0.0f, GetParam().collides);
    // The matrix has to agree with what happened, also for the Player pair, which is ignored by
    // default without any call.
    EXPECT_EQ(Physics::GetIgnoreLayerCollision(falling, resting), !GetParam().collides);
}

INSTANTIATE_TEST_SUITE_P(
    Components, LayerMatrix,
    ::testing::Values(LayerPair{"DefaultOnDefault", "Default", "Default", false, true},
                      LayerPair{"PlayerOnLevel", "Player", "Level", false, true},
                      LayerPair{"PlayerOnPlayer", "Player", "Player", false, false},
                      LayerPair{"IgnoredPair", "Obstacle", "Ground", true, false},
                      LayerPair{"IgnoredOtherPairStillLands", "Obstacle", "Level", false, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ComponentWorld, IgnoringLayersAtRunTimeDropsWhatAlreadyRests)
{
    GameObject* floor = Box("Floor", glm::vec3(0, -0.5f, 0), glm::vec3(10, 1, 10));
    floor->layer = LayerMask::NameToLayer("Ground");
    // Half the size is 0.25 m, so the crate starts just touching the floor and rests from the
    // beginning.
    GameObject* crate = Box("Crate", glm::vec3(0, 0.25f, 0), glm::vec3(0.5f), 5.0f);
    crate->layer = LayerMask::NameToLayer("Obstacle");
    ContactLog* log = LogOn(crate);
    Run(0.5f);
    // The exit checked below means something only if the contact had begun.
    ASSERT_EQ(log->Count("CollisionEnter Floor"), 1);
    // The pair is switched off while the contact is live: the crate must be told once that it
    // ended, and then fall through.
    Physics::IgnoreLayerCollision(LayerMask::NameToLayer("Obstacle"), LayerMask::NameToLayer("Ground"));
    Run(0.5f);
    EXPECT_EQ(log->Count("CollisionExit Floor"), 1);
    EXPECT_LT(crate->transform().position().y, 0.0f);
}

TEST_F(ComponentWorld, PartsOfOnePlayerNeverTouchButTheirTriggersSenseOthers)
{
    // A car and the caravan it tows are both "Player": they pass through each other. The car's
    // own sensor, inside the car's box, hears nothing of the car; it does hear the caravan.
    GameObject* car = Box("Car", glm::vec3(0, 0, 0), glm::vec3(2, 1, 4), 1000.0f);
    car->layer = LayerMask::NameToLayer("Player");
    // With gravity off, any velocity the car has at the end must have come from a contact, which
    // is why it can be compared with exact zero.
    BodyOf(car)->useGravity = false;
    GameObject* sensor = car->AddChild("sensor1");
    // The sensor spans z 1.25 to 1.75, inside the car's box, which ends at 2. The caravan starts
    // at 1.5, so it overlaps both the sensor and the car, and only the layers decide what is
    // reported.
    sensor->transform().SetLocalPosition(glm::vec3(0, 0, 1.5f));
    auto* zone = sensor->AddComponent<BoxCollider>();
    zone->size = glm::vec3(0.5f);
    zone->isTrigger = true;
    GameObject* caravan = Box("Caravan", glm::vec3(0, 0, 2.5f), glm::vec3(2, 1, 2), 500.0f);
    caravan->layer = LayerMask::NameToLayer("Player");
    BodyOf(caravan)->useGravity = false;
    ContactLog* carLog = LogOn(car);
    ContactLog* sensorLog = LogOn(sensor);
    Run(0.5f);
    EXPECT_EQ(carLog->CountPrefix("Collision"), 0);
    EXPECT_EQ(sensorLog->Count("TriggerEnter Car"), 0);
    EXPECT_EQ(sensorLog->Count("TriggerEnter Caravan"), 1);   // the sensor is on "Default"
    EXPECT_EQ(BodyOf(car)->velocity(), glm::vec3(0.0f));         // nothing pushed the car
}

namespace {

// One ray query and the object it should find; mask has one bit per layer.
struct RayCase {
    const char* name;
    std::uint32_t mask;
    QueryTriggerInteraction triggers;
    // The global switch, which matters only in rows whose triggers value is UseGlobal.
    bool queriesHitTriggers;
    const char* expected;   // name of the object hit; "" for none
};

class RayMasks : public ComponentWorld, public ::testing::WithParamInterface<RayCase> {};

} // namespace

TEST_P(RayMasks, FindTheClosestColliderTheQueryAllows)
{
    // Down the Y axis from y = 10: a trigger at 8, an "Ignore Raycast" box at 6, a "Level" box at
    // 4, the ground at 0.
    Box("Zone", glm::vec3(0, 8, 0), glm::vec3(2.0f), 0.0f, true);
    // Layer 2 is the one the default mask leaves out, so this box is seen only when the mask asks
    // for it.
    Box("Hidden", glm::vec3(0, 6, 0), glm::vec3(1.0f))->layer = 2;
    Box("Wall", glm::vec3(0, 4, 0), glm::vec3(1.0f))->layer = LayerMask::NameToLayer("Level");
    Ground();
    Physics::SetQueriesHitTriggers(GetParam().queriesHitTriggers);
    RaycastHit hit;
    // The direction has length 2 on purpose: distance must still come out in metres. Hitting the
    // Zone at y = 9 has to give 1, not 0.5.
    const bool found = Physics::Raycast(glm::vec3(0, 10, 0), glm::vec3(0, -2, 0), 50.0f, hit,
                                        GetParam().mask, GetParam().triggers);
    const std::string expected = GetParam().expected;
    // Stops here on a mismatch, because hit is worth reading only after a successful cast.
    ASSERT_EQ(found, !expected.empty());
    if (!found)
        return;
    ASSERT_NE(hit.collider, nullptr);
    EXPECT_EQ(hit.collider->gameObject().name, expected);
    // Top face of each object, centre plus half height: 8 + 1 for the Zone, 6 + 0.5 and 4 + 0.5
    // for the boxes, 0 for the ground.
    const float top = expected == "Zone" ? 9.0f : expected == "Hidden" ? 6.5f : expected == "Wall" ? 4.5f : 0.0f;
    EXPECT_NEAR(hit.point.y, top, 1e-4f);
    EXPECT_NEAR(hit.distance, 10.0f - top, 1e-4f);
    EXPECT_NEAR(hit.normal.y, 1.0f, 1e-5f);
    EXPECT_EQ(hit.transform(), &hit.collider->transform());
}

// The first four rows keep the default mask and vary how triggers are treated; the last four vary
// the mask. An explicit Ignore or Collide wins over the global switch, and a mask of 0 finds
// nothing even with triggers allowed.
INSTANTIATE_TEST_SUITE_P(
    Components, RayMasks,
    ::testing::Values(
        RayCase{"DefaultsHitTheTrigger", Physics::DefaultRaycastLayers, QueryTriggerInteraction::UseGlobal, true, "Zone"},
        RayCase{"GlobalOffSkipsIt", Physics::DefaultRaycastLayers, QueryTriggerInteraction::UseGlobal, false, "Wall"},
        RayCase{"IgnoreSkipsIt", Physics::DefaultRaycastLayers, QueryTriggerInteraction::Ignore, true, "Wall"},
        RayCase{"CollideOverridesGlobal", Physics::DefaultRaycastLayers, QueryTriggerInteraction::Collide, false, "Zone"},
        RayCase{"AllLayersSeeIgnoreRaycast", Physics::AllLayers, QueryTriggerInteraction::Ignore, true, "Hidden"},
        RayCase{"LevelOnly", 1u << 9, QueryTriggerInteraction::UseGlobal, true, "Wall"},
        RayCase{"DefaultOnly", 1u << 0, QueryTriggerInteraction::Ignore, true, "Ground"},
        RayCase{"NoLayer", 0u, QueryTriggerInteraction::Collide, true, ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ComponentWorld, RayStopsAtItsLengthAndRefusesBadInput)
{
    Ground();
    RaycastHit hit;
    // The ground is exactly 5 m below the origin, so 4.9 stops short and 5.1 reaches it.
    EXPECT_FALSE(Physics::Raycast(glm::vec3(0, 5, 0), glm::vec3(0, -1, 0), 4.9f, hit));
    EXPECT_TRUE(Physics::Raycast(glm::vec3(0, 5, 0), glm::vec3(0, -1, 0), 5.1f, hit));
    EXPECT_TRUE(Physics::Raycast(glm::vec3(0, 5, 0), glm::vec3(0, -1, 0)));   // endless
    // A zero vector has no direction to normalize, so the cast reports no hit.
    EXPECT_FALSE(Physics::Raycast(glm::vec3(0, 5, 0), glm::vec3(0.0f), 10.0f, hit));
    EXPECT_FALSE(Physics::Raycast(glm::vec3(0, 5, 0), glm::vec3(0, -1, 0), -1.0f, hit));
    // NaN compares false with everything, so a plain check for negative lengths would let it
    // through.
    EXPECT_FALSE(Physics::Raycast(glm::vec3(0, 5, 0), glm::vec3(0, -1, 0), std::nanf(""), hit));
    // The ray starts below the ground slab and points away from it.
    EXPECT_FALSE(Physics::Raycast(glm::vec3(0, -5, 0), glm::vec3(0, -1, 0), 10.0f, hit));
}

TEST_F(ComponentWorld, RayMeetsARampWedgeOnItsSlope)
{
    // A 4 m long ramp rising 1 m toward +Z: the Ramp primitive scaled (2, 1, 4).
    GameObject* ramp = GameObject::Create("Ramp");
    ramp->transform().SetPosition(glm::vec3(0, 0.5f, 0));
    ramp->transform().SetLocalScale(glm::vec3(2, 1, 4));
    ramp->AddComponent<MeshCollider>()->points = MeshCollider::Wedge();
    // The slope runs along (0, 1, 4), and (0, 4, -1) is at right angles to it, pointing up and
    // back toward the foot.
    const glm::vec3 slopeNormal = glm::normalize(glm::vec3(0, 4, -1));
    for (float z : {-1.5f, 0.0f, 1.0f, 1.9f}) {
        RaycastHit hit;
        ASSERT_TRUE(Physics::Raycast(glm::vec3(0.3f, 5, z), glm::vec3(0, -1, 0), 10.0f, hit)) << z;
        // The surface climbs from 0 at z = -2 to 1 at z = 2; at z = 1 that gives 3 / 4 = 0.75 m.
        EXPECT_NEAR(hit.point.y, (z + 2.0f) / 4.0f, 1e-4f) << z;
        // For unit vectors a dot product of 1 means the same direction, so this checks all three
        // components at once.
        EXPECT_NEAR(glm::dot(hit.normal, slopeNormal), 1.0f, 1e-5f) << z;
        EXPECT_EQ(hit.collider->gameObject().name, "Ramp");
    }
    RaycastHit hit;
    // The wedge begins at z = -2, so a ray 0.1 m before its foot passes it by.
    EXPECT_FALSE(Physics::Raycast(glm::vec3(0, 5, -2.1f), glm::vec3(0, -1, 0), 10.0f, hit));
    // The bounds are in world space and include the object's position and scale.
    const Bounds b = ramp->GetComponent<MeshCollider>()->bounds();
    EXPECT_NEAR(glm::length(b.center - glm::vec3(0, 0.5f, 0)), 0.0f, 1e-5f);
    EXPECT_NEAR(glm::length(b.size() - glm::vec3(2, 1, 4)), 0.0f, 1e-5f);
}

TEST_F(ComponentWorld, LongRayFindsTheFirstBoxOnItsLineNotTheOnesBesideIt)
{
    // A ray from (0, 10) down to the right at 45 degrees. Every box lies inside the square the ray
    // spans; only "Near" and "Far" are on its line, and "Beside" is passed first in x.
    Box("Beside", glm::vec3(1.0f, 1.0f, 0.0f), glm::vec3(1.0f));
    Box("Below", glm::vec3(6.0f, 0.5f, 0.0f), glm::vec3(1.0f));
    GameObject* nearBox = Box("Near", glm::vec3(5.0f, 5.2f, 0.0f), glm::vec3(1.0f));
    Box("Far", glm::vec3(8.0f, 2.3f, 0.0f), glm::vec3(1.0f));
    Step();
    const glm::vec3 origin(0.0f, 10.0f, 0.0f);
    const glm::vec3 direction = glm::normalize(glm::vec3(1.0f, -1.0f, 0.0f));
    struct Expected {
        const char* name;
        float x;   // where the ray enters the box's left face (y = 10 - x)
    };
    // The order matters: each pass ends with Near switched off, so the second ray has to go on to
    // Far.
    for (const Expected& want : {Expected{"Near", 4.5f}, Expected{"Far", 7.5f}}) {
        RaycastHit hit;
        ASSERT_TRUE(Physics::Raycast(origin, direction, 20.0f, hit)) << want.name;
        ASSERT_NE(hit.collider, nullptr);
        EXPECT_EQ(hit.collider->gameObject().name, want.name);
        // Near's left face is at 5 - 0.5 = 4.5, where the ray is at y = 5.5, within the box's 4.7
        // to 5.7. Far is entered at x = 7.5 and y = 2.5 in the same way.
        EXPECT_NEAR(hit.point.x, want.x, 1e-4f);
        EXPECT_NEAR(hit.point.y, 10.0f - want.x, 1e-4f);
        // At 45 degrees the path is √2 times the run in x, about 6.364 m for Near.
        EXPECT_NEAR(hit.distance, want.x * std::sqrt(2.0f), 1e-4f);
        EXPECT_NEAR(hit.normal.x, -1.0f, 1e-5f);
        // Too short to reach it: nothing, though the boxes beside lie inside its span.
        EXPECT_FALSE(Physics::Raycast(origin, direction, want.x * std::sqrt(2.0f) - 0.01f, hit)) << want.name;
        nearBox->SetActive(false);
        // Runs a frame with Near switched off before the next ray is cast.
        Step();
    }
}

TEST_F(ComponentWorld, RaysFollowAStaticColliderMovedByHandOrThroughItsParent)
{
    // Static colliders are re-placed only when their Transforms (or their parents') changed;
    // a pose written again with the same values is no change, and the write after it still is.
    GameObject* holder = GameObject::Create("Holder");
    GameObject* post = holder->AddChild("Post");
    post->AddComponent<BoxCollider>()->size = glm::vec3(1.0f);
    // Height of the first surface under (x, 10, 0), or -1 for a miss; the tops expected here are
    // all above 0, so the two cannot be confused.
    auto topAt = [](float x) {
        RaycastHit hit;
        return Physics::Raycast(glm::vec3(x, 10.0f, 0.0f), glm::vec3(0, -1, 0), 20.0f, hit) ? hit.point.y : -1.0f;
    };
    Step();
    EXPECT_NEAR(topAt(0.0f), 0.5f, 1e-4f);

    for (int i = 0; i < 3; ++i) {   // the same pose, written every frame
        post->transform().SetLocalPosition(glm::vec3(0.0f));
        holder->transform().SetPositionAndRotation(glm::vec3(0.0f), glm::quat(1, 0, 0, 0));
        Step();
        EXPECT_NEAR(topAt(0.0f), 0.5f, 1e-4f);
    }
    // The first real change after the repeated writes: the top has to move from 0.5 to 1.5, which
    // fails if the collider was wrongly taken as unchanged.
    post->transform().SetLocalPosition(glm::vec3(0.0f, 1.0f, 0.0f));   // by hand
    Step();
    EXPECT_NEAR(topAt(0.0f), 1.5f, 1e-4f);

    holder->transform().SetPosition(glm::vec3(3.0f, 0.0f, 0.0f));   // through the parent
    Step();
    // The box is only 0.5 m wide to each side, so after the move to x = 3 nothing may be left at
    // its old place.
    EXPECT_FLOAT_EQ(topAt(0.0f), -1.0f);
    EXPECT_NEAR(topAt(3.0f), 1.5f, 1e-4f);

    // Doubling the parent's height scales both the child's offset and its box: the centre goes
    // from 1 to 2 and the half height from 0.5 to 1, so the top is at 3.
    holder->transform().SetLocalScale(glm::vec3(1.0f, 2.0f, 1.0f));   // the parent's scale
    Step();
    EXPECT_NEAR(topAt(3.0f), 3.0f, 1e-4f);
}
