// Transform math in the game's conventions, hierarchy paths and sibling order.

#include "CoreTestSupport.h"

#include "engine/core/Quaternion.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;
using namespace coretest;

namespace {

// Checks the transform arithmetic and the ordering and lookup of objects in a hierarchy. The
// helpers compare vectors by component, rotations without regard to the quaternion's sign, and
// angles around the 360 degree wrap, so that equal poses in different notation count as equal.
// Tests build small trees, set a pose in world or local terms and compare what is read back with
// the expected values. Angles are in degrees, and one Euler triple turns about Z first, then X,
// then Y.
constexpr float kEps = 1e-4f;

void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, const std::string& what, float eps = kEps) {
    EXPECT_NEAR(actual.x, expected.x, eps) << what;
    EXPECT_NEAR(actual.y, expected.y, eps) << what;
    EXPECT_NEAR(actual.z, expected.z, eps) << what;
}

// Same rotation: q and -q are one rotation.
void ExpectSameRotation(const glm::quat& a, const glm::quat& b, const std::string& what) {
    // For unit quaternions the dot product is the cosine of half the angle between them, and the
    // absolute value drops the sign. The tolerance of 0.00001 lets through a difference of about
    // half a degree.
    EXPECT_NEAR(std::abs(glm::dot(a, b)), 1.0f, 1e-5f) << what;
}

// The shorter way round, from 0 to 180: for 359.99 and 0.01 the plain difference is 359.98, and
// 360 minus that gives 0.02.
float AngleDiff(float a, float b) {
    const float d = std::fmod(std::abs(a - b), 360.0f);
    return std::min(d, 360.0f - d);
}

class TransformTest : public CoreTest {};

TEST_F(TransformTest, AxesFollowTheConventions) {
    struct Case {
        glm::vec3 euler;
        glm::vec3 axis;      // local axis
        glm::vec3 expected;  // where it points in the world
    };
    // The last two cases fix the order of the turns. With 90, 90, 0, forward is pitched down first
    // and the yaw leaves it there; yaw first would have ended at +X. With 90, 0, 90, right rolls
    // up and is then pitched forward.
    const Case cases[] = {
        {{0, 90, 0}, {0, 0, 1}, {1, 0, 0}},   // yaw right: forward turns to +X
        {{90, 0, 0}, {0, 0, 1}, {0, -1, 0}},  // pitch: forward turns down
        {{0, 0, 90}, {1, 0, 0}, {0, 1, 0}},   // roll: right turns up
        {{90, 90, 0}, {0, 0, 1}, {0, -1, 0}}, // X before Y: down stays down
        {{90, 0, 90}, {1, 0, 0}, {0, 0, 1}},  // Z before X: right -> up -> forward
    };
    for (const Case& c : cases) {
        GameObject* go = GameObject::Create("go");
        go->transform().SetEulerAngles(c.euler);
        ExpectNear(go->transform().TransformDirection(c.axis), c.expected,
                   "euler " + std::to_string(c.euler.x) + "," + std::to_string(c.euler.y) + "," +
                       std::to_string(c.euler.z));
    }
}

TEST_F(TransformTest, EulerAnglesReadBackInZeroTo360) {
    struct Case {
        glm::vec3 set;
        glm::vec3 expected;
    };
    // Values are brought into 0 up to but not including 360: -89 reads back as 271, 400 as 40, and
    // a full turn as 0. The tolerance doesn't wrap, so a 359.9999 in place of 0 would fail.
    const Case cases[] = {
        {{10, 20, 30}, {10, 20, 30}},   {{-90 + 1, 0, 0}, {271, 0, 0}}, {{0, 450, 0}, {0, 90, 0}},
        {{0, -1, 0}, {0, 359, 0}},      {{0, 0, -720}, {0, 0, 0}},      {{30, -45, 400}, {30, 315, 40}},
        {{0, 360, 0}, {0, 0, 0}},
    };
    GameObject* go = GameObject::Create("go");
    for (const Case& c : cases) {
        go->transform().SetLocalEulerAngles(c.set);
        const glm::vec3 e = go->transform().localEulerAngles();
        for (int i = 0; i < 3; ++i) {
            EXPECT_GE(e[i], 0.0f);
            EXPECT_LT(e[i], 360.0f);
            EXPECT_NEAR(e[i], c.expected[i], 1e-3f) << "component " << i << " of " << c.set.x << "," << c.set.y
                                                     << "," << c.set.z;
        }
    }
}

