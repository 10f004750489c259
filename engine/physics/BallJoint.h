#pragma once

#include "engine/physics/Joint.h"

namespace engine {

/// Holds the anchors together and lets the bodies turn freely about them: a tow hitch.
class BallJoint : public Joint {
protected:
    std::unique_ptr<btTypedConstraint> MakeConstraint(const JointFrames& frames) const override;
};

} // namespace engine
