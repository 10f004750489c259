/*
 * Checks the ChassisVelocity copy of a body's motion against Bullet's own arithmetic. A copy is
 * built from a btRigidBody, takes impulses at offsets from the centre of mass, and hands back
 * their linear and angular sums, which must change the real body just as the single impulses
 * would. The other tests compare its inverse mass along a direction with a measured response, and
 * keep external forces apart from the applied sums. No dynamics world steps the bodies, so their
 * velocities change only through the calls made here.
 */
#include "engine/physics/BulletConvert.h"
#include "engine/physics/ChassisVelocity.h"

#include <btBulletDynamicsCommon.h>
#include <gtest/gtest.h>

using engine::ChassisVelocity;
using engine::toBullet;
using engine::toGlm;

namespace {

// Each axis is held to the tolerance on its own, so a failure names the component that is off.
void expectNear(const glm::vec3& a, const btVector3& b, float tolerance)
{
    EXPECT_NEAR(a.x, b.x(), tolerance);
    EXPECT_NEAR(a.y, b.y(), tolerance);
    EXPECT_NEAR(a.z, b.z(), tolerance);
}

} // namespace

TEST(ChassisVelocity, SummedImpulsesGiveBulletTheSameVelocity)
{
    // A turned, uneven body, so that a transposed inertia or a lost arm shows.
    btBoxShape shape(btVector3(0.9f, 0.5f, 2.1f));
    btVector3 inertia;
    shape.calculateLocalInertia(1200.0f, inertia);
    btRigidBody::btRigidBodyConstructionInfo info(1200.0f, nullptr, &shape, inertia);
    // The body sits away from the origin, so an offset mistaken for a world point would also show.
    info.m_startWorldTransform = btTransform(
        btQuaternion(btVector3(0.3f, 1.0f, -0.2f).normalized(), 0.7f), btVector3(4.0f, 1.0f, -2.0f));
    btRigidBody direct(info);
    btRigidBody summed(info);
    for (btRigidBody* b : {&direct, &summed}) {
        b->setLinearVelocity(btVector3(1.0f, -0.5f, 3.0f));
        b->setAngularVelocity(btVector3(0.2f, -0.4f, 0.1f));
    }

    // Taken after the velocities are set, because copy.linear() is later expected to include them.
    ChassisVelocity copy(summed);
    const glm::vec3 impulses[][2] = {
        {{0.0f, 300.0f, 0.0f}, {-0.8f, -0.6f, 1.3f}},
        {{120.0f, 0.0f, 40.0f}, {0.8f, -0.6f, -1.3f}},
        {{-50.0f, 10.0f, -200.0f}, {0.0f, 0.4f, 2.0f}},
    };
    for (const auto& [impulse, offset] : impulses) {
        copy.applyImpulse(impulse, offset);
        direct.applyImpulse(toBullet(impulse), toBullet(offset));
    }
    // At a fixed pose the velocity change is linear in the impulse, so one central impulse plus
    // one torque impulse can replace all three. The linear sum is (70, 310, -160), which over 1200
    // kg adds about (0.058, 0.258, -0.133) m/s.
    summed.applyCentralImpulse(toBullet(copy.appliedLinear()));
    summed.applyTorqueImpulse(toBullet(copy.appliedAngular()));

    expectNear(copy.linear(), direct.getLinearVelocity(), 1e-5f);
    expectNear(toGlm(summed.getLinearVelocity()), direct.getLinearVelocity(), 1e-5f);
    expectNear(toGlm(summed.getAngularVelocity()), direct.getAngularVelocity(), 1e-5f);
    const glm::vec3 arm(0.5f, -0.2f, 1.0f);
    expectNear(copy.velocityAt(arm), direct.getVelocityInLocalPoint(toBullet(arm)), 1e-5f);
}

TEST(ChassisVelocity, InverseMassAlongIsTheResponseToAUnitImpulse)
{
    btBoxShape shape(btVector3(0.9f, 0.5f, 2.1f));
    btVector3 inertia;
    shape.calculateLocalInertia(1200.0f, inertia);
    btRigidBody::btRigidBodyConstructionInfo info(1200.0f, nullptr, &shape, inertia);
    info.m_startWorldTransform.setRotation(btQuaternion(btVector3(0, 1, 0), 0.4f));
    btRigidBody body(info);
    const glm::vec3 offsets[] = {{0.8f, -0.7f, 1.3f}, {-0.8f, -0.7f, -1.3f}, {0.0f, 0.0f, 0.0f}};
    const glm::vec3 dirs[] = {{0, 1, 0}, {1, 0, 0}, glm::normalize(glm::vec3(0.3f, 0.1f, 1.0f))};
    for (const glm::vec3& r : offsets) {
        for (const glm::vec3& d : dirs) {
            // A fresh copy for each pair keeps earlier impulses out of the measurement.
            ChassisVelocity v(body);
            const float predicted = v.inverseMassAlong(d, r);
            const float before = glm::dot(v.velocityAt(r), d);
            v.applyImpulse(d, r);
            EXPECT_NEAR(glm::dot(v.velocityAt(r), d) - before, predicted, 1e-7f);
            // Turning can only add to the response, so 1/mass is the floor, and the zero offset
            // reaches it.
            EXPECT_GE(predicted, 1.0f / 1200.0f - 1e-9f);
        }
    }
}

TEST(ChassisVelocity, ExternalForcesAreIntegratedButNotCountedAsApplied)
{
    btBoxShape shape(btVector3(0.5f, 0.5f, 0.5f));
    btVector3 inertia;
    shape.calculateLocalInertia(10.0f, inertia);
    btRigidBody body(btRigidBody::btRigidBodyConstructionInfo(10.0f, nullptr, &shape, inertia));
    body.applyCentralForce(btVector3(0.0f, -98.1f, 20.0f));
    ChassisVelocity v(body);
    v.integrateExternal(0.5f);
    // -98.1 N on 10 kg for 0.5 s gives -4.905 m/s; 20 N along z gives 1 m/s.
    EXPECT_NEAR(v.linear().y, -4.905f, 1e-5f);
    EXPECT_NEAR(v.linear().z, 1.0f, 1e-5f);
    EXPECT_EQ(v.appliedLinear(), glm::vec3(0.0f));
}
