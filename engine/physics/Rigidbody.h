#pragma once

#include "engine/physics/BodyTriggers.h"
#include "engine/physics/ColliderTag.h"
#include "engine/physics/Pose.h"
#include "engine/physics/TransformWatch.h"

#include "engine/core/Behaviour.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

class btCollisionObject;
class btCompoundShape;
class btRigidBody;

namespace engine {

class Collider;
class PhysicsWorld;
class VehicleWheels;
class WheelCollider;

/// How AddForce and its kin apply their vector.
enum class ForceMode {
    Force,           ///< N, over this physics step
    Acceleration,    ///< m/s², over this step, whatever the mass
    Impulse,         ///< N·s, at once
    VelocityChange,  ///< m/s, at once, whatever the mass
};

/// Axes a body may not move along or turn about (world axes), combined with |.
struct RigidbodyConstraints {
    static constexpr unsigned None = 0;
    static constexpr unsigned FreezePositionX = 1u << 1;
    static constexpr unsigned FreezePositionY = 1u << 2;
    static constexpr unsigned FreezePositionZ = 1u << 3;
    static constexpr unsigned FreezeRotationX = 1u << 4;
    static constexpr unsigned FreezeRotationY = 1u << 5;
    static constexpr unsigned FreezeRotationZ = 1u << 6;
    static constexpr unsigned FreezePosition = FreezePositionX | FreezePositionY | FreezePositionZ;
    static constexpr unsigned FreezeRotation = FreezeRotationX | FreezeRotationY | FreezeRotationZ;
    static constexpr unsigned FreezeAll = FreezePosition | FreezeRotation;
};

/// Makes its object (and the colliders under it that have no body of their own) move by physics.
/// The physics step writes the body's pose to the Transform; moving the Transform by hand moves the
/// body there (a teleport; velocities are kept). Its solids collide as its own object's layer.
///
/// Kinematic: moved only by its Transform and MovePosition/MoveRotation, pushes dynamic bodies,
/// is not pushed, ignores forces. Switching keeps the body in the world with everything it touches
/// and its joints; both ways it starts from rest (a frozen car stays put; unfrozen it resumes at
/// zero speed, not with whatever it had).
///
/// Can be added to a live object (its colliders join it at the next step; a cone the car knocks over
/// gets its body at the crash) and destroyed (they become static again).
class Rigidbody : public Behaviour {
public:
    float mass = 1.0f;             ///< kg, above 0
    float drag = 0.0f;             ///< 1/s: linear velocity lost per second per m/s
    float angularDrag = 0.05f;     ///< 1/s, the same for turning
    bool useGravity = true;
    unsigned constraints = RigidbodyConstraints::None;

    glm::vec3 velocity() const;                  ///< m/s
    void SetVelocity(const glm::vec3& velocity);
    glm::vec3 angularVelocity() const;           ///< rad/s, world axes
    void SetAngularVelocity(const glm::vec3& angularVelocity);

    bool isKinematic() const { return kinematic_; }
    void SetKinematic(bool kinematic);

    /// Centre of mass in the object's frame: the colliders' volume-weighted centre unless set.
    glm::vec3 centerOfMass() const;
    void SetCenterOfMass(const glm::vec3& local);
    /// Back to the centre of the colliders.
    void ResetCenterOfMass();
    glm::vec3 worldCenterOfMass() const;

    /// The body's pose (the object's pose as physics has it).
    glm::vec3 position() const;
    glm::quat rotation() const;
    /// Kinematic: sweeps to the pose during the next step, pushing what is in the way. Dynamic: a
    /// teleport at the next step.
    void MovePosition(const glm::vec3& position);
    void MoveRotation(const glm::quat& rotation);

    void AddForce(const glm::vec3& force, ForceMode mode = ForceMode::Force);
    void AddRelativeForce(const glm::vec3& force, ForceMode mode = ForceMode::Force);
    void AddTorque(const glm::vec3& torque, ForceMode mode = ForceMode::Force);  ///< N·m, world
    void AddRelativeTorque(const glm::vec3& torque, ForceMode mode = ForceMode::Force);
    /// A force at a world point: the force plus the torque about the centre of mass.
    void AddForceAtPosition(const glm::vec3& force, const glm::vec3& position,
                            ForceMode mode = ForceMode::Force);
    /// m/s of the body's material at a world point.
    glm::vec3 GetPointVelocity(const glm::vec3& worldPoint) const;

