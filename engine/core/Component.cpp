/*
 * Takes the owner that is published while AddComponent runs, copies its name, and forwards
 * transform and tag queries to it.
 */
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"

#include <cassert>

namespace engine {

Component::Component() : gameObject_(constructingOwner_) {
    assert(gameObject_ && "components are created with GameObject::AddComponent");
    name = gameObject_->name;
}

Transform& Component::transform() const { return gameObject_->transform(); }

bool Component::CompareTag(std::string_view tag) const { return gameObject_->CompareTag(tag); }

}  // namespace engine
