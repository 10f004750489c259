#pragma once

#include "engine/physics/ColliderTag.h"
#include "engine/physics/PhysicMaterial.h"
#include "engine/physics/Pose.h"
#include "engine/physics/TransformWatch.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Bounds.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <memory>

class btCollisionObject;
class btCollisionShape;

namespace engine {

class PhysicsWorld;
class Rigidbody;

/// A shape in the physics world. It belongs to the nearest Rigidbody up the hierarchy (on its own
/// object or an ancestor, unless a nearer object has its own Rigidbody); with none it is static.
/// The solid colliders of one body form one compound shape and never touch each other.
///
/// A trigger never collides physically: it reports OnTriggerEnter/Stay/Exit to the behaviours on
/// both sides (see PhysicsSystem) once the shapes really overlap, not merely their boxes. A trigger
/// of a body moves with it. Events need a Rigidbody on at least one side, kinematic or not.
///
/// Fields may be changed at any time; the next physics step picks them up (shape, size, trigger,
/// layer, material). Disabling the collider, deactivating or destroying its object takes it out of
/// the world at once, and what it was touching gets the Exit events.
class Collider : public Behaviour {
public:
    bool isTrigger = false;
    PhysicMaterial material;

    /// World-space box around the shape; an empty box at the origin while the collider is
    /// disabled or its object inactive.
    Bounds bounds() const;
    /// The body this collider belongs to, or null for a static collider.
    Rigidbody* attachedRigidbody() const;

protected:
    Collider();
    ~Collider() override;

    /// A Bullet shape for the object's absolute lossy `scale`, centred on its own origin; null
    /// when the parameters describe nothing (a mesh without points).
    virtual std::unique_ptr<btCollisionShape> MakeShape(const glm::vec3& scale) const = 0;
    /// The shape's origin in the object's frame before scale (the `center` field).
    virtual glm::vec3 ShapeCenter() const = 0;
    /// The shape's turn in the object's frame (a capsule lying along X or Z).
    virtual glm::quat ShapeTurn() const { return glm::quat(1.0f, 0.0f, 0.0f, 0.0f); }
    /// The world box of the shape on an object placed by `localToWorld` (scale included).
    virtual Bounds ShapeBounds(const glm::mat4& localToWorld, const glm::vec3& lossyScale) const = 0;
    /// True when a shape parameter differs from what the last RememberShapeParameters saw.
    virtual bool ShapeParametersChanged() const = 0;
    virtual void RememberShapeParameters() = 0;

private:
    friend class BodyTriggers;
    friend class ContactDispatch;
    friend class PhysicsSystem;
    friend class Rigidbody;

    void OnEnable() override;
    void OnDisable() override;

    // ---- for PhysicsSystem and Rigidbody ----
    /// (Re)makes the shape for `scale`; false when there is no shape to make.
    bool Reshape(const glm::vec3& scale);
    /// The shape's pose in the object's frame, scale applied to the centre.
    Pose ShapeInObject() const;
    /// Puts a static collider in the world as an object of its own, where its Transform is.
    void EnterStatic(PhysicsWorld& world);
    /// Takes the collider out of the world and out of its body; keeps the shape.
    void Leave(PhysicsWorld& world);
    /// Once per step for a static collider: layer, material, shape and place.
    void SyncStatic(PhysicsWorld& world);
    void PlaceStatic(PhysicsWorld& world);
    int WorldLayer() const;

    std::unique_ptr<btCollisionShape> shape_;
    std::unique_ptr<btCollisionObject> object_;  ///< only while static
    ColliderTag tag_;
    Rigidbody* body_ = nullptr;   ///< the body it belongs to: in its compound or its triggers
    bool attached_ = false;       ///< a child of one of body_'s compounds
    bool inWorld_ = false;
    bool listed_ = false;         ///< enabled and known to the physics system
    bool builtTrigger_ = false;
    int builtLayer_ = 0;
    glm::vec3 builtScale_{1.0f};
    /// Static: the object's world pose. With a body: its pose in the body object's frame.
    Pose placement_;
    TransformWatch watch_;        ///< to the root (static) or to the body's object
};

} // namespace engine
