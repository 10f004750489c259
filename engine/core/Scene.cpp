/*
 * Turns the scene's root transforms into a fresh list of their game objects, in the same order.
 */
#include "engine/core/Scene.h"

#include "engine/core/GameObject.h"

namespace engine {

std::vector<GameObject*> Scene::GetRootGameObjects() const {
    std::vector<GameObject*> roots;
    roots.reserve(roots_.size());
    for (Transform* t : roots_) roots.push_back(&t->gameObject());
    return roots;
}

}  // namespace engine
