#pragma once

#include "engine/physics/Joint.h"

namespace engine {

/// Keeps the two bodies in the pose they had to each other when the joint was made.
class FixedJoint : public Joint {
protected:
    std::unique_ptr<btTypedConstraint> MakeConstraint(const JointFrames& frames) const override;
};

} // namespace engine
