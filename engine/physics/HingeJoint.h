#pragma once

#include "engine/physics/Joint.h"

namespace engine {

/// Turning range of a hinge, degrees from where it was made, right-handed about the axis.
struct JointLimits {
    float min = 0.0f;
    float max = 0.0f;
};

/// Lets the bodies turn about one axis through the anchor (`axis`, in this object's frame).
class HingeJoint : public Joint {
public:
    glm::vec3 axis{1.0f, 0.0f, 0.0f};
    bool useLimits = false;
    JointLimits limits;

protected:
    std::unique_ptr<btTypedConstraint> MakeConstraint(const JointFrames& frames) const override;
    bool SettingsChanged() const override;
    void RememberSettings() override;

private:
    glm::vec3 builtAxis_{0.0f};
    bool builtUseLimits_ = false;
    JointLimits builtLimits_;
};

} // namespace engine
