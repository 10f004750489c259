#include "engine/render/Light.h"

#include "engine/core/GameObject.h"

#include <algorithm>

namespace engine {

namespace {
std::vector<Light*>& Registry() {
    static std::vector<Light*> list;
    return list;
}
}  // namespace

Light::Light() { Registry().push_back(this); }

Light::~Light() {
    auto& list = Registry();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

glm::vec3 Light::direction() const { return transform().forward(); }

bool Light::isLive() const {
    return isActiveAndEnabled() && !isMarkedForDestroy() && !gameObject().isMarkedForDestroy();
}

Light* Light::sun() {
    for (Light* l : Registry())
        if (l->isLive()) return l;
    return nullptr;
}

}  // namespace engine
