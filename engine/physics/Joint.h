#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/ObjectHandle.h"
#include "engine/core/Ref.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cstdint>
#include <limits>
#include <memory>

class btRigidBody;
class btTypedConstraint;

namespace engine {

class PhysicsWorld;
class Rigidbody;

/// Where a joint holds its two bodies, in each body's own frame (origin at its centre of mass).
struct JointFrames {
    btRigidBody* own = nullptr;
    btRigidBody* other = nullptr;   ///< the world's fixed body when nothing is connected
    glm::vec3 pivotOwn{0.0f};
    glm::vec3 pivotOther{0.0f};
    glm::quat ownRotation{1.0f, 0.0f, 0.0f, 0.0f};    ///< world rotation of the own frame
    glm::quat otherRotation{1.0f, 0.0f, 0.0f, 0.0f};  ///< and of the other frame
    /// The own frame's orientation seen from the other frame when the joint was set up: what a
    /// fixed joint keeps.
    glm::quat otherFromOwn{1.0f, 0.0f, 0.0f, 0.0f};
};

/// Holds the Rigidbody on its own object to `connectedBody` (or to a fixed point in the world
/// when there is none). `anchor` is in this object's frame; `connectedAnchor` in the connected
/// body's frame (world with none) and, with autoConfigureConnectedAnchor, is set where `anchor` is
/// when the joint is made or `connectedBody` changes, so the bodies stay where they are.
/// `connectedBody` may be set or changed at any time; the next physics step connects it.
///
/// A joint pulled harder than `breakForce` (N) breaks: it is destroyed, with a line in the log.
class Joint : public Behaviour {
public:
    Ref<Rigidbody> connectedBody;
    glm::vec3 anchor{0.0f};
    glm::vec3 connectedAnchor{0.0f};
    bool autoConfigureConnectedAnchor = true;
    float breakForce = std::numeric_limits<float>::infinity();
    /// The two bodies collide with each other too (by default they do not).
    bool enableCollision = false;

    bool isBroken() const { return broken_; }

    ~Joint() override;

protected:
    Joint();
    virtual std::unique_ptr<btTypedConstraint> MakeConstraint(const JointFrames& frames) const = 0;
    /// True when a setting of the kind differs from what the last RememberSettings saw.
    virtual bool SettingsChanged() const { return false; }
    virtual void RememberSettings() {}

private:
    friend class PhysicsSystem;

    void OnEnable() override;
    void OnDisable() override;

    void SyncBeforeStep(PhysicsWorld& world, float dt);
    /// Broken this step: released and destroyed.
    void CheckBroken(PhysicsWorld& world);
    void Release(PhysicsWorld& world);
    bool Touches(const Rigidbody& body) const;
    void Configure(Rigidbody& own, Rigidbody* other);
    void Build(PhysicsWorld& world, Rigidbody& own, Rigidbody* other);

    std::unique_ptr<btTypedConstraint> constraint_;
    Rigidbody* own_ = nullptr;
    Rigidbody* other_ = nullptr;
    std::uint32_t ownGeneration_ = 0;
    std::uint32_t otherGeneration_ = 0;
    bool configured_ = false;
    ObjectHandle configuredWith_;     ///< the connected body the anchors were set up for
    glm::quat otherFromOwn_{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 builtAnchor_{0.0f};
    glm::vec3 builtConnectedAnchor_{0.0f};
    bool builtCollision_ = false;
    bool listed_ = false;
    bool broken_ = false;
    bool warnedNoBody_ = false;
};

} // namespace engine
