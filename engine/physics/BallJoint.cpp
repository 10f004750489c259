/*
 * Builds the Bullet point-to-point constraint that holds a pivot on each body together while
 * leaving their rotation free.
 */
#include "engine/physics/BallJoint.h"

#include "engine/physics/BulletConvert.h"

#include <btBulletDynamicsCommon.h>

namespace engine {

std::unique_ptr<btTypedConstraint> BallJoint::MakeConstraint(const JointFrames& f) const
{
    return std::make_unique<btPoint2PointConstraint>(*f.own, *f.other, toBullet(f.pivotOwn),
                                                     toBullet(f.pivotOther));
}

} // namespace engine
