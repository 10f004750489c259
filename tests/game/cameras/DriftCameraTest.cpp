/*
 * Tests the chase camera first on a single catalogue car and then in a level scene built from
 * text. A test calls Make or BuildLevel, which fill the shared pointers, then advances the runtime
 * with Frame or Run and reads poses, rig parameters and mirrors. The wanted view goes in through
 * the stored CameraIndex, which must be written before the camera starts, and the camera answers
 * through two static events counted by the fixture. Tests that loop over views call TearDown and
 * SetUp themselves, so each round has its own runtime and preference store.
 */
#include "content/levels/LevelScene.h"
#include "content/vehicles/VehicleTemplates.h"
#include "game/cameras/DriftCamera.h"
#include "game/data/CarData.h"
#include "game/data/Keys.h"
#include "game/data/Prefs.h"
#include "game/level/GameManagement.h"
#include "game/vehicle/WheelDrive.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Camera.h"
#include "engine/rig/CameraBrain.h"
#include "engine/rig/FreeLook.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <memory>
#include <string>

namespace {

constexpr float kStep = 0.02f;  // s, one frame = one physics step

// The real runtime, physics, store and an authored car; the chase camera on its own object with
// a camera, the rig parameters and a back-mirror frame. Counts the two view events.
class DriftCameraTest : public ::testing::Test {
protected:
    // The view events are static members, so subscriptions are made under the fixture's address
    // and have to be taken back in TearDown.
    void SetUp() override {
        engine::Runtime::Reset();
        engine::PhysicsSettings::RestoreDefaults();
        engine::Log::SetEcho(false);
        engine::Log::Clear();
        engine::Time::timeScale = 1.0f;
        engine::Resources::SetContentRoot(PARKLINE_SOURCE_DIR "/content");
        engine::PlayerPrefs::Install(std::make_unique<engine::MemoryPreferenceStore>());
        engine::Runtime::EmplaceSystem<engine::PhysicsSystem>();
        VehicleTemplates::Register();
        GameManagement::currentGameMode = 0;
        // Zeroed here as well as in the member initialisers, because looping tests call SetUp
        // several times on the same fixture object.
        interiorEvents = notInteriorEvents = 0;
        DriftCamera::InteriorCam.Subscribe(this, [this](DriftCamera&) { ++interiorEvents; });
        DriftCamera::NotInteriorCam.Subscribe(this, [this](DriftCamera&) { ++notInteriorEvents; });
    }

    // The handlers capture `this`, so leaving them subscribed would let a later test's camera call
    // into a destroyed fixture. The runtime is reset before the preference store is removed, so
    // objects are destroyed while a store is still installed.
    void TearDown() override {
        DriftCamera::InteriorCam.Unsubscribe(this);
        DriftCamera::NotInteriorCam.Unsubscribe(this);
        engine::Runtime::Reset();
        engine::PlayerPrefs::Install(nullptr);
    }

