#pragma once

#include "engine/physics/WheelModel.h"

#include <glm/glm.hpp>

#include <memory>
#include <span>
#include <vector>

class btCollisionObject;
class btRigidBody;

namespace engine {

class PhysicsWorld;

/// The wheels of one chassis body, simulated together at the start of every physics step.
///
/// Each step: one ray per wheel, then `substeps` passes (by chassis speed, see
/// ConfigureVehicleSubsteps) in which every wheel's suspension, tyre and spin are solved against
/// a private copy of the chassis velocity that also takes this step's gravity; the summed
/// impulses reach the Bullet body once, before Bullet collides and solves, so contacts and joints
/// see them. Sub-stepping only the wheels keeps the whole world at one step.
///
/// A parked vehicle (any wheel holding) also counts on what the joints and contacts did to the
/// chassis in the last step: a caravan hanging on the hitch of a car braked on a slope pulls every
/// step, after the wheels have run, and without this the pair would creep downhill.
///
/// Sprung masses follow the wheel layout around the chassis' centre of mass and are refreshed every
/// step, so moving a wheel or changing the mass needs no call. The group registers with the world
/// on construction and must be destroyed before it; the chassis is kept awake.
class VehicleWheels {
public:
    VehicleWheels(PhysicsWorld& world, btRigidBody& chassis);
    ~VehicleWheels();
    VehicleWheels(const VehicleWheels&) = delete;
    VehicleWheels& operator=(const VehicleWheels&) = delete;

    /// A new wheel with default settings; the reference stays valid for the group's life.
    WheelModel& addWheel();
    std::size_t wheelCount() const { return wheels_.size(); }
    WheelModel& wheel(std::size_t i) { return *wheels_.at(i); }
    const WheelModel& wheel(std::size_t i) const { return *wheels_.at(i); }

    /// Below `criticalSpeed` (m/s) each step runs `stepsBelow` wheel sub-steps, else `stepsAbove`;
    /// counts below 1 count as 1. Slow driving needs more: the tyres' grip is stiffest at rest.
    void ConfigureVehicleSubsteps(float criticalSpeed, int stepsBelow, int stepsAbove);
    /// Sub-steps the last step ran.
    int lastSubsteps() const { return lastSubsteps_; }

    /// Wheel rays pass through `object` (a part of this vehicle: the chassis is always skipped).
    void ignoreInRays(const btCollisionObject& object);

    btRigidBody& chassis() { return chassis_; }
    const btRigidBody& chassis() const { return chassis_; }

    /// Aerodynamic drag of the whole vehicle, N per (m/s)²: ½·air density·drag coefficient·frontal
    /// area, about 0.4 for a small car. It is what gives a constant-torque car its top speed.
    float airDrag = 0.4f;

    /// kg each wheel carries when `totalMass` rests on wheels at `positions` (chassis frame, centre
    /// of mass at the origin; only x and z count): the masses sum to `totalMass`, balance about the
    /// centre of mass where the layout allows, and stay as even as possible otherwise.
    static std::vector<float> sprungMasses(std::span<const glm::vec3> positions, float totalMass);
    /// The same into `masses` (as long as `positions`), allocating nothing.
    static void sprungMasses(std::span<const glm::vec3> positions, float totalMass, std::span<float> masses);

private:
    friend class PhysicsWorld;
    void preStep(float dt);
    void postStep(float dt);
    void updateSprungMasses();

    PhysicsWorld& world_;
    btRigidBody& chassis_;
    std::vector<std::unique_ptr<WheelModel>> wheels_;
    std::vector<glm::vec3> stepPositions_;  ///< reused by every physics step
    std::vector<float> stepMasses_;
    std::vector<const btCollisionObject*> ignored_;
    float criticalSpeed_ = 5.0f;   ///< m/s
    int stepsBelow_ = 5;
    int stepsAbove_ = 1;
    int lastSubsteps_ = 0;
    // What Bullet's solver did to the chassis last step beyond our impulses and the external forces
    // (the hitch of a trailer, a wall the car leans on), m/s and rad/s.
    bool stepped_ = false;
    bool parked_ = false;
    glm::vec3 expectedLinear_{0.0f};
    glm::vec3 expectedAngular_{0.0f};
    glm::vec3 solverLinear_{0.0f};
    glm::vec3 solverAngular_{0.0f};
};

} // namespace engine
