/*
 * Hitches a caravan to the car by a ball joint and drives the pair through a turn, into a wall and
 * back to the start pose. Level and car must exist before AttachCaravan(), which takes the hitch,
 * drive model and a wheel from the spawned car. From then on the tests drive only the car: the
 * caravan moves through the joint, and its touches count on the level's shared crashCount.
 */
#include "VehicleTestContext.h"

#include "engine/physics/BallJoint.h"

#include <algorithm>

#include <cmath>

namespace {

class Caravan : public VehicleTestContext {
protected:
    // What a trailer level's start does: the caravan on the car's hitch, joined and linked.
    void AttachCaravan() {
        caravan = engine::Resources::Instantiate(CaravanTemplate::kPath);
        ASSERT_NE(caravan, nullptr);
        hitch = vehicle->transform().Find("CaravanJoint");
        ASSERT_NE(hitch, nullptr);
        // The caravan's origin goes onto the hitch before it is activated and joined, so the joint
        // starts closed instead of pulling the caravan across a gap.
        caravan->transform().SetPositionAndRotation(hitch->position(), hitch->rotation());
        caravan->SetActive(true);
        detector = caravan->GetComponent<CaravanDetector>();
        detector->wheelDrive = engine::Ref<WheelDrive>(drive);
        caravan->GetComponent<engine::BallJoint>()->connectedBody =
            engine::Ref<engine::Rigidbody>(hitch->gameObject().GetComponent<engine::Rigidbody>());
        // Takes the fourth wheel collider in the returned order; at() throws if the car has fewer.
        engine::Transform* rims =
            vehicle->GetComponentsInChildren<engine::WheelCollider>().at(3)->transform().GetChild(0);
        for (caravanWheel* wheel : caravan->GetComponentsInChildren<caravanWheel>())
            wheel->carWheel = engine::Ref<engine::Transform>(rims);
        caravanBody = caravan->GetComponent<engine::Rigidbody>();
    }

    float HitchGap() const { return glm::length(caravan->transform().position() - hitch->position()); }
    float CaravanYaw() const { return caravan->transform().eulerAngles().y; }

    // Holds the car near `target` m/s with the gas pedal, as a careful driver would.
    void Governor(float target) {
        // The pedal is touched only on a change of state, so this can be called every frame. At
        // exactly the target speed nothing changes.
        if (drive->speed < target && !drive->isPressedGas)
            PressGas();
        else if (drive->speed > target && drive->isPressedGas)
            ReleaseGas();
    }

    static float AngleBetween(float a, float b) {
        // Takes the short way round the circle: 350 and 10 differ by 340, and 360 - 340 gives 20.
        const float d = std::fmod(std::abs(a - b), 360.0f);
        return std::min(d, 360.0f - d);
    }

    engine::GameObject* caravan = nullptr;
    engine::Transform* hitch = nullptr;
    CaravanDetector* detector = nullptr;
    engine::Rigidbody* caravanBody = nullptr;
};

TEST_F(Caravan, FollowsTheCarThroughARightAngleTurn) {
    AddLevel();
    Spawn(0);
    drive->isMobile = true;
    AttachCaravan();
    Lever(0);
    PressGas();
    drive->sag();
    float widestGap = 0.0f;
    int frames = 0;
    for (; frames < Frames(30.0f) && AngleBetween(Yaw(), 90.0f) > 2.0f; ++frames) {
        Governor(3.0f);
        Frame();
        widestGap = std::max(widestGap, HitchGap());
    }
    ASSERT_LT(AngleBetween(Yaw(), 90.0f), 2.0f) << "the car never turned a right angle";
    // A trailer lags behind the car's heading in a turn, so six more seconds of driving pass
    // before the two yaws are compared.
    drive->duz();
    for (int i = 0; i < Frames(6.0f); ++i) {
        Governor(3.0f);
        Frame();
        widestGap = std::max(widestGap, HitchGap());
    }
    EXPECT_LT(widestGap, 0.05f) << "the caravan stays on the ball";
    EXPECT_LT(AngleBetween(CaravanYaw(), Yaw()), 5.0f) << "lined up behind the car again";
    EXPECT_GT(caravan->transform().up().y, 0.98f) << "upright";
    EXPECT_EQ(level->crashCount, 0) << "the caravan touched nothing, not even the car";
    for (caravanWheel* wheel : caravan->GetComponentsInChildren<caravanWheel>())
        EXPECT_FLOAT_EQ(wheel->GetComponent<engine::WheelCollider>()->motorTorque,
                        caravanWheel::kMotorTorque);
}

TEST_F(Caravan, BackingTheCaravanIntoAWallFailsTheLevel) {
    AddLevel();
    Spawn(0);
    drive->isMobile = true;
    AttachCaravan();
    // The caravan's origin is at the hitch, so its rear end lies a drawbar and a body length
    // further back. The wall's centre is 2 m behind that and half its depth is 0.25 m, which
    // leaves a gap of 1.75 m.
    const float tail =
        caravan->transform().position().z - CaravanTemplate::kDrawbar - CaravanTemplate::kBodyLength;
    DrivingLot::AddWall(*scene, glm::vec3(0.0f, 1.0f, tail - 2.0f), glm::vec3(6.0f, 2.0f, 0.5f));
    Lever(2);
    PressGas();
    for (int i = 0; i < Frames(8.0f) && level->crashCount == 0; ++i) Frame();
    EXPECT_EQ(level->crashCount, 1);
    EXPECT_TRUE(drive->isCollided);
}

TEST_F(Caravan, RespawnPutsTheCaravanBackOnItsHitchedStartPose) {
    AddLevel();
    Spawn(0);
    drive->isMobile = true;
    const glm::vec3 spawnPosition = Position();
    const glm::quat spawnRotation = vehicle->transform().rotation();
    AttachCaravan();
    const glm::vec3 hitchedAt = hitch->position();
    Run(0.5f);
    EXPECT_LT(glm::length(detector->startPosition - hitchedAt), 0.01f);
    EXPECT_LT(AngleBetween(detector->startEuler.y, Yaw()), 0.5f);

    Lever(0);
    PressGas();
    drive->sag();
    Run(4.0f);
    // Without this distance the checks after Respawn() could pass on a caravan that had hardly
    // moved.
    ASSERT_GT(glm::length(caravan->transform().position() - detector->startPosition), 3.0f);

    // The continue with no recorded trail: car frozen and put back, caravan back to its start.
    drive->OnGameFinished();
    vehicle->transform().SetPositionAndRotation(spawnPosition, spawnRotation);
    // The car goes back first: with the hitch still metres away, the joint would pull the caravan
    // off its start pose.
    detector->Respawn();
    Run(0.5f);
    EXPECT_LT(glm::length(caravan->transform().position() - detector->startPosition), 0.05f);
    EXPECT_LT(AngleBetween(CaravanYaw(), detector->startEuler.y), 1.0f);
    EXPECT_LT(glm::length(caravanBody->velocity()), 0.2f) << "put back at rest";
    EXPECT_LT(HitchGap(), 0.05f);
    EXPECT_EQ(level->crashCount, 0);
}

}  // namespace
