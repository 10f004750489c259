/*
 * Carries a component's settings and inputs to the wheel model its body owns, and passes the
 * model's results back. Enabling and disabling enlist and delist the component, SyncBeforeStep
 * pushes the values over before a step, and the getters read the model directly. Without a model
 * they give zero, false or a pose taken from the transform.
 */
#include "engine/physics/WheelCollider.h"

#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/VehicleWheels.h"
#include "engine/physics/WheelModel.h"

#include "engine/core/GameObject.h"

namespace engine {

WheelCollider::~WheelCollider()
{
    if (listed_)
        PhysicsSystem::Delist(*this);
}

void WheelCollider::OnEnable() { PhysicsSystem::Enlist(*this); }

void WheelCollider::OnDisable() { PhysicsSystem::Delist(*this); }

float WheelCollider::rpm() const { return model_ ? model_->rpm() : 0.0f; }

bool WheelCollider::isGrounded() const { return model_ && model_->isGrounded(); }

float WheelCollider::sprungMass() const { return model_ ? model_->sprungMass() : 0.0f; }

void WheelCollider::GetWorldPose(glm::vec3& position, glm::quat& rotation) const
{
    if (model_) {
        model_->GetWorldPose(position, rotation);
        return;
    }
    position = transform().TransformPoint(center);
    rotation = transform().rotation();
}

bool WheelCollider::GetGroundHit(WheelHit& hit) const { return model_ && model_->GetGroundHit(hit); }

void WheelCollider::ConfigureVehicleSubsteps(float criticalSpeed, int stepsBelow, int stepsAbove)
{
    if (body_ == nullptr) {
        // Not simulated yet: the body takes it when the wheel joins it.
        pendingSubsteps_ = Substeps{criticalSpeed, stepsBelow, stepsAbove};
        hasPendingSubsteps_ = true;
        return;
    }
    // Kept on the body as well, so the setting is not lost while it has no vehicle_.
    body_->substeps_.criticalSpeed = criticalSpeed;
    body_->substeps_.below = stepsBelow;
    body_->substeps_.above = stepsAbove;
    if (body_->vehicle_)
        body_->vehicle_->ConfigureVehicleSubsteps(criticalSpeed, stepsBelow, stepsAbove);
}

void WheelCollider::SyncBeforeStep()
{
    if (!model_ || !body_)
        return;
    // Changed() is true before the first Capture, so the first sync fills placement_ and scale_.
    // The capture stops below the body, so driving around does not trigger a recompute.
    if (watch_.Changed()) {
        placement_ = body_->RelativePose(transform(), &scale_);
        watch_.Capture(transform(), &body_->transform());
    }
    WheelModel& m = *model_;
    // The model works in the body's frame, whose origin is the centre of mass.
    m.center = placement_ * (center * scale_) - body_->CenterOfMassPose().position;
    // Only center is scaled: at scale 2 a center of (0, 1, 0) becomes (0, 2, 0), while a radius of
    // 0.5 stays 0.5.
    m.radius = radius;
    m.mass = mass;
    m.wheelDampingRate = wheelDampingRate;
    m.suspensionDistance = suspensionDistance;
    m.suspensionSpring = suspensionSpring;
    m.forwardFriction = forwardFriction;
    m.sidewaysFriction = sidewaysFriction;
    m.motorTorque = motorTorque;
    m.brakeTorque = brakeTorque;
    m.steerAngle = steerAngle;
}

} // namespace engine
