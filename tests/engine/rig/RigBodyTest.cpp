/*
 * Drives an orbiting camera rig and a free-look rig by hand and checks where they stand, where
 * they look and how their axes return to rest. Both fixtures extend RigFixture, which supplies the
 * target, the look-at child and the scripted axis map. A test sets offsets, axis fields or entries
 * of that map, calls Steps, then reads the rig's state or its axis values. Elapsed time is the
 * step count times 0.02 s, and the expected angles and the lengths of the waits are worked out
 * from that.
 */
#include "RigFixture.h"

#include "engine/core/Quaternion.h"
#include "engine/rig/Composer.h"
#include "engine/rig/FreeLook.h"
#include "engine/rig/OrbitalFollow.h"
#include "engine/rig/VirtualCamera.h"

#include <cmath>

namespace {

using engine::Quaternion;

class OrbitalRig : public RigFixture {
protected:
    void SetUp() override {
        // The base SetUp has to run first: it resets the runtime and creates target and look,
        // which are dereferenced below.
        RigFixture::SetUp();
        auto* object = engine::GameObject::Create("Rig");
        rig = object->AddComponent<engine::VirtualCamera>();
        body = object->AddComponent<engine::OrbitalFollow>();
        rig->Follow = engine::Ref<engine::Transform>(&target->transform());
        rig->LookAt = engine::Ref<engine::Transform>(&look->transform());
        body->xAxis.inputAxisName = "Mouse X";
        body->xAxis.maxSpeed = 100.0f;  // degrees per second at input 1
    }
    void Steps(int n) {
        for (int i = 0; i < n; ++i) rig->UpdateRig(kStep);
    }
    engine::VirtualCamera* rig = nullptr;
    engine::OrbitalFollow* body = nullptr;
};

TEST_F(OrbitalRig, OffsetIsTakenInTheTargetsHeadingFrame) {
    struct Case {
        float targetYaw;
        glm::vec3 expected;
    };
    body->followOffset = glm::vec3(1.0f, 5.0f, -10.0f);
    // At yaw 90 the target's forward is world +x and its right is world -z, so 1 to the right and
    // 10 behind become z = -1 and x = -10. The height of 5 is the same in all three cases.
    for (const Case& c : {Case{0.0f, {1.0f, 5.0f, -10.0f}}, Case{90.0f, {-10.0f, 5.0f, -1.0f}},
                          Case{180.0f, {-1.0f, 5.0f, 10.0f}}}) {
        SCOPED_TRACE(c.targetYaw);
        target->transform().SetPosition(glm::vec3(3.0f, 0.0f, 4.0f));
        // A pitch on a ramp must not tip the offset: only the heading counts.
        target->transform().SetRotation(Quaternion::Euler(10.0f, c.targetYaw, 0.0f));
        // One rig serves all the cases while the heading jumps by 90 degrees between them, so it
        // snaps before the step that is measured.
        rig->Snap();
        Steps(1);
        ExpectNear(rig->state().position, glm::vec3(3.0f, 0.0f, 4.0f) + c.expected);
        // And the rig aims at the look-at target.
        const glm::vec3 toLook = glm::normalize(look->transform().position() - rig->state().position);
        // Rotating +z gives the view direction. The look-at point is a child of the pitched
        // target, so its world position is read back instead of being taken as 1 above the target.
        ExpectNear(rig->state().rotation * glm::vec3(0, 0, 1), toLook);
    }
}

TEST_F(OrbitalRig, HorizontalAxisOrbitsAndRecentresOnlyWhenSwitchedOn) {
    body->followOffset = glm::vec3(0.0f, 0.0f, -10.0f);
    body->recenterToTargetHeading.waitTime = 1.0f;
    body->recenterToTargetHeading.recenteringTime = 1.0f;
    axes["Mouse X"] = 1.0f;
    Steps(45);  // 0.9 s at 100 degrees per second
    EXPECT_NEAR(body->xAxis.value, 90.0f, 1e-2f);
    ExpectNear(rig->state().position, glm::vec3(-10.0f, 0.0f, 0.0f), 1e-2f);

    axes["Mouse X"] = 0.0f;
    body->recenterToTargetHeading.enabled = false;
    // 3 s is longer than the wait and the recentring time together (1 s + 1 s), so a heading that
    // was going to move would have done so by now.
    Steps(150);
    EXPECT_NEAR(body->xAxis.value, 90.0f, 1e-2f);

    body->recenterToTargetHeading.enabled = true;
    Steps(25);  // idle for long enough already: easing starts at once
    // Had the 1 s wait begun only at the switch, the heading would still be at 90 after these 0.5
    // s.
    EXPECT_LT(body->xAxis.value, 45.0f);
    Steps(50);
    EXPECT_NEAR(body->xAxis.value, 0.0f, 1.0f);
}

TEST_F(OrbitalRig, HeadingRecentresTheShortWayRound) {
    body->followOffset = glm::vec3(0.0f, 0.0f, -10.0f);
    body->recenterToTargetHeading.waitTime = 0.0f;
    body->xAxis.value = 170.0f;
    // This test writes inputAxisValue itself, so the axis name given by the fixture is taken away
    // first.
    body->xAxis.inputAxisName.clear();
    body->xAxis.inputAxisValue = 1.0f;  // 100 deg/s for 0.2 s: over the wrap to -170
    Steps(10);
    EXPECT_NEAR(body->xAxis.value, -170.0f, 1e-2f);
    body->xAxis.inputAxisValue = 0.0f;
    // Just 0.1 s of easing, so the heading is caught on its way: it must have left -170 without
    // having reached 0.
    Steps(5);
    // Going home the long way would pass through +180 and read positive; the short way stays
    // negative and shrinks toward 0.
    EXPECT_LT(body->xAxis.value, 0.0f);
    EXPECT_GT(body->xAxis.value, -170.0f);
}

TEST_F(OrbitalRig, ComposerDampsTheHeadingButNotALockedTilt) {
    auto* composer = rig->gameObject().AddComponent<engine::Composer>();
    composer->horizontalDamping = 0.5f;
    composer->verticalDamping = 0.0f;
    body->followOffset = glm::vec3(0.0f, 3.0f, -6.0f);
    Steps(1);  // first update snaps
    // The look-at point jumps sideways and up.
    look->transform().SetLocalPosition(glm::vec3(3.0f, 2.0f, 0.0f));
    Steps(1);
    // Yaw is in x and pitch in y. From (0, 3, -6) to (3, 2, 0) the wanted yaw is atan(3 / 6),
    // about 26.6 degrees, which leaves ample room for the 5 degrees of lag asked for after one
    // step.
    const glm::vec2 wanted = engine::Composer::YawPitchOf(look->transform().position() - rig->state().position);
    const glm::vec2 got = engine::Composer::YawPitchOf(rig->state().rotation * glm::vec3(0, 0, 1));
    EXPECT_NEAR(got.y, wanted.y, 1e-2f);       // tilt follows at once
    EXPECT_GT(std::abs(wanted.x - got.x), 5.0f);  // heading lags
    Steps(30);  // 0.6 s > the 0.5 s damping
    const glm::vec2 settled = engine::Composer::YawPitchOf(rig->state().rotation * glm::vec3(0, 0, 1));
    // The earlier wanted value still holds, because neither the target nor the offset has changed
    // since it was measured.
    EXPECT_NEAR(settled.x, wanted.x, 0.5f);
}

TEST_F(OrbitalRig, WithoutAFollowTargetTheRigStaysPut) {
    // The fixture has already set Follow, so it is emptied here; the rig must then report the
    // position of its own object, without drifting over several steps.
    rig->Follow = {};
    rig->gameObject().transform().SetPosition(glm::vec3(7.0f, 8.0f, 9.0f));
    Steps(3);
    ExpectNear(rig->state().position, glm::vec3(7.0f, 8.0f, 9.0f));
}

class FreeLookRig : public RigFixture {
protected:
    void SetUp() override {
        RigFixture::SetUp();
        rig = engine::GameObject::Create("FreeLook")->AddComponent<engine::FreeLook>();
        rig->Follow = engine::Ref<engine::Transform>(&target->transform());
        rig->LookAt = engine::Ref<engine::Transform>(&look->transform());
        // Each pair is height, then radius, listed from the top down: the height axis picks the
        // first pair at 1, the second at 0.5 and the third at 0.
        rig->m_Orbits = {{{15.0f, 20.0f}, {6.71f, 15.0f}, {1.0f, 10.0f}}};
        for (engine::Recentering* r : {&rig->m_YAxisRecentering, &rig->m_RecenterToTargetHeading}) {
            r->waitTime = 1.0f;
            r->recenteringTime = 1.0f;
        }
    }
    void Steps(int n) {
        for (int i = 0; i < n; ++i) rig->UpdateRig(kStep);
    }
    engine::FreeLook* rig = nullptr;
};

TEST_F(FreeLookRig, HeightAxisSlidesBetweenTheThreeOrbits) {
    struct Case {
        float y, height, radius;
    };
    // 0.25 lies halfway between the lower two orbits: (1 + 6.71) / 2 = 3.855 and (10 + 15) / 2 =
    // 12.5. A value of 2 gives the same orbit as 1.
    for (const Case& c : {Case{0.0f, 1.0f, 10.0f}, Case{0.25f, 3.855f, 12.5f}, Case{0.5f, 6.71f, 15.0f},
                          Case{1.0f, 15.0f, 20.0f}, Case{2.0f, 15.0f, 20.0f}}) {
        SCOPED_TRACE(c.y);
        const engine::FreeLook::Orbit o = rig->OrbitAt(c.y);
        EXPECT_NEAR(o.m_Height, c.height, 1e-3f);
        EXPECT_NEAR(o.m_Radius, c.radius, 1e-3f);
    }
    rig->m_YAxis.value = 1.0f;
    // Facing +x, the target has its back to -x, so the top orbit's radius of 20 ends up there.
    target->transform().SetRotation(Quaternion::Euler(0.0f, 90.0f, 0.0f));
    Steps(1);
    ExpectNear(rig->state().position, glm::vec3(-20.0f, 15.0f, 0.0f), 1e-2f);
}

TEST_F(FreeLookRig, BothAxesRecentreAfterInputUnlessSwitchedOff) {
    axes["Mouse X"] = 0.5f;
    axes["Mouse Y"] = 0.2f;
    Steps(25);
    const float heading = rig->m_XAxis.value, height = rig->m_YAxis.value;
    // Both axes must be well away from their rest values, 0 and 0.5, or the checks below would
    // pass without any recentring. ASSERT stops the test if they are not.
    ASSERT_GT(heading, 30.0f);
    ASSERT_GT(height, 0.6f);
    axes.clear();

    rig->m_YAxisRecentering.enabled = false;
    rig->m_RecenterToTargetHeading.enabled = false;
    Steps(150);
    EXPECT_FLOAT_EQ(rig->m_XAxis.value, heading);
    EXPECT_FLOAT_EQ(rig->m_YAxis.value, height);

    rig->m_YAxisRecentering.enabled = true;
    rig->m_RecenterToTargetHeading.enabled = true;
    // 2 s covers the 1 s wait and the 1 s of recentring.
    Steps(100);
    EXPECT_NEAR(rig->m_XAxis.value, 0.0f, 0.5f);
    EXPECT_NEAR(rig->m_YAxis.value, 0.5f, 0.01f);
}

}  // namespace