TEST_F(TransformTest, EulerRoundTripsForManyRotations) {
    Random::Seed(7);
    for (int i = 0; i < 200; ++i) {
        // Pitch stays within 85 degrees of level, because near 90 yaw and roll can no longer be
        // told apart and comparing single angles would fail.
        const glm::vec3 e(Random::Range(-85.0f, 85.0f), Random::Range(0.0f, 359.0f), Random::Range(0.0f, 359.0f));
        const glm::quat q = Quaternion::Euler(e);
        const glm::vec3 back = Quaternion::ToEuler(q);
        ExpectSameRotation(Quaternion::Euler(back), q, "round trip " + std::to_string(i));
        // A pitch of -85 may read back as 275, so the angles are compared through AngleDiff rather
        // than directly.
        EXPECT_LT(AngleDiff(back.x, e.x), 1e-2f);
        EXPECT_LT(AngleDiff(back.y, e.y), 1e-2f);
        EXPECT_LT(AngleDiff(back.z, e.z), 1e-2f);
    }
    // Straight down: yaw and roll share an axis; the rotation must still come back.
    const glm::quat down = Quaternion::Euler(90, 30, 20);
    // At pitch 90 just yaw minus roll counts: 90, 30, 20 is the same rotation as 90, 10, 0. So the
    // rotation is compared, not the three angles.
    ExpectSameRotation(Quaternion::Euler(Quaternion::ToEuler(down)), down, "gimbal");
}

TEST_F(TransformTest, WorldAndLocalRoundTripThroughAScaledRotatedHierarchy) {
    GameObject* root = GameObject::Create("root");
    root->transform().SetLocalPosition({10, 0, -5});
    root->transform().SetLocalEulerAngles({0, 90, 0});
    root->transform().SetLocalScale({2, 2, 2});
    GameObject* mid = root->AddChild("mid");
    mid->transform().SetLocalPosition({1, 2, 3});
    mid->transform().SetLocalEulerAngles({30, 0, 10});
    GameObject* leaf = mid->AddChild("leaf");
    leaf->transform().SetLocalPosition({0, 0, 1});
    Transform& t = leaf->transform();

    // Against matrices built by hand.
    const glm::mat4 expected = root->transform().localToWorldMatrix() *
                               glm::translate(glm::mat4(1), glm::vec3(1, 2, 3)) *
                               glm::mat4_cast(Quaternion::Euler(30, 0, 10)) *
                               glm::translate(glm::mat4(1), glm::vec3(0, 0, 1));
    ExpectNear(t.position(), glm::vec3(expected[3]), "leaf position");
    // The matrix above borrows the root's own, so the root is checked by hand here: 1 is scaled to
    // 2, turned to -Z, and added to 10, 0, -5.
    ExpectNear(root->transform().TransformPoint({1, 0, 0}), {10, 0, -7}, "yaw 90 sends +X to -Z, scaled by 2");

    const glm::vec3 target(3, -4, 12);
    // A world position under a turned and scaled parent: the transform has to convert it to local
    // terms, and reading it back undoes that.
    t.SetPosition(target);
    ExpectNear(t.position(), target, "SetPosition");
    ExpectNear(t.localToWorldMatrix()[3], target, "matrix translation");

    const glm::quat world = Quaternion::Euler(10, 200, 5);
    t.SetRotation(world);
    ExpectSameRotation(t.rotation(), world, "SetRotation");

    const glm::vec3 p(0.5f, -2, 7);
    ExpectNear(t.InverseTransformPoint(t.TransformPoint(p)), p, "point round trip");
    ExpectNear(t.InverseTransformDirection(t.TransformDirection(p)), p, "direction round trip");
    ExpectNear(t.InverseTransformVector(t.TransformVector(p)), p, "vector round trip");
    EXPECT_NEAR(glm::length(t.TransformDirection({0, 0, 1})), 1.0f, kEps) << "directions ignore scale";
    EXPECT_NEAR(glm::length(t.TransformVector({0, 0, 1})), 2.0f, kEps) << "vectors carry scale";
    ExpectNear(t.lossyScale(), {2, 2, 2}, "lossy scale");
}

