/*
 * Builds a Bullet fixed constraint with an unrotated frame on the own body and the relative
 * rotation captured by Configure on the other, so a rebuild alone keeps the original pose.
 */
#include "engine/physics/FixedJoint.h"

#include "engine/physics/BulletConvert.h"

#include <btBulletDynamicsCommon.h>

namespace engine {

std::unique_ptr<btTypedConstraint> FixedJoint::MakeConstraint(const JointFrames& f) const
{
    const btTransform inOwn(btQuaternion::getIdentity(), toBullet(f.pivotOwn));
    const btTransform inOther(toBullet(f.otherFromOwn), toBullet(f.pivotOther));
    return std::make_unique<btFixedConstraint>(*f.own, *f.other, inOwn, inOther);
}

} // namespace engine