    void Sleep();
    void WakeUp();
    bool IsSleeping() const;

    Rigidbody();
    ~Rigidbody() override;

private:
    friend class BodyTriggers;
    friend class Collider;
    friend class ContactDispatch;
    friend class Joint;
    friend class PhysicsSystem;
    friend class WheelCollider;

    void OnEnable() override;
    void OnDisable() override;

    // ---- for the physics system ----
    bool built() const { return body_ != nullptr; }
    /// Builds the body from its solid colliders (again), in the world, where the Transform is.
    void Rebuild(PhysicsWorld& world, const std::vector<Collider*>& solids);
    /// Leaves the world: colliders and wheels let go, joints are released by the system.
    void Release(PhysicsWorld& world);
    /// A solid collider left: its shape leaves the compound now, mass and centre next step.
    void DropSolid(Collider& collider);
    /// Before a step: shape changes, teleports, kinematic moves, settings, forces.
    void SyncBeforeStep(PhysicsWorld& world, float dt);
    void WriteBack();
    void CaptureAfterStep();
    /// The object's pose as the body has it.
    Pose ObjectPose() const;
    /// Pose of a descendant's Transform in this object's frame, and the descendant's lossy scale.
    Pose RelativePose(const Transform& descendant, glm::vec3* lossyScale) const;
    Pose CenterOfMassPose() const { return {comLocal_, glm::quat(1.0f, 0.0f, 0.0f, 0.0f)}; }
    void ApplyMassAndFlags();
    void ApplySettings(PhysicsWorld& world, float dt);
    void PlaceBody(PhysicsWorld& world, const Pose& objectPose, bool sweep);
    int WorldLayer() const;

    std::unique_ptr<btCompoundShape> compound_;
    std::unique_ptr<btRigidBody> body_;
    std::unique_ptr<VehicleWheels> vehicle_;
    ColliderTag tag_;                    ///< children = the solid colliders, by compound index
    BodyTriggers triggers_{*this};       ///< the trigger colliders, moving with the body
    std::vector<WheelCollider*> wheels_;   ///< null where a wheel left since the group was made
    std::vector<const btCollisionObject*> rayIgnored_;   ///< bodies under this one, for its wheels
    TransformWatch watch_;
    glm::vec3 builtScale_{1.0f};
    glm::vec3 comLocal_{0.0f};
    std::optional<glm::vec3> comSet_;
    bool kinematic_ = false;
    bool compoundDirty_ = false;
    bool listed_ = false;
    bool nested_ = false;                ///< has a body up the hierarchy: moves with it
    int depth_ = 0;                      ///< ancestors, for writing parents before children
    std::uint32_t generation_ = 0;       ///< moves on whenever the Bullet body's frame changes

    struct Applied {
        float mass = -1.0f;
        float drag = -1.0f;
        float angularDrag = -1.0f;
        float dt = 0.0f;
        bool useGravity = true;
        unsigned constraints = ~0u;
        int layer = -1;
    } applied_;

    // State asked for before the body exists, or between steps.
    glm::vec3 velocity_{0.0f};
    glm::vec3 angularVelocity_{0.0f};
    glm::vec3 force_{0.0f};
    glm::vec3 torque_{0.0f};
    glm::vec3 impulse_{0.0f};
    glm::vec3 angularImpulse_{0.0f};
    glm::vec3 angularAcceleration_{0.0f};
    glm::vec3 angularVelocityChange_{0.0f};
    std::optional<glm::vec3> movePosition_;
    std::optional<glm::quat> moveRotation_;
    bool writeKinematic_ = false;
    glm::vec3 preStepVelocity_{0.0f};

    // Wheel sub-steps asked for through any of the body's wheels.
    struct Substeps {
        float criticalSpeed = 5.0f;
        int below = 5;
        int above = 1;
    } substeps_;
};

} // namespace engine