TEST_F(TransformTest, SetParentKeepsWorldPoseOrLocalValues) {
    GameObject* parent = GameObject::Create("parent");
    parent->transform().SetPosition({5, 0, 0});
    parent->transform().SetEulerAngles({0, 90, 0});
    parent->transform().SetLocalScale({2, 1, 1});

    GameObject* keepsWorld = GameObject::Create("keepsWorld");
    keepsWorld->transform().SetPosition({1, 2, 3});
    keepsWorld->transform().SetEulerAngles({0, 45, 0});
    // Without the second argument the world pose is kept, so the local values have to change to
    // suit the parent; passing false keeps the local values and lets the object move.
    keepsWorld->transform().SetParent(&parent->transform());
    ExpectNear(keepsWorld->transform().position(), {1, 2, 3}, "world position kept");
    EXPECT_LT(AngleDiff(keepsWorld->transform().eulerAngles().y, 45.0f), 1e-3f);

    GameObject* keepsLocal = GameObject::Create("keepsLocal");
    keepsLocal->transform().SetLocalPosition({1, 0, 0});
    keepsLocal->transform().SetParent(&parent->transform(), false);
    ExpectNear(keepsLocal->transform().localPosition(), {1, 0, 0}, "local kept");
    // The parent doubles local X to 2, its yaw of 90 turns that to -Z, and its position adds 5 on
    // X: 5, 0, -2.
    ExpectNear(keepsLocal->transform().position(), {5, 0, -2}, "placed by the parent");

    // keepsLocal is a child of parent, so this would close a loop in the tree; the call is refused
    // with a log line and parent stays a root.
    parent->transform().SetParent(&keepsLocal->transform());
    EXPECT_TRUE(Log::Contains("cannot be placed under its own descendant"));
    EXPECT_EQ(parent->transform().parent(), nullptr);
}

TEST_F(TransformTest, LookAtTurnsForwardToTheTarget) {
    Transform& t = GameObject::Create("camera")->transform();
    t.SetPosition({0, 0, 0});
    t.LookAt(glm::vec3(10, 0, 10));
    EXPECT_NEAR(t.eulerAngles().y, 45.0f, 1e-3f);
    ExpectNear(t.forward(), glm::normalize(glm::vec3(1, 0, 1)), "forward");
    ExpectNear(t.up(), {0, 1, 0}, "up stays up");

    Transform& target = GameObject::Create("target")->transform();
    target.SetPosition({0, -5, 5});
    t.LookAt(target);
    ExpectNear(t.forward(), glm::normalize(glm::vec3(0, -1, 1)), "look down at the target");
    EXPECT_NEAR(t.eulerAngles().x, 45.0f, 1e-3f);

    const glm::quat before = t.rotation();
    // The direction to its own position has length zero and can't be normalised, so the rotation
    // is left as it was.
    t.LookAt(t.position());
    ExpectSameRotation(t.rotation(), before, "no target direction: unchanged");

    t.LookAt(glm::vec3(0, 10, 0));  // straight up: up and forward are parallel
    ExpectNear(t.forward(), {0, 1, 0}, "looks straight up");
    EXPECT_FALSE(glm::any(glm::isnan(t.rotation())));
}

TEST_F(TransformTest, RotateTranslateAndRotateAroundInBothSpaces) {
    Transform& t = GameObject::Create("car")->transform();
    t.SetEulerAngles({0, 90, 0});
    t.Translate({0, 0, 2});  // forward in its own axes = +X
    ExpectNear(t.position(), {2, 0, 0}, "Translate Self");
    t.Translate({0, 0, 2}, Space::World);
    ExpectNear(t.position(), {2, 0, 2}, "Translate World");

    t.Rotate({90, 0, 0});  // pitch about its own right axis (world -Z)
    ExpectNear(t.forward(), {0, -1, 0}, "Rotate Self");
    t.SetEulerAngles({0, 90, 0});
    t.Rotate(glm::vec3(0, 0, 1), 90.0f, Space::World);
    ExpectNear(t.forward(), {0, 1, 0}, "Rotate World about Z turns +X up");

    t.SetPosition({1, 0, 0});
    // glm takes w first, so this is the identity rotation.
    t.SetRotation(glm::quat(1, 0, 0, 0));
    t.RotateAround({0, 0, 0}, {0, 1, 0}, 90.0f);
    ExpectNear(t.position(), {0, 0, -1}, "orbit");
    ExpectNear(t.forward(), {1, 0, 0}, "and turned with it");
}

