#pragma once

#include <glm/glm.hpp>

class btRigidBody;

namespace engine {

/// A private copy of a chassis body's velocity that the wheel solver integrates through its
/// sub-steps. Every impulse the wheels give is also summed, so the whole step's effect can be
/// handed to Bullet once. Offsets are world-space vectors from the centre of mass.
class ChassisVelocity {
public:
    explicit ChassisVelocity(const btRigidBody& body);

    /// Adds what Bullet itself will add this step (gravity and forces applied to the body) over
    /// `dt` seconds; not counted as applied, since Bullet applies it.
    void integrateExternal(float dt);
    void applyImpulse(const glm::vec3& impulse, const glm::vec3& offset);
    /// Adds a change of velocity that Bullet's solver is expected to make on its own this step
    /// (joints and resting contacts); not counted as applied.
    void expectChange(const glm::vec3& linear, const glm::vec3& angular);

    glm::vec3 velocityAt(const glm::vec3& offset) const;
    /// Change of velocity along `dir` at `offset` for a unit impulse along `dir`.
    float inverseMassAlong(const glm::vec3& dir, const glm::vec3& offset) const;

    const glm::vec3& linear() const { return linear_; }
    const glm::vec3& angular() const { return angular_; }
    const glm::vec3& centerOfMass() const { return com_; }
    const glm::vec3& appliedLinear() const { return appliedLinear_; }
    const glm::vec3& appliedAngular() const { return appliedAngular_; }

private:
    glm::vec3 linear_;
    glm::vec3 angular_;
    glm::vec3 com_;
    float inverseMass_;
    glm::vec3 linearFactor_;
    glm::vec3 angularFactor_;
    glm::mat3 inverseInertia_;
    glm::vec3 force_;
    glm::vec3 torque_;
    glm::vec3 appliedLinear_{0.0f};
    glm::vec3 appliedAngular_{0.0f};
};

// The tyre solver calls these a few hundred times a step; here they inline into it.

inline void ChassisVelocity::applyImpulse(const glm::vec3& impulse, const glm::vec3& offset)
{
    const glm::vec3 angularImpulse = glm::cross(offset, impulse);
    linear_ += impulse * linearFactor_ * inverseMass_;
    angular_ += (inverseInertia_ * angularImpulse) * angularFactor_;
    appliedLinear_ += impulse;
    appliedAngular_ += angularImpulse;
}

inline glm::vec3 ChassisVelocity::velocityAt(const glm::vec3& offset) const
{
    return linear_ + glm::cross(angular_, offset);
}

inline float ChassisVelocity::inverseMassAlong(const glm::vec3& dir, const glm::vec3& offset) const
{
    const glm::vec3 arm = glm::cross(offset, dir);
    return inverseMass_ * glm::dot(dir * linearFactor_, dir) +
           glm::dot((inverseInertia_ * arm) * angularFactor_, arm);
}

} // namespace engine
