/*
 * Binding stores the tag's raw address and a marker value on a Bullet object, so a tag must keep
 * its address while bound; lookup returns that address only when the marker matches.
 */
#include "engine/physics/ColliderTag.h"

#include <btBulletCollisionCommon.h>

namespace engine {

void ColliderTag::Bind(btCollisionObject& object)
{
    object.setUserPointer(this);
    object.setUserIndex(kTagValue);
}

ColliderTag* ColliderTag::Of(const btCollisionObject* object)
{
    if (object == nullptr || object->getUserIndex() != kTagValue)
        return nullptr;
    return static_cast<ColliderTag*>(object->getUserPointer());
}

Collider* ColliderTag::ColliderAt(int childIndex) const
{
    if (single != nullptr)
        return single;
    // With three children, index 2 gives the last one, while -1 names none of them and gives null.
    if (childIndex >= 0 && childIndex < static_cast<int>(children.size()))
        return children[static_cast<std::size_t>(childIndex)];
    // A compound of one child reports index -1 from some algorithms.
    return children.size() == 1 ? children.front() : nullptr;
}

} // namespace engine