TEST_F(TransformTest, FindByRelativePathIncludesInactiveChildren) {
    GameObject* car = GameObject::Create("Car");
    GameObject* rig = car->AddChild("CamRig");
    rig->AddChild("CamLookAtTarget");
    rig->AddChild("CamPosition")->SetActive(false);
    car->AddChild("CamRig");  // a second child of the same name: the first wins

    // Unlike GameObject::Find, this goes from child to direct child and also sees inactive
    // objects.
    Transform* look = car->transform().Find("CamRig/CamLookAtTarget");
    ASSERT_NE(look, nullptr);
    EXPECT_EQ(look->parent(), &rig->transform());
    EXPECT_NE(car->transform().Find("CamRig/CamPosition"), nullptr);
    EXPECT_EQ(car->transform().Find("CamLookAtTarget"), nullptr) << "a path of children, not descendants";
    EXPECT_EQ(car->transform().Find("CamRig/Missing"), nullptr);
    EXPECT_EQ(car->transform().Find(""), nullptr);
}

TEST_F(TransformTest, SiblingOrder) {
    GameObject* parent = GameObject::Create("parent");
    for (const char* name : {"a", "b", "c", "d"}) parent->AddChild(name);
    Transform& p = parent->transform();
    auto order = [&] {
        std::string s;
        for (std::size_t i = 0; i < p.childCount(); ++i) s += p.GetChild(i)->gameObject().name;
        return s;
    };
    EXPECT_EQ(order(), "abcd");
    p.GetChild(3)->SetAsFirstSibling();
    EXPECT_EQ(order(), "dabc");
    p.GetChild(0)->SetAsLastSibling();
    EXPECT_EQ(order(), "abcd");
    // The index counts after removal: taking a out of abcd leaves bcd, and inserting at 2 gives
    // bcad.
    p.GetChild(0)->SetSiblingIndex(2);
    EXPECT_EQ(order(), "bcad");
    // An index past the end means last place: c is taken out, leaving bad, and goes behind it.
    p.GetChild(1)->SetSiblingIndex(99);
    EXPECT_EQ(order(), "badc");
    EXPECT_EQ(p.Find("a")->GetSiblingIndex(), 1);
    EXPECT_EQ(p.GetChild(4), nullptr);
    EXPECT_TRUE(Log::Contains("has 4 children"));

    // Root objects keep an order in their scene too.
    Scene* scene = SceneManager::GetActiveScene();
    GameObject* late = GameObject::Create("late");
    late->transform().SetAsFirstSibling();
    // parent is a root of this scene too, so being in front means late was really placed ahead of
    // it.
    EXPECT_EQ(scene->GetRootGameObjects().front(), late);
    EXPECT_EQ(late->transform().GetSiblingIndex(), 0);
}

TEST_F(TransformTest, ComponentLookupsThroughTheHierarchy) {
    Journal journal;
    GameObject* vehicle = GameObject::Create("vehicle");
    GameObject* wheel = vehicle->AddChild("wheel");
    Recorder* onWheel = wheel->AddComponent<Recorder>(journal, "wheel");
    GameObject* spare = vehicle->AddChild("spare");
    Recorder* onSpare = spare->AddComponent<Recorder>(journal, "spare");
    spare->SetActive(false);

    EXPECT_EQ(vehicle->GetComponent<Recorder>(), nullptr);
    EXPECT_EQ(vehicle->GetComponentInChildren<Recorder>(), onWheel);
    EXPECT_EQ(vehicle->GetComponentsInChildren<Recorder>(), (std::vector<Recorder*>{onWheel}));
    EXPECT_EQ(vehicle->GetComponentsInChildren<Recorder>(true), (std::vector<Recorder*>{onWheel, onSpare}));
    // The upward search starts at the object itself, so it finds the wheel's own transform and not
    // the vehicle's.
    EXPECT_EQ(onWheel->GetComponentInParent<Transform>(), &wheel->transform());
    EXPECT_EQ(spare->GetComponentInParent<Recorder>(), nullptr) << "inactive objects are skipped";
    EXPECT_EQ(spare->GetComponentInParent<Recorder>(true), onSpare);
    // Asking by base class finds the Recorder; the Transform isn't counted, as it is no Behaviour.
    EXPECT_EQ(wheel->GetComponents<Behaviour>().size(), 1u);
}

}  // namespace
