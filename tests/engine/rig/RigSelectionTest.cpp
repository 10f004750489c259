#include "RigFixture.h"

#include "engine/anim/Animator.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/rig/CameraBrain.h"
#include "engine/rig/CameraCollider.h"
#include "engine/rig/OrbitalFollow.h"
#include "engine/rig/StateDrivenCamera.h"
#include "engine/rig/VirtualCamera.h"

#include <memory>

namespace {

// Two rigs behind the target at different distances, picked by "Near" / "Far" of an animator;
// a brain on the rendered camera.
class RigSelection : public RigFixture {
protected:
    void SetUp() override {
        RigFixture::SetUp();
        nearRig = MakeRig("NearRig", glm::vec3(0.0f, 2.0f, -5.0f));
        farRig = MakeRig("FarRig", glm::vec3(0.0f, 6.0f, -15.0f));
        auto* director = engine::GameObject::Create("Rigs");
        animator = director->AddComponent<engine::Animator>();
        states = director->AddComponent<engine::StateDrivenCamera>();
        states->animatedTarget = engine::Ref<engine::Animator>(animator);
        states->instructions = {{"Near", engine::Ref<engine::VirtualCamera>(nearRig)},
                                {"Far", engine::Ref<engine::VirtualCamera>(farRig)}};
        brain = engine::GameObject::Create("MainCamera")->AddComponent<engine::CameraBrain>();
        brain->stateDrivenCamera = engine::Ref<engine::StateDrivenCamera>(states);
        brain->defaultBlend = 0.5f;
    }
    engine::VirtualCamera* MakeRig(const std::string& name, const glm::vec3& offset) {
        auto* object = engine::GameObject::Create(name);
        auto* rig = object->AddComponent<engine::VirtualCamera>();
        object->AddComponent<engine::OrbitalFollow>()->followOffset = offset;
        rig->Follow = engine::Ref<engine::Transform>(&target->transform());
        rig->LookAt = engine::Ref<engine::Transform>(&look->transform());
        return rig;
    }
    void Steps(int n) {
        for (int i = 0; i < n; ++i) brain->Step(kStep);
    }
    glm::vec3 Shown() const { return brain->transform().position(); }

    engine::VirtualCamera* nearRig = nullptr;
    engine::VirtualCamera* farRig = nullptr;
    engine::Animator* animator = nullptr;
    engine::StateDrivenCamera* states = nullptr;
    engine::CameraBrain* brain = nullptr;
};

TEST_F(RigSelection, AnimatorBoolsPickTheLiveRigAndNoneTrueKeepsTheLastPick) {
    struct Case {
        bool nearOn, farOn;
        const char* expected;
    };
    // Before any pick the first rig of the list shows; an instruction earlier in the list wins
    // when two are true.
    for (const Case& c : {Case{false, false, "NearRig"}, Case{false, true, "FarRig"}, Case{false, false, "FarRig"},
                          Case{true, true, "NearRig"}, Case{false, true, "FarRig"}}) {
        animator->SetBool("Near", c.nearOn);
        animator->SetBool("Far", c.farOn);
        ASSERT_NE(states->LiveChild(), nullptr);
        EXPECT_EQ(states->LiveChild()->gameObject().name, c.expected);
    }
    // A disabled rig is passed over.
    animator->SetBool("Near", true);
    nearRig->SetEnabled(false);
    EXPECT_EQ(states->LiveChild(), farRig);
}

TEST_F(RigSelection, BrainCutsToTheFirstRigThenBlendsOnASwitch) {
    animator->SetBool("Near", true);
    Steps(1);
    EXPECT_FALSE(brain->isBlending());
    ExpectNear(Shown(), glm::vec3(0.0f, 2.0f, -5.0f));

    animator->SetBool("Near", false);
    animator->SetBool("Far", true);
    Steps(13);  // about half of the 0.5 s blend
    EXPECT_TRUE(brain->isBlending());
    EXPECT_EQ(brain->liveCamera(), farRig);
    EXPECT_LT(Shown().z, -6.0f);
    EXPECT_GT(Shown().z, -14.0f);
    Steps(20);
    EXPECT_FALSE(brain->isBlending());
    ExpectNear(Shown(), glm::vec3(0.0f, 6.0f, -15.0f));

    // The standby rig kept up with the moving target, so switching back ends where it is now.
    target->transform().SetPosition(glm::vec3(10.0f, 0.0f, 0.0f));
    animator->SetBool("Far", false);
    animator->SetBool("Near", true);
    Steps(40);
    ExpectNear(Shown(), glm::vec3(10.0f, 2.0f, -5.0f));
}

TEST_F(RigSelection, WithoutAStateDrivenCameraTheHighestPriorityShows) {
    brain->stateDrivenCamera = {};
    farRig->priority = 20;
    Steps(1);
    EXPECT_EQ(brain->liveCamera(), farRig);
}

// A wall between the target and the far rig, in a real physics world.
class RigCollision : public RigSelection {
protected:
    void SetUp() override {
        RigSelection::SetUp();
        engine::PhysicsSettings::RestoreDefaults();
        engine::Runtime::EmplaceSystem<engine::PhysicsSystem>();
        auto* wall = engine::GameObject::Create("Wall");
        wall->transform().SetPosition(glm::vec3(0.0f, 3.0f, -8.0f));
        wall->AddComponent<engine::BoxCollider>()->size = glm::vec3(10.0f, 10.0f, 0.5f);
        engine::Physics::SyncTransforms();
        collider = farRig->gameObject().AddComponent<engine::CameraCollider>();
        collider->cameraRadius = 0.25f;
        animator->SetBool("Far", true);
    }
    engine::CameraCollider* collider = nullptr;
};

TEST_F(RigCollision, RigComesInFrontOfTheWallAndPassesThroughWhenSwitchedOff) {
    Steps(1);
    // The wall's near face is at z = -7.75; seen from the look-at point the rig stops 0.25 m short.
    const glm::vec3 from = look->transform().position();
    EXPECT_NEAR(glm::distance(Shown(), from), glm::distance(from, glm::vec3(0, 6, -15)) * (7.75f / 15.0f) - 0.25f,
                0.05f);
    EXPECT_GT(Shown().z, -7.75f);

    collider->SetEnabled(false);
    Steps(1);
    ExpectNear(Shown(), glm::vec3(0.0f, 6.0f, -15.0f));
}

TEST_F(RigCollision, NeverCloserThanTheMinimumDistance) {
    collider->minimumDistanceFromTarget = 12.0f;
    Steps(1);
    EXPECT_NEAR(glm::distance(Shown(), look->transform().position()), 12.0f, 1e-3f);
}

TEST(AxisInputTest, AReplacedSourceAnswersUntilItIsTakenOut) {
    engine::Runtime::Reset();
    engine::AxisInput::SetSource([](std::string_view name) { return name == "Mouse X" ? 0.75f : -1.0f; });
    EXPECT_TRUE(engine::AxisInput::hasCustomSource());
    EXPECT_FLOAT_EQ(engine::AxisInput::Get("Mouse X"), 0.75f);
    EXPECT_FLOAT_EQ(engine::AxisInput::Get("Mouse Y"), -1.0f);
    engine::AxisInput::ResetSource();
    EXPECT_FALSE(engine::AxisInput::hasCustomSource());
    // No input system in a bare test: the platform's axes rest at 0.
    EXPECT_FLOAT_EQ(engine::AxisInput::Get("Mouse X"), 0.0f);
}

}  // namespace