    // The chase camera on the first showroom car, with "CameraIndex" = `storedIndex`. With
    // `controller`, a level controller of vehicle kind `levelCarType` is wired in before the
    // camera starts (the controller itself is not started: only its fields are read).
    void Make(int storedIndex, bool controller = false, int levelCarType = 0) {
        // Written before the first frame, since the camera reads the stored index when it starts.
        Prefs::Set(Keys::CameraIndex, storedIndex);
        CarData cars;
        // A failed ASSERT returns from Make only, and needs Make to return void. The calling test
        // goes on from there.
        ASSERT_TRUE(VehicleTemplates::LoadCatalogue(cars));
        car = engine::Resources::Instantiate("CarPrefabs/" + cars.cars.at(0).carName, glm::vec3(0.0f),
                                             glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        ASSERT_NE(car, nullptr);
        drive = car->GetComponent<WheelDrive>();
        ASSERT_NE(drive, nullptr);

        mirror = engine::GameObject::Create("backMirror");
        engine::GameObject* object = engine::GameObject::Create("LevelCamera");
        camera = object->AddComponent<engine::Camera>();
        rig = object->AddComponent<engine::Animator>();
        drift = object->AddComponent<DriftCamera>();
        drift->cameraAnimator = engine::Ref<engine::Animator>(rig);
        drift->backMirror = engine::Ref<engine::GameObject>(mirror);
        if (controller) {
            engine::GameObject* holder = engine::GameObject::Create("GameManagement");
            // The holder is switched off before the controller is added, so that no frame starts
            // it. The tests write its fields directly instead.
            holder->SetActive(false);
            level = holder->AddComponent<GameManagement>();
            level->levelCarType = levelCarType;
            drift->gameManagement = engine::Ref<GameManagement>(level);
        }
        // Comes after the rig, the mirror and the controller are wired, and before the first
        // frame, so the camera starts with everything in place.
        ASSERT_TRUE(drift->SetVehicle(*drive));
        Frame();  // starts the camera
    }

    void Frame() { engine::Runtime::RunFrame(kStep); }
    void Run(float seconds) {
        // The 0.5 rounds to the nearest frame count, since a quotient just under a whole number
        // would otherwise lose a frame: 2.1 s gives 105 frames and 0.2 s gives 10.
        for (int i = 0, n = static_cast<int>(seconds / kStep + 0.5f); i < n; ++i) Frame();
    }

    // The one rig parameter that is true, or -1 when none or several are.
    int ActiveView() const {
        int found = -1;
        for (int i = 0; i < 4; ++i) {
            if (!rig->GetBool(std::string(DriftCamera::kViewParameters[static_cast<std::size_t>(i)]))) continue;
            // A second true parameter also counts as failure, so a view change that forgets to
            // clear the old parameter is noticed.
            if (found != -1) return -1;
            found = i;
        }
        return found;
    }
    // This and MirrorsHidden are not opposites: with the frame on and the rear camera off both are
    // false, so a half-done switch fails whichever one a test expects.
    bool MirrorsShown() const { return mirror->activeSelf() && drive->rearViewCamera->activeSelf(); }
    bool MirrorsHidden() const { return !mirror->activeSelf() && !drive->rearViewCamera->activeSelf(); }

    engine::GameObject* car = nullptr;
    WheelDrive* drive = nullptr;
    engine::GameObject* mirror = nullptr;
    engine::Camera* camera = nullptr;
    engine::Animator* rig = nullptr;
    DriftCamera* drift = nullptr;
    GameManagement* level = nullptr;
    int interiorEvents = 0;
    int notInteriorEvents = 0;
};

// ---- the views table ---------------------------------------------------------------------------

TEST_F(DriftCameraTest, StartAppliesTheStoredViewWithItsMirrorsAndEvent) {
    for (int stored = 0; stored <= 3; ++stored) {
        SCOPED_TRACE("stored view " + std::to_string(stored));
        // gtest has already run SetUp before the body, so each round first tears down and then
        // sets up. The last round is left for gtest's own TearDown.
        TearDown();
        SetUp();
        Make(stored);
        EXPECT_EQ(drift->cameraIndex, stored);
        EXPECT_EQ(ActiveView(), stored);
        // Exactly one of the two events is raised at the start, once: the interior one for view 3,
        // the other for views 0 to 2.
        EXPECT_EQ(interiorEvents, stored == 3 ? 1 : 0);
        EXPECT_EQ(notInteriorEvents, stored == 3 ? 0 : 1);
        // The countdown holds the mirrors hidden even for the interior view.
        EXPECT_TRUE(MirrorsHidden());
    }
}

TEST_F(DriftCameraTest, TheButtonCyclesTheFirstThreeViewsAndStoresTheChoice) {
    struct Case {
        int from, to;
    };
    // The interior view is a way out but not a way in: 3 leads to 0, and no row leads to 3.
    for (const Case c : {Case{0, 1}, Case{1, 2}, Case{2, 0}, Case{3, 0}}) {
        SCOPED_TRACE(std::to_string(c.from) + " -> " + std::to_string(c.to));
        TearDown();
        SetUp();
        Make(c.from);
        Run(2.1f);  // past the countdown, so the mirrors are the view's own
        EXPECT_EQ(MirrorsShown(), c.from == 3);
        // Starting the camera has already raised an event. Clearing the counters leaves only what
        // ChangeCam raises.
        interiorEvents = notInteriorEvents = 0;

        drift->ChangeCam();
        EXPECT_EQ(drift->cameraIndex, c.to);
        EXPECT_EQ(Prefs::Get(Keys::CameraIndex), c.to);
        EXPECT_EQ(ActiveView(), c.to);
        EXPECT_TRUE(MirrorsHidden());
        EXPECT_EQ(notInteriorEvents, 1);
        EXPECT_EQ(interiorEvents, 0);
        Frame();
        EXPECT_TRUE(MirrorsHidden());  // the follow step keeps them so
    }
}

TEST_F(DriftCameraTest, TheFinishViewIsTheLongLookWithoutMirrors) {
    // Starts in the interior view because that is where the mirrors are shown, so hiding them is a
    // visible change.
    Make(3);
    Run(2.1f);
    ASSERT_TRUE(MirrorsShown());
    notInteriorEvents = 0;

    drift->ChangeCameraForFinish();
    EXPECT_EQ(drift->cameraIndex, 2);
    EXPECT_EQ(ActiveView(), 2);
    EXPECT_TRUE(MirrorsHidden());
    EXPECT_EQ(notInteriorEvents, 1);
    EXPECT_EQ(Prefs::Get(Keys::CameraIndex), 3);  // the player's choice is not overwritten
}

TEST_F(DriftCameraTest, HeadlightsAreOffOnlyInTheInteriorView) {
    for (int view = 0; view <= 3; ++view) {
        SCOPED_TRACE("view " + std::to_string(view));
        TearDown();
        SetUp();
        Make(view);
        Frame();
        EXPECT_EQ(drive->frontLight->activeSelf(), view != 3);
    }
}

TEST_F(DriftCameraTest, AListenerThatLeavesIsNotCalledAndOthersStay) {
    int other = 0;
    int leaving = 0;
    // The address of a local serves as the subscriber's key, which keeps this entry apart from the
    // fixture's own on the same event.
    DriftCamera::NotInteriorCam.Subscribe(&other, [&other](DriftCamera&) { ++other; });
    DriftCamera::NotInteriorCam.Subscribe(&leaving, [&leaving](DriftCamera& sender) {
        ++leaving;
        EXPECT_EQ(sender.cameraIndex, 1);
        DriftCamera::NotInteriorCam.Unsubscribe(&leaving);  // from inside its own call
    });
    Make(1);
    drift->ChangeCam();
    EXPECT_EQ(leaving, 1);
    // Two calls: one when view 1 is applied at the start and one when ChangeCam moves to view 2.
    // The leaving listener got only the first, and its removal in the middle of the call did not
    // make the others miss theirs.
    EXPECT_EQ(other, 2);
    EXPECT_EQ(notInteriorEvents, 2);
    // TearDown removes only the fixture's own subscription. This handler refers to a local
    // variable, so it must go before the test returns.
    DriftCamera::NotInteriorCam.Unsubscribe(&other);
}

// ---- the follow step -----------------------------------------------------------------------------

TEST_F(DriftCameraTest, FollowingClosesTheGapBySmoothingTimesTheStepAndLooksAtTheTarget) {
    Make(1);
    // A copy taken once, so the distances below hold only while the car stands still.
    const glm::vec3 anchor = drift->positionTarget->position();
    drift->transform().SetPosition(anchor + glm::vec3(10.0f, 4.0f, -6.0f));
    float gap = glm::distance(drift->transform().position(), anchor);
    for (int i = 0; i < 10; ++i) {
        Frame();
        const float next = glm::distance(drift->transform().position(), anchor);
        // Each frame leaves 1 - 6 × 0.02 = 0.88 of the gap. The start is about 12.3 units away, so
        // some 3.4 remain after ten frames.
        EXPECT_NEAR(next / gap, 1.0f - 6.0f * kStep, 1e-3f);  // smoothing 6 per second
        gap = next;
    }
    // A further 100 frames shrink the rest by 0.88 to the power of 100, far below the 0.01
    // allowed.
    Run(2.0f);
    EXPECT_LT(glm::distance(drift->transform().position(), anchor), 0.01f);
    const glm::vec3 toTarget = glm::normalize(drift->lookAtTarget->position() - drift->transform().position());
    EXPECT_GT(glm::dot(drift->transform().forward(), toTarget), 0.9999f);
    // From behind: the camera sits behind the car and above its roof.
    EXPECT_LT(glm::dot(drift->transform().position() - car->transform().position(), car->transform().forward()),
              -3.0f);
    EXPECT_GT(drift->transform().position().y, 2.0f);
}

TEST_F(DriftCameraTest, EachViewFollowsItsOwnAnchor) {
    // Indexed by view number, so the order matters: view 0 belongs to the side position and view 3
    // to the wide one.
    const std::array<const char*, 4> anchors{"CamRig/CamSidePosition", "CamRig/CamPosition",
                                             "CamRig/CamPositionClose", "CamRig/CamPositionWide"};
    for (int view = 0; view <= 3; ++view) {
        SCOPED_TRACE("view " + std::to_string(view));
        TearDown();
        SetUp();
        Make(view);
        Run(2.0f);
        // Looked up by name on the car and not taken from the camera's own target, so a camera
        // wired to the wrong anchor is caught.
        const engine::Transform* anchor = car->transform().Find(anchors[static_cast<std::size_t>(view)]);
        ASSERT_NE(anchor, nullptr);
        EXPECT_LT(glm::distance(drift->transform().position(), anchor->position()), 0.01f);
    }
}

TEST_F(DriftCameraTest, TheSideViewCopiesItsAnchorAndResetsTheOrbit) {
    Make(0);
    engine::Transform& pivot = *drift->lookAtTarget->parent();
    // The orbit, the field of view and the position are all disturbed first, so the single frame
    // below has to restore each of them.
    pivot.SetLocalEulerAngles(glm::vec3(0.0f, 40.0f, 0.0f));
    camera->fieldOfView = 35.0f;
    drift->transform().SetPosition(glm::vec3(50.0f));
    Frame();
    EXPECT_EQ(camera->fieldOfView, 60.0f);
    EXPECT_NEAR(pivot.localEulerAngles().y, 0.0f, 1e-3f);
    // So close after one frame means the pose was copied. Easing at the follow rate would still
    // leave most of the way from (50, 50, 50).
    EXPECT_LT(glm::distance(drift->transform().position(), drift->sideView->position()), 1e-4f);
    EXPECT_GT(glm::dot(drift->transform().forward(), drift->sideView->forward()), 0.9999f);
    // The side view sees the car.
    const glm::vec3 toCar = glm::normalize(car->transform().position() - drift->transform().position());
    // A dot product of 0.8 allows the car to be up to about 37 degrees off the viewing direction.
    EXPECT_GT(glm::dot(drift->transform().forward(), toCar), 0.8f);
}

TEST_F(DriftCameraTest, DrivingUnderPowerRecentresTheOrbitTheShortWay) {
    struct Case {
        float startYaw;
        float speed, torque;
        bool recentres;
    };
    // The first two rows recentre from either side of the circle. The last two each miss one
    // condition, the speed or the torque, and must leave the yaw alone.
    for (const Case c : {Case{40.0f, 5.0f, 100.0f, true}, Case{350.0f, 5.0f, 100.0f, true},
                         Case{40.0f, 1.0f, 100.0f, false}, Case{40.0f, 5.0f, 0.0f, false}}) {
        SCOPED_TRACE("yaw " + std::to_string(c.startYaw) + " speed " + std::to_string(c.speed) + " torque " +
                     std::to_string(c.torque));
        TearDown();
        SetUp();
        Make(1);
        engine::Transform& pivot = *drift->lookAtTarget->parent();
        pivot.SetLocalEulerAngles(glm::vec3(0.0f, c.startYaw, 0.0f));
        drive->SetEnabled(false);  // keeps the speed and torque written below
        drive->speed = c.speed;
        drive->torque = c.torque;
        Frame();
        const float yaw = pivot.localEulerAngles().y;
        if (!c.recentres) {
            EXPECT_NEAR(yaw, c.startYaw, 1e-3f);
            continue;
        }
        // One step of clamp01(step time): 2 % of the way home, never the long way round.
        const float home = c.startYaw > 180.0f ? 360.0f : 0.0f;
        // From 40 the yaw goes to 40 - 40 × 0.02 = 39.2. From 350 home is 360, so it goes up to
        // 350.2 and not down through 180.
        EXPECT_NEAR(yaw, c.startYaw + (home - c.startYaw) * kStep, 1e-2f);
    }
}

TEST_F(DriftCameraTest, TheFollowStepRunsWhereTheOptionsSay) {
    Make(1);
    drift->advancedOptions.updateCameraInFixedUpdate = false;
    // Five units off the anchor, so a camera that stays put cannot be mistaken for one that has
    // already arrived.
    const glm::vec3 away = drift->positionTarget->position() + glm::vec3(0.0f, 5.0f, 0.0f);
    drift->transform().SetPosition(away);
    engine::Runtime::RunFrame(0.005f);  // no physics step in this frame
    EXPECT_EQ(drift->transform().position(), away);
    drift->advancedOptions.updateCameraInLateUpdate = true;
    // Only the late-update option has changed since the previous frame, which was just as short,
    // so the movement comes from that option.
    engine::Runtime::RunFrame(0.005f);
    EXPECT_NE(drift->transform().position(), away);
}

// ---- look-back, zoom and countdown ---------------------------------------------------------------

TEST_F(DriftCameraTest, ReversingPullsTheLookAtPointTwoUnitsBackAndItReturns) {
    // The controller is needed here because the gear is set through its `gearValue`.
    Make(1, true);
    engine::Transform& look = *drift->lookAtTarget;
    const glm::vec3 rest = look.localPosition();
    EXPECT_EQ(drift->CamLookAtTargetStartPos, rest);
    EXPECT_EQ(drift->camLookBack, rest - glm::vec3(0.0f, 0.0f, 2.0f));

    level->gearValue = 2;  // R
    // 1.5 s are 75 frames, the exponent used for the field of view below: 50 + 10 × 0.98 to the
    // power of 75 is about 52.2.
    Run(1.5f);
    EXPECT_LT(glm::distance(look.localPosition(), drift->camLookBack), 0.01f);
    EXPECT_FALSE(drift->isLerpComplete);
    // From the camera's default 60, clamp01(smoothed frame time) of the way to 50 each frame.
    EXPECT_NEAR(camera->fieldOfView, 50.0f + 10.0f * std::pow(1.0f - kStep, 75.0f), 0.05f);

    level->gearValue = 0;  // D
    // After a single frame the point must still be well away from rest: it eases back and does not
    // jump.
    Frame();
    EXPECT_FALSE(drift->isLerpComplete);
    EXPECT_GT(glm::distance(look.localPosition(), rest), 0.05f);
    Run(1.0f);
    EXPECT_TRUE(drift->isLerpComplete);
    // Kept to be compared exactly half a second later, because a point still easing would differ
    // slightly even if it were within tolerance.
    const glm::vec3 settled = look.localPosition();
    EXPECT_LT(glm::distance(settled, rest), 0.05f);
    Run(0.5f);
    EXPECT_EQ(look.localPosition(), settled);  // the easing stopped within 0.05 of rest
}

TEST_F(DriftCameraTest, AFinishedLevelReturnsTheLookAtPointEvenInReverse) {
    Make(1, true);
    engine::Transform& look = *drift->lookAtTarget;
    const glm::vec3 rest = look.localPosition();
    level->gearValue = 2;
    Run(1.0f);
    // `gearValue` stays at 2, so the finished state has to outweigh the reverse gear for the point
    // to return.
    level->isFinished = true;
    // Set away from 50 so that the narrowing can be seen. At 2 % of the gap per frame, 150 frames
    // leave about 1 of the 20 degrees, inside the limit of 52.
    camera->fieldOfView = 70.0f;
    Run(3.0f);
    EXPECT_LT(glm::distance(look.localPosition(), rest), 0.01f);
    EXPECT_LT(camera->fieldOfView, 52.0f);
}

TEST_F(DriftCameraTest, TheCountdownHidesTheMirrorsThenAppliesTheStoredView) {
    Make(3);
    ASSERT_EQ(interiorEvents, 1);
    // Together with Make's first frame this is 1.92 s, still inside the countdown. The 0.2 s
    // further down bring it to 2.12 s, past its end.
    Run(1.9f);
    EXPECT_TRUE(drift->isCountDown);
    EXPECT_TRUE(MirrorsHidden());
    // Raised by hand so that the check below can see the end of the countdown clear it.
    rig->SetBool("LookAt", true);
    Prefs::Set(Keys::CameraIndex, 2);  // changed while counting: the stored value wins at the end
    Run(0.2f);
    EXPECT_FALSE(drift->isCountDown);
    // The timer is back at its full value once the countdown is over, and does not stay where it
    // ran out.
    EXPECT_EQ(drift->timer, 3.0f);
    EXPECT_EQ(drift->cameraIndex, 2);
    EXPECT_EQ(ActiveView(), 2);
    EXPECT_FALSE(rig->GetBool("LookAt"));
    EXPECT_TRUE(MirrorsHidden());
}

TEST_F(DriftCameraTest, TheStoredInteriorViewShowsItsMirrorsAfterTheCountdown) {
    Make(3);
    Run(2.1f);
    EXPECT_EQ(ActiveView(), 3);
    EXPECT_TRUE(MirrorsShown());
    drift->ChangeCam();
    EXPECT_EQ(drift->cameraIndex, 0);
}

TEST_F(DriftCameraTest, ABusLevelKeepsTheFreeLookViewWhateverIsStored) {
    // The stored view 3 differs from the forced view 1, so reading the preference either at the
    // start or at the end of the countdown would show up.
    Make(3, true, 1);
    EXPECT_EQ(drift->cameraIndex, 1);
    EXPECT_EQ(ActiveView(), 1);
    EXPECT_EQ(notInteriorEvents, 1);
    EXPECT_EQ(interiorEvents, 0);
    Run(2.2f);
    EXPECT_FALSE(drift->isCountDown);
    EXPECT_EQ(drift->cameraIndex, 1);
    EXPECT_EQ(ActiveView(), 1);
    EXPECT_TRUE(MirrorsHidden());
    // The forced view is not written back, so the player's own choice is still there for other
    // levels.
    EXPECT_EQ(Prefs::Get(Keys::CameraIndex), 3);
}

TEST_F(DriftCameraTest, AVehicleWithoutItsCameraRigIsRefusedAndTheOldTargetKept) {
    Make(1);
    // A drive component on an object without any children, so there are no camera anchors to find.
    engine::GameObject* bare = engine::GameObject::Create("Bare");
    auto* other = bare->AddComponent<WheelDrive>();
    // Cleared so that the message checked below can only come from this SetVehicle call.
    engine::Log::Clear();
    EXPECT_FALSE(drift->SetVehicle(*other));
    // Both the vehicle and its anchor must survive, because a refusal that had already dropped one
    // of them would leave the camera with half a target.
    EXPECT_EQ(drift->wheelDrive.get(), drive);
    EXPECT_TRUE(drift->positionTarget);
    EXPECT_TRUE(engine::Log::Contains("has no complete \"CamRig\""));
}

}  // namespace

namespace {

// A level scene from a small definition: the level camera must become the chase camera on the
// car the level controller places, and follow that car's reverse gear.
class LevelChaseCamera : public DriftCameraTest {
protected:
    // Takes the place of Make: the objects come from the scene and are found by type. It stores no
    // view, so a test that needs a certain one must set CameraIndex first.
    void BuildLevel() {
        const std::string definition = R"({"ground": {"halfSize": [30, 30]},
            "spawnPoint": {"position": [4, 0, -3], "yaw": 90},
            "spots": [{"name": "ParkSpot1", "position": [0, 0, 15], "size": [3.2, 2.0, 6.4]}]})";
        std::string error;
        ASSERT_TRUE(LevelScene::BuildFromText(*engine::SceneManager::GetActiveScene(), 1, definition, error))
            << error;
        level = engine::Object::FindObjectOfType<GameManagement>();
        ASSERT_NE(level, nullptr);
        // One frame lets the scene's components start before the camera and the controller's
        // vehicle are looked up.
        Frame();
        drift = engine::Object::FindObjectOfType<DriftCamera>();
        ASSERT_NE(drift, nullptr);
        ASSERT_TRUE(level->wheelDrive);
        // Points the inherited members at the scene's car. `camera`, `rig` and `mirror` stay null
        // here, so ActiveView, MirrorsShown and MirrorsHidden must not be used in tests of this
        // fixture.
        drive = level->wheelDrive.get();
        car = &drive->gameObject();
    }
};

