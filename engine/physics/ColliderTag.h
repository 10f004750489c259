#pragma once

#include <vector>

class btCollisionObject;

namespace engine {

class Collider;
class Rigidbody;

/// What a Bullet collision object stands for, reached through its user pointer. The object's
/// user index carries a tag value so that objects made elsewhere (the wheel tests build raw ones)
/// are recognised as foreign instead of being cast blindly.
///
/// An object is either one static collider on its own or a compound, whose child shape i is
/// `children[i]`: a body's solids, or a body's triggers (kept apart from the solids, whose
/// contacts Bullet solves).
class ColliderTag {
public:
    Rigidbody* body = nullptr;        ///< the body this object belongs to; null if static
    Collider* single = nullptr;       ///< the object's only collider
    std::vector<Collider*> children;  ///< per compound child index

    /// Marks `object` as standing for this tag.
    void Bind(btCollisionObject& object);
    /// The tag of `object`, or null for an object not made by the physics components.
    static ColliderTag* Of(const btCollisionObject* object);
    /// The collider behind compound child `childIndex` (any index for a single collider).
    Collider* ColliderAt(int childIndex) const;

private:
    static constexpr int kTagValue = 0x50434F4C;
};

} // namespace engine
