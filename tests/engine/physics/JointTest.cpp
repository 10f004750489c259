// Joints between bodies: the trailer hitch through a turn, connecting at run time, breaking.
#include "ComponentWorld.h"

#include "engine/physics/BallJoint.h"
#include "engine/physics/FixedJoint.h"
#include "engine/physics/HingeJoint.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

using namespace engine;

namespace {

// A caravan on one axle behind its centre of mass, its nose at the car's tail, wheels turning at
// the small constant torque the game gives them.
struct Caravan {
    static constexpr float kMass = 800.0f;
    static constexpr float kHeight = 0.95f;   // centre of mass above the ground at rest
    // Used for both the caravan's anchor and the car's hitch point, so the two meet at the same
    // height although the centres of mass differ: 0.35 - 0.95 = -0.6 m on the caravan, 0.35 - 0.7
    // = -0.35 m on the car.
    static constexpr float kHitchHeight = 0.35f;

    GameObject* root = nullptr;
    Rigidbody* body = nullptr;
    Joint* joint = nullptr;

    // The caller picks the joint type, while the result keeps it as a plain Joint so that the
    // towing test can treat every hitch alike.
    template <class J>
    static Caravan Behind(ComponentCar& car)
    {
        Caravan c;
        c.root = GameObject::Create("Caravan");
        c.root->layer = 8;
        // Together with the anchor 2.4 m ahead, -4.8 m puts the hitch at z = -2.4, where the car's
        // hitch point is. The extra 0.02 m matches the car's own starting height, so the joint
        // begins without a gap to close.
        c.root->transform().SetPosition(glm::vec3(0, kHeight + 0.02f, -4.8f));
        c.body = c.root->AddComponent<Rigidbody>();
        c.body->mass = kMass;
        c.root->AddComponent<BoxCollider>()->size = glm::vec3(2.0f, 1.4f, 4.0f);
        for (float x : {-0.95f, 0.95f}) {
            GameObject* w = c.root->AddChild(x < 0 ? "Left" : "Right");
            w->layer = 8;
            // The axle is 0.2 m behind the centre of mass, so the nose rests some of its weight on
            // the hitch.
            w->transform().SetLocalPosition(glm::vec3(x, 0.3f + 0.15f - kHeight, -0.2f));
            auto* wheel = w->AddComponent<WheelCollider>();
            wheel->radius = 0.3f;
            wheel->motorTorque = 0.1f;
        }
        c.joint = c.root->AddComponent<J>();
        // The box ends 2 m ahead of the centre, so the anchor stands 0.4 m in front of it, like a
        // drawbar.
        c.joint->anchor = glm::vec3(0, kHitchHeight - kHeight, 2.4f);
        c.joint->connectedBody = car.body;
        (void)car;
        return c;
    }

    // Worked out from the caravan's current pose, to be compared with the same point worked out
    // from the car; the distance between them is how far the joint has been pulled apart.
    glm::vec3 HitchOnCaravan() const { return root->transform().TransformPoint(joint->anchor); }
};

// Heading in degrees from -180 to 180: 0 facing +Z, 90 facing +X.
float Yaw(const Transform& t)
{
    const glm::vec3 f = t.forward();
    return glm::degrees(std::atan2(f.x, f.z));
}

// Brings a difference of headings back to -180..180, so crossing the seam does not look like a
// full turn: 350 becomes -10.
float Wrap(float degrees) { return std::remainder(degrees, 360.0f); }

struct TowCase {
    const char* name;
    std::function<Caravan(ComponentCar&)> hitch;
};

class Towing : public ComponentWorld, public ::testing::WithParamInterface<TowCase> {};

Caravan BallHitch(ComponentCar& car) { return Caravan::Behind<BallJoint>(car); }

Caravan UprightHinge(ComponentCar& car)
{
    Caravan c = Caravan::Behind<HingeJoint>(car);
    // The cast holds because Behind was just asked for a HingeJoint. The axis is set before any
    // frame runs, and being upright it leaves the caravan free to yaw but not to pitch or roll
    // against the car.
    static_cast<HingeJoint*>(c.joint)->axis = glm::vec3(0, 1, 0);
    return c;
}

// The car's own hitch point: a child with a kinematic body that the caravan's joint holds on to.
Caravan KinematicHitchPoint(ComponentCar& car)
{
    GameObject* point = car.root->AddChild("CaravanJoint");
    point->layer = 8;
    point->transform().SetLocalPosition(glm::vec3(0, Caravan::kHitchHeight - ComponentCar::kRideHeight, -2.4f));
    auto* body = point->AddComponent<Rigidbody>();
    // Kinematic, so the point is carried by the car's transform instead of being moved by the pull
    // of the joint.
    body->SetKinematic(true);
    Caravan c = Caravan::Behind<BallJoint>(car);
    // Behind has connected the joint to the car's body; this replaces it before the first frame,
    // so the joint is never simulated against the wrong body.
    c.joint->connectedBody = body;
    return c;
}

} // namespace

