/*
 * Builds a Bullet hinge through the joint's anchor and keeps a copy of the settings used, so that
 * the base class can tell when the hinge has to be rebuilt.
 */
#include "engine/physics/HingeJoint.h"

#include "engine/physics/BulletConvert.h"

#include <btBulletDynamicsCommon.h>

namespace engine {

std::unique_ptr<btTypedConstraint> HingeJoint::MakeConstraint(const JointFrames& f) const
{
    // Too short an axis has no usable direction. Returning null leaves the joint without a
    // constraint, and the next sync tries again.
    if (glm::length(axis) < 1e-6f)
        return nullptr;
    const glm::vec3 inOwn = glm::normalize(axis);
    const glm::vec3 world = f.ownRotation * inOwn;
    // Going through world space makes both local axes name the same direction at the moment of
    // building.
    const glm::vec3 inOther = glm::inverse(f.otherRotation) * world;
    auto hinge = std::make_unique<btHingeConstraint>(*f.own, *f.other, toBullet(f.pivotOwn),
                                                     toBullet(f.pivotOther), toBullet(inOwn),
                                                     toBullet(inOther));
    if (useLimits)
        hinge->setLimit(glm::radians(limits.min), glm::radians(limits.max));
    return hinge;
}

bool HingeJoint::SettingsChanged() const
{
    return axis != builtAxis_ || useLimits != builtUseLimits_ || limits.min != builtLimits_.min ||
           limits.max != builtLimits_.max;
}

void HingeJoint::RememberSettings()
{
    builtAxis_ = axis;
    builtUseLimits_ = useLimits;
    builtLimits_ = limits;
}

} // namespace engine
