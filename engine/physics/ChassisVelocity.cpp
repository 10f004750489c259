/*
 * Copies a body's velocity, mass properties and pending forces once, then advances the copy
 * without writing to the body.
 */
#include "engine/physics/ChassisVelocity.h"

#include "engine/physics/BulletConvert.h"

#include <btBulletDynamicsCommon.h>

namespace engine {

ChassisVelocity::ChassisVelocity(const btRigidBody& body)
    : linear_(toGlm(body.getLinearVelocity())),
      angular_(toGlm(body.getAngularVelocity())),
      com_(toGlm(body.getCenterOfMassPosition())),
      inverseMass_(body.getInvMass()),
      linearFactor_(toGlm(body.getLinearFactor())),
      angularFactor_(toGlm(body.getAngularFactor())),
      inverseInertia_(toGlm(body.getInvInertiaTensorWorld())),
      force_(toGlm(body.getTotalForce())),
      torque_(toGlm(body.getTotalTorque()))
{
}

// Force, torque and inertia stay as copied, so four calls with a quarter step add up to one full
// step.
void ChassisVelocity::integrateExternal(float dt)
{
    // Bullet already scaled the stored force by the linear factor when it was applied.
    linear_ += force_ * (inverseMass_ * dt);
    angular_ += (inverseInertia_ * torque_) * angularFactor_ * dt;
}

// These are velocities, not impulses, so mass and factors play no part.
void ChassisVelocity::expectChange(const glm::vec3& linear, const glm::vec3& angular)
{
    linear_ += linear;
    angular_ += angular;
}

} // namespace engine