TEST_P(Towing, CaravanFollowsTheCarThroughAQuarterTurn)
{
    Ground();
    ComponentCar car = ComponentCar::Make();
    Caravan caravan = GetParam().hitch(car);
    // Gives both vehicles time to drop the last 2 cm and settle on their wheels before the hitch
    // is measured.
    Run(1.0f);
    const glm::vec3 carHitch = car.root->transform().TransformPoint(glm::vec3(0, Caravan::kHitchHeight - ComponentCar::kRideHeight, -2.4f));
    EXPECT_LT(glm::length(caravan.HitchOnCaravan() - carHitch), 0.02f);

    car.Drive(300.0f);
    Run(4.0f);
    ASSERT_GT(car.forwardSpeed(), 2.5f);
    EXPECT_NEAR(glm::dot(caravan.body->velocity(), car.root->transform().forward()), car.forwardSpeed(), 0.1f);

    car.Drive(150.0f);
    car.Steer(25.0f);
    // The turn is measured from the heading actually reached, since the straight run need not end
    // at exactly 0 degrees.
    const float startYaw = Yaw(car.root->transform());
    float worstGap = 0.0f;
    float leastUpright = 1.0f;
    int frames = 0;
    // The frame limit is 20 s of simulated time and keeps a car that cannot turn from hanging the
    // test.
    for (; frames < 1000 && Wrap(Yaw(car.root->transform()) - startYaw) < 90.0f; ++frames) {
        Step();
        const glm::vec3 hitch =
            car.root->transform().TransformPoint(glm::vec3(0, Caravan::kHitchHeight - ComponentCar::kRideHeight, -2.4f));
        // The largest gap over all frames is kept, so a joint that opens briefly and closes again
        // still fails.
        worstGap = std::max(worstGap, glm::length(caravan.HitchOnCaravan() - hitch));
        // The y of the up vector is the cosine of the tilt; the 0.98 limit below allows about 11
        // degrees.
        leastUpright = std::min(leastUpright, caravan.root->transform().up().y);
    }
    ASSERT_LT(frames, 1000) << "the car never made the turn";
    car.Steer(0.0f);
    Run(3.0f);
    EXPECT_LT(worstGap, 0.03f);
    EXPECT_GT(leastUpright, 0.98f);
    // Straight again, the caravan lines up behind the car.
    EXPECT_LT(std::fabs(Wrap(Yaw(caravan.root->transform()) - Yaw(car.root->transform()))), 10.0f);
    // The car still swings a little while its wheels straighten, hence the wide margin around 90.
    EXPECT_NEAR(Wrap(Yaw(car.root->transform()) - startYaw), 90.0f, 15.0f);
}

INSTANTIATE_TEST_SUITE_P(Components, Towing,
                         ::testing::Values(TowCase{"BallJoint", BallHitch}, TowCase{"Hinge", UprightHinge},
                                           TowCase{"KinematicHitchPoint", KinematicHitchPoint}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ComponentWorld, JointConnectsWhenTheBodyIsGivenAndHoldsItsPlace)
{
    // The mass is there only to make Box add a Rigidbody, which is then made kinematic.
    GameObject* anchorBox = Box("Anchor", glm::vec3(0, 5, 0), glm::vec3(0.5f), 1.0f);
    BodyOf(anchorBox)->SetKinematic(true);
    GameObject* weight = Box("Weight", glm::vec3(0, 3, 0), glm::vec3(0.5f), 10.0f);
    auto* joint = weight->AddComponent<FixedJoint>();
    Run(0.2f);   // unconnected: held to where it was in the world
    EXPECT_NEAR(weight->transform().position().y, 3.0f, 0.01f);

    joint->connectedBody = BodyOf(anchorBox);
    Run(0.2f);
    // The kinematic anchor carries it along.
    for (int i = 0; i < 50; ++i) {
        // 0.02 m in each of 50 frames makes 1 m, at a steady 1 m/s. The anchor must arrive
        // exactly, while the weight, which follows through the joint, is allowed 3 cm.
        BodyOf(anchorBox)->MovePosition(BodyOf(anchorBox)->position() + glm::vec3(0.02f, 0, 0));
        Step();
    }
    EXPECT_NEAR(anchorBox->transform().position().x, 1.0f, 1e-4f);
    EXPECT_NEAR(weight->transform().position().x, 1.0f, 0.03f);
    EXPECT_NEAR(weight->transform().position().y, 3.0f, 0.03f);
    EXPECT_NEAR(joint->connectedAnchor.y, -2.0f, 1e-4f);   // set up where the weight hung
}

TEST_F(ComponentWorld, OverloadedJointBreaksAndIsDestroyed)
{
    GameObject* hook = Box("Hook", glm::vec3(0, 5, 0), glm::vec3(0.2f), 1.0f);
    BodyOf(hook)->SetKinematic(true);
    GameObject* load = Box("Load", glm::vec3(0, 4, 0), glm::vec3(0.5f), 10.0f);
    auto* joint = load->AddComponent<BallJoint>();
    joint->connectedBody = BodyOf(hook);
    joint->breakForce = 500.0f;   // holds the 98 N of the load
    Run(0.5f);
    EXPECT_FALSE(joint->isBroken());
    EXPECT_NEAR(load->transform().position().y, 4.0f, 0.02f);

    BodyOf(load)->mass = 100.0f;  // 981 N
    Run(0.1f);
    // The broken joint has been destroyed, so it is looked up through its object and the old
    // pointer is not touched again.
    EXPECT_EQ(load->GetComponent<Joint>(), nullptr);
    EXPECT_TRUE(Log::Contains("Joint on 'Load' broke"));
    // Half a second of free fall is about 1.2 m, enough to pass from 4 m to below 3 m.
    Run(0.5f);
    EXPECT_LT(load->transform().position().y, 3.0f);
}
