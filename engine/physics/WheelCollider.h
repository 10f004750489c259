#pragma once

#include "engine/physics/JointSpring.h"
#include "engine/physics/Pose.h"
#include "engine/physics/TransformWatch.h"
#include "engine/physics/WheelFrictionCurve.h"
#include "engine/physics/WheelHit.h"

#include "engine/core/Behaviour.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

class Rigidbody;
class WheelModel;

/// A wheel of the nearest Rigidbody up the hierarchy, simulated by the body's wheel model (see
/// WheelModel for the physics: a suspension ray down the body's -Y, tyre friction curves, spin,
/// brake and the parking hold). The wheels of one body are solved together each physics step.
/// Its ground contact is the wheel model's ray: it raises no contact events.
///
/// Settings and inputs are read every physics step; outputs are those of the last step.
class WheelCollider : public Behaviour {
public:
    // --- Settings ---
    glm::vec3 center{0.0f};          ///< top of the suspension travel, in this object's frame, m
    float radius = 0.5f;             ///< m
    float mass = 20.0f;              ///< kg
    float wheelDampingRate = 0.25f;  ///< N·m·s/rad
    float suspensionDistance = 0.3f; ///< m of travel below `center`
    JointSpring suspensionSpring;
    WheelFrictionCurve forwardFriction = WheelFrictionCurve::forwardDefault();
    WheelFrictionCurve sidewaysFriction = WheelFrictionCurve::sidewaysDefault();

    // --- Inputs ---
    float motorTorque = 0.0f;   ///< N·m; positive drives forward
    float brakeTorque = 0.0f;   ///< N·m, at least 0
    float steerAngle = 0.0f;    ///< degrees about the body's up axis; positive steers right

    // --- Outputs ---
    float rpm() const;
    bool isGrounded() const;
    /// kg of the body this wheel carries.
    float sprungMass() const;
    Rigidbody* attachedRigidbody() const { return body_; }

    /// Pose of the visible wheel: hub on the suspension, turned by body, steer and spin. Before the
    /// first step (or without a body): at `center`, turned as this object.
    void GetWorldPose(glm::vec3& position, glm::quat& rotation) const;
    /// The ground under the wheel at the last step; false (and `hit` untouched) in the air.
    bool GetGroundHit(WheelHit& hit) const;
    /// Wheel sub-steps of the whole vehicle: `stepsBelow` per physics step under `criticalSpeed`
    /// (m/s), `stepsAbove` from there on.
    void ConfigureVehicleSubsteps(float criticalSpeed, int stepsBelow, int stepsAbove);

    ~WheelCollider() override;

private:
    friend class PhysicsSystem;
    friend class Rigidbody;

    void OnEnable() override;
    void OnDisable() override;

    /// Copies settings and inputs into the model before a step.
    void SyncBeforeStep();

    WheelModel* model_ = nullptr;   ///< owned by the body's wheel group
    Rigidbody* body_ = nullptr;
    bool listed_ = false;
    TransformWatch watch_;          ///< to the body's object
    Pose placement_;                ///< this object in the body object's frame
    glm::vec3 scale_{1.0f};
    struct Substeps {
        float criticalSpeed = 5.0f;
        int below = 5;
        int above = 1;
    } pendingSubsteps_;
    bool hasPendingSubsteps_ = false;
};

} // namespace engine
