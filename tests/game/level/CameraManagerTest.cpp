/*
 * Checks how the camera director sets up its rigs and how a level drives it. The first group works
 * on hand-made rigs and calls the presets, the re-centring switch and the targeting directly. The
 * second builds a whole level and observes the same director through gear changes, the fail
 * screen, continuing and finishing. The last group covers the direction arrow that points at the
 * parking spot. In the level groups, Start() must run before director, carRig or the arrow is
 * used, because it fetches them from the level just built.
 */
#include "LevelTestContext.h"

#include "game/cameras/CameraRotate.h"
#include "game/cameras/DriftCamera.h"
#include "game/level/CameraManager.h"
#include "game/level/LookAtTarget.h"
#include "game/vehicle/WheelDrive.h"

#include "engine/core/Quaternion.h"
#include "engine/rig/CameraCollider.h"
#include "engine/rig/Composer.h"
#include "engine/rig/FreeLook.h"
#include "engine/rig/OrbitalFollow.h"
#include "engine/rig/VirtualCamera.h"

#include <array>
#include <cmath>

namespace {

void ExpectVec(const glm::vec3& got, const glm::vec3& want) {
    EXPECT_NEAR(got.x, want.x, 1e-4f);
    EXPECT_NEAR(got.y, want.y, 1e-4f);
    EXPECT_NEAR(got.z, want.z, 1e-4f);
}

// The director on hand-made rigs with "authored" values that no preset uses, so a preset that
// writes what it should not shows.
class CameraManagerRigs : public ::testing::Test {
protected:
    // The loop goes over pointers to the director's own references, so each new rig is stored
    // straight into the director. Offset 9 and damping 0.7 act as markers: a value that still
    // reads so after a preset was not written by it.
    void SetUp() override {
        engine::Runtime::Reset();
        for (auto* rig : {&director.TopDownCamera, &director.CloserLookCamera, &director.LongLookCamera}) {
            engine::GameObject* o = engine::GameObject::Create("Rig");
            o->AddComponent<engine::OrbitalFollow>()->followOffset = glm::vec3(9.0f);
            auto* composer = o->AddComponent<engine::Composer>();
            composer->horizontalDamping = composer->verticalDamping = 0.7f;
            *rig = engine::Ref<engine::VirtualCamera>(o->AddComponent<engine::VirtualCamera>());
        }
        free = engine::GameObject::Create("Free")->AddComponent<engine::FreeLook>();
        free->m_Orbits = authored;
        director.FreeLookCamera = engine::Ref<engine::FreeLook>(free);
    }
    void TearDown() override { engine::Runtime::Reset(); }

    // Offset() and Damping() read the components on the rig's own object and do not check for
    // null, so they suit just the three rigs made in SetUp.
    static glm::vec3 Offset(const engine::Ref<engine::VirtualCamera>& rig) {
        return rig->GetComponent<engine::OrbitalFollow>()->followOffset;
    }
    static glm::vec2 Damping(const engine::Ref<engine::VirtualCamera>& rig) {
        const auto* c = rig->GetComponent<engine::Composer>();
        return {c->horizontalDamping, c->verticalDamping};
    }
    // Each pair is height in x and radius in y, in the order of m_Orbits, with the top orbit
    // first.
    void ExpectOrbits(const std::array<glm::vec2, 3>& want) const {
        for (int i = 0; i < 3; ++i) {
            EXPECT_FLOAT_EQ(free->m_Orbits[i].m_Height, want[i].x) << "orbit " << i;
            EXPECT_FLOAT_EQ(free->m_Orbits[i].m_Radius, want[i].y) << "orbit " << i;
        }
    }