TEST_F(LevelChaseCamera, TheLevelIsSeenFromBehindTheSpawnedCar) {
    Prefs::Set(Keys::CameraIndex, 1);
    BuildLevel();
    EXPECT_EQ(engine::Camera::main(), drift->GetComponent<engine::Camera>());
    EXPECT_EQ(drift->wheelDrive.get(), drive);
    // View 1 is the free-look rig's: the camera is on that rig's pose at once, no glide in from
    // the spawn pose.
    auto* brain = drift->GetComponent<engine::CameraBrain>();
    ASSERT_NE(brain, nullptr);
    Frame();
    ASSERT_NE(brain->liveCamera(), nullptr);
    EXPECT_EQ(brain->liveCamera(), level->cameraManager.FreeLookCamera.get());
    EXPECT_FALSE(brain->isBlending());
    EXPECT_LT(glm::distance(drift->transform().position(), brain->liveCamera()->state().position), 0.01f);
    const glm::vec3 offset = drift->transform().position() - car->transform().position();
    // Measured along the car's own forward direction, so the check holds although the spawn is
    // turned by 90 degrees: below -3 means more than three units behind.
    EXPECT_LT(glm::dot(offset, car->transform().forward()), -3.0f);
    const glm::vec3 toCar = glm::normalize(car->transform().position() - drift->transform().position());
    // 0.9 keeps the car within about 26 degrees of the viewing direction.
    EXPECT_GT(glm::dot(drift->transform().forward(), toCar), 0.9f);
}

TEST_F(LevelChaseCamera, TheLeverInReverseLooksBehindTheCar) {
    BuildLevel();
    Run(3.0f);  // the start countdown
    const glm::vec3 rest = drift->lookAtTarget->localPosition();
    // Goes through the controller's gear call and not through `gearValue`, so the whole way from
    // the lever to the look-at point is covered.
    level->SetGearR();
    ASSERT_TRUE(level->isGearR());
    Run(1.0f);
    // 50 frames have to bring the point within 0.02 of the full two units back.
    EXPECT_NEAR(drift->lookAtTarget->localPosition().z, rest.z - 2.0f, 0.02f);
    level->SetGearD();
    Run(1.0f);
    EXPECT_TRUE(drift->isLerpComplete);
    EXPECT_LT(glm::distance(drift->lookAtTarget->localPosition(), rest), 0.05f);
}

}  // namespace
