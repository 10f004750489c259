/*
 * Takes the first live light in the instance list as the sun, and reads a light's direction from
 * its object's transform.
 */
#include "engine/render/Light.h"

#include "engine/core/GameObject.h"


namespace engine {

glm::vec3 Light::direction() const { return transform().forward(); }

bool Light::isLive() const {
    return isActiveAndEnabled() && !isMarkedForDestroy() && !gameObject().isMarkedForDestroy();
}

Light* Light::sun() {
    for (Light* l : InstanceList<Light>::all())
        if (l->isLive()) return l;
    return nullptr;
}

}  // namespace engine