    // Constant and separate from the rig, which works on a copy that the presets may overwrite.
    const std::array<engine::FreeLook::Orbit, 3> authored{{{4.0f, 6.0f}, {2.0f, 7.0f}, {0.5f, 5.0f}}};
    CameraManager director;
    engine::FreeLook* free = nullptr;
};

TEST_F(CameraManagerRigs, PresetTablesForCarsAndLargeVehicles) {
    // The large preset runs first on purpose: the car preset then has to replace its offsets,
    // which a run on untouched rigs would not show.
    director.SetForTruckBusCaravan();
    ExpectVec(Offset(director.TopDownCamera), {0.0f, 25.0f, -3.0f});
    ExpectVec(Offset(director.CloserLookCamera), {0.0f, 10.0f, -14.0f});
    ExpectVec(Offset(director.LongLookCamera), {0.0f, 13.0f, -18.0f});
    ExpectOrbits({glm::vec2{15.0f, 20.0f}, {6.71f, 15.0f}, {1.0f, 10.0f}});
    // The large preset leaves the composers as they were.
    EXPECT_EQ(Damping(director.CloserLookCamera), glm::vec2(0.7f));

    // A car after it: the car offsets and damping; the orbits are not the car preset's to set.
    director.SetForCars();
    ExpectVec(Offset(director.TopDownCamera), {0.0f, 14.0f, -3.0f});
    ExpectVec(Offset(director.CloserLookCamera), {0.0f, 5.0f, -7.0f});
    ExpectVec(Offset(director.LongLookCamera), {0.0f, 5.0f, -10.0f});
    // Horizontal damping 0.08 and vertical 0 go to the closer and long rigs; the top-down rig is
    // left out and keeps its 0.7.
    for (const auto* rig : {&director.CloserLookCamera, &director.LongLookCamera})
        EXPECT_EQ(Damping(*rig), glm::vec2(0.08f, 0.0f));
    EXPECT_EQ(Damping(director.TopDownCamera), glm::vec2(0.7f));
    ExpectOrbits({glm::vec2{15.0f, 20.0f}, {6.71f, 15.0f}, {1.0f, 10.0f}});
}

TEST_F(CameraManagerRigs, CarPresetKeepsTheAuthoredFreeLookOrbits) {
    director.SetForCars();
    // The authored numbers written out again: without a large vehicle before it, the car preset
    // has to leave them as they are.
    ExpectOrbits({glm::vec2{4.0f, 6.0f}, {2.0f, 7.0f}, {0.5f, 5.0f}});
}

TEST_F(CameraManagerRigs, ReCentringSwitchReachesEveryRigAndBothFreeLookAxes) {
    // Switching off first and then on makes both directions visible, whatever the rigs' initial
    // state.
    director.DisableReCentering();
    for (const auto* rig : {&director.TopDownCamera, &director.CloserLookCamera, &director.LongLookCamera})
        EXPECT_FALSE((*rig)->GetComponent<engine::OrbitalFollow>()->recenterToTargetHeading.enabled);
    EXPECT_FALSE(free->m_YAxisRecentering.enabled);
    EXPECT_FALSE(free->m_RecenterToTargetHeading.enabled);
    director.EnableReCentering();
    EXPECT_TRUE(director.isReCenteringEnabled());
    EXPECT_TRUE(free->m_RecenterToTargetHeading.enabled);
    EXPECT_TRUE(director.LongLookCamera->GetComponent<engine::OrbitalFollow>()->recenterToTargetHeading.enabled);
}

TEST_F(CameraManagerRigs, MissingRigsAndVehicleAreLeftAlone) {
    // A default director has none of its rigs set, so these calls check that each one copes with
    // empty references. The avoidance flag must still change although there are no colliders to
    // switch.
    CameraManager empty;
    empty.SetForCars();
    empty.SetForTruckBusCaravan();
    empty.DisableReCentering();
    empty.SetTargetDefault();
    empty.ChangeTargetForFinish();
    empty.SetCollisionAvoidance(false);
    EXPECT_FALSE(empty.isCollisionAvoidanceOn());
    // A vehicle without "CamRig": a warning, and the rigs keep their targets.
    engine::GameObject* target = engine::GameObject::Create("Target");
    // Gives the rigs a known target first, so that "left alone" can be told apart from "cleared".
    director.SetTargetAll(target->transform());
    director.vehicle = engine::Ref<engine::GameObject>(engine::GameObject::Create("Bare"));
    director.ChangeTargetForRGear(true);
    EXPECT_EQ(director.TopDownCamera->LookAt.get(), &target->transform());
}

// ---- in a level: the authored rigs, the drive model and the end of the level ---------------------

class CameraDirectorLevel : public LevelTestContext {
protected:
    // The car choice is stored before Build(), which creates the vehicle. director and carRig
    // point into that level, so they are valid until it is torn down and have to be fetched again
    // by another Start().
    void Start(int car) {
        Prefs::Set(Keys::SelectedCar, car);
        Build(1, Entry(60, 40, 20));
        ASSERT_NE(level->wheelDrive.get(), nullptr);
        Frame();
        director = &level->cameraManager;
        ASSERT_TRUE(director->TopDownCamera && director->FreeLookCamera && director->spotLookAtCamera);
        carRig = level->wheelDrive->transform().Find("CamRig");
        ASSERT_NE(carRig, nullptr);
    }
    CameraManager* director = nullptr;
    engine::Transform* carRig = nullptr;
};

TEST_F(CameraDirectorLevel, VehicleKindPicksThePresetAndTheRigsFollowTheCarsRig) {
    struct Case {
        int car;
        float topDownHeight;
        float freeLookTopRadius;
    };
    // Catalogue car 0 is a small car (authored orbits: top radius 7.5), 10 the bus.
    for (const Case c : {Case{0, 14.0f, 7.5f}, Case{10, 25.0f, 20.0f}}) {
        SCOPED_TRACE(c.car);
        // The framework has already run SetUp once, so each case tears that level down and builds
        // a new one. Start() then replaces the pointers left from the previous level.
        TearDown();
        SetUp();
        Start(c.car);
        EXPECT_FLOAT_EQ(director->TopDownCamera->GetComponent<engine::OrbitalFollow>()->followOffset.y, c.topDownHeight);
        // For the bus this is the 20 from the large preset's first orbit {15, 20}. For the small
        // car 7.5 comes from the level's own rig, as the car preset writes no orbits.
        EXPECT_FLOAT_EQ(director->FreeLookCamera->m_Orbits[engine::FreeLook::kTop].m_Radius, c.freeLookTopRadius);
        EXPECT_EQ(director->LongLookCamera->Follow.get(), carRig);
        EXPECT_EQ(director->LongLookCamera->LookAt.get(), carRig->Find("CamLookAtTarget"));
        // The spot rig frames the first spot.
        EXPECT_EQ(director->spotLookAtCamera->LookAt.get(), &spot->transform());
    }
}

TEST_F(CameraDirectorLevel, ReCentringIsOffInReverseAndOnOtherwise) {
    Start(0);
    engine::FreeLook& free = *director->FreeLookCamera;
    level->SetGearR();
    // The gear change is given one frame to reach the cameras before the flags are read; the same
    // goes for D below.
    Frame();
    EXPECT_FALSE(director->isReCenteringEnabled());
    EXPECT_FALSE(free.m_RecenterToTargetHeading.enabled);
    EXPECT_FALSE(director->CloserLookCamera->GetComponent<engine::OrbitalFollow>()->recenterToTargetHeading.enabled);
    level->SetGearD();
    Frame();
    EXPECT_TRUE(director->isReCenteringEnabled());
    EXPECT_TRUE(free.m_YAxisRecentering.enabled);
    EXPECT_TRUE(director->CloserLookCamera->GetComponent<engine::OrbitalFollow>()->recenterToTargetHeading.enabled);
}

TEST_F(CameraDirectorLevel, EndOfLevelSwitchesOffAvoidanceRetargetsAndOrbitsUntilContinue) {
    Start(0);
    // Without this the loops over the colliders would pass on an empty list.
    ASSERT_FALSE(director->collisionAvoidance.empty());
    auto* orbit = level->driftCamera->GetComponent<CameraRotate>();
    ASSERT_NE(orbit, nullptr);
    level->OpenFailScreen();
    EXPECT_FALSE(director->isCollisionAvoidanceOn());
    for (const auto& collider : director->collisionAvoidance) EXPECT_FALSE(collider->isEnabled());
    // The rigs looked at the child CamLookAtTarget until now; at the end they look at the rig
    // itself, which is what the orbit turns.
    EXPECT_EQ(director->TopDownCamera->LookAt.get(), carRig);
    EXPECT_EQ(director->FreeLookCamera->Follow.get(), carRig);
    EXPECT_FLOAT_EQ(orbit->y, CameraRotate::kEndScreenOrbit);
    // The slow orbit turns the car's rig on the end screen.
    const float yaw = carRig->localEulerAngles().y;
    Run(1.0f);
    EXPECT_GT(std::abs(carRig->localEulerAngles().y - yaw), 1.0f);

    // Continuing must undo each part: avoidance on, the look-at child back as target, and the
    // orbit speed at 0 so the rig stops turning.
    level->OnContinue();
    EXPECT_TRUE(director->isCollisionAvoidanceOn());
    for (const auto& collider : director->collisionAvoidance) EXPECT_TRUE(collider->isEnabled());
    EXPECT_EQ(director->TopDownCamera->LookAt.get(), carRig->Find("CamLookAtTarget"));
    EXPECT_FLOAT_EQ(orbit->y, 0.0f);
}

TEST_F(CameraDirectorLevel, FinishingTheLastSpotRetargetsOnTheCarsRig) {
    Start(0);
    // The successful end of the level makes the same switch of avoidance and targets as the fail
    // screen, and picks the finish view as well.
    level->FinishGame(*spot);
    EXPECT_TRUE(level->isFinished);
    EXPECT_FALSE(director->isCollisionAvoidanceOn());
    EXPECT_EQ(director->LongLookCamera->LookAt.get(), carRig);
    EXPECT_EQ(level->driftCamera->cameraIndex, DriftCamera::kFinishView);
}

// ---- the direction arrow -----------------------------------------------------------------------

class ArrowAim : public CameraDirectorLevel {
protected:
    void SetUp() override {
        CameraDirectorLevel::SetUp();
        Start(0);
        aim = level->GetComponent<LookAtTarget>();
        ASSERT_NE(aim, nullptr);
        ASSERT_TRUE(aim->carDirectionFakeArrow);
        arrow = &level->carArrowObject->transform();
        // Puts the arrow at a height of 2.5, which differs from the spot's, so the aiming test can
        // tell whose height ends up in lookAtPos.
        arrow->SetPosition(glm::vec3(0.0f, 2.5f, 0.0f));
    }
    // Heading in degrees, 0 along +Z and 90 along +X. A forward with equal positive x and z gives
    // atan2(1, 1), which is 45.
    static float Yaw(const engine::Transform& t) {
        const glm::vec3 f = t.forward();
        return glm::degrees(std::atan2(f.x, f.z));
    }
    LookAtTarget* aim = nullptr;
    engine::Transform* arrow = nullptr;
};

TEST_F(ArrowAim, ArrowTurnsAboutTheVerticalTowardTheSpot) {
    const glm::vec3 proxy = aim->carDirectionFakeArrow->position();
    // Placed relative to the proxy, not the arrow, because the bearing is taken from the proxy: 10
    // across and 10 ahead make 45 degrees.
    spot->transform().SetPosition(proxy + glm::vec3(10.0f, -3.0f, 10.0f));  // ahead right, lower
    ASSERT_TRUE(aim->Aim());
    EXPECT_NEAR(Yaw(*arrow), 45.0f, 0.01f);
    EXPECT_NEAR(arrow->forward().y, 0.0f, 1e-4f);  // no tilt toward the lower spot
    // The aim point takes x and z from the spot and the height from the arrow, which is what keeps
    // the arrow level.
    ExpectVec(aim->lookAtPos, glm::vec3(proxy.x + 10.0f, 2.5f, proxy.z + 10.0f));
}

TEST_F(ArrowAim, WithNoSpotLeftNothingChanges) {
    // A heading of 33 and the point (1, 2, 3) are arbitrary markers; if Aim() wrote anything
    // before noticing the empty list, one of them would change.
    arrow->SetRotation(engine::Quaternion::Euler(0.0f, 33.0f, 0.0f));
    aim->lookAtPos = glm::vec3(1.0f, 2.0f, 3.0f);
    level->parkSpots.clear();
    EXPECT_FALSE(aim->Aim());
    EXPECT_NEAR(Yaw(*arrow), 33.0f, 0.01f);
    ExpectVec(aim->lookAtPos, glm::vec3(1.0f, 2.0f, 3.0f));
}

TEST_F(ArrowAim, StartingAgainForANewSpotDoesNotPileUpRepetitions) {
    for (int spotOpened = 0; spotOpened < 4; ++spotOpened) aim->StartAiming();
    // Counted after the four starts, so an aim made by starting itself does not matter. Ten frames
    // must then add 10; four repetitions running side by side would add 40.
    const int before = aim->aimCount();
    Run(0.2f);  // ten frames
    EXPECT_TRUE(aim->isAiming());
    EXPECT_EQ(aim->aimCount() - before, 10);
    // After stopping, further frames must add nothing, so the same total of 10 is expected again.
    aim->StopAiming();
    Run(0.1f);
    EXPECT_EQ(aim->aimCount() - before, 10);
}

}  // namespace
