/*
 * Keeps one shared list of switched-on colliders: enabling appends to it, disabling removes from
 * it, and a pass gets it as raw pointers.
 */
#include "engine/physics2d/Collider2D.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace engine {

std::vector<Ref<Collider2D>>& Collider2D::Active() {
    static std::vector<Ref<Collider2D>> colliders;
    return colliders;
}

void Collider2D::CollectActive(std::vector<Collider2D*>& out) {
    auto& colliders = Active();
    // Dead refs are pruned first, so no null pointer reaches `out`.
    colliders.erase(std::remove_if(colliders.begin(), colliders.end(), [](const Ref<Collider2D>& c) { return !c; }),
                    colliders.end());
    out.clear();
    for (const Ref<Collider2D>& c : colliders) out.push_back(c.get());
}

void Collider2D::OnEnable() {
    // A new count makes Physics2DSystem take the pair as a new contact, even after an off and on
    // between two passes.
    ++enableCount_;
    Active().emplace_back(this);
}

void Collider2D::OnDisable() {
    auto& colliders = Active();
    colliders.erase(std::remove_if(colliders.begin(), colliders.end(),
                                   [this](const Ref<Collider2D>& c) { return !c || c.get() == this; }),
                    colliders.end());
}

glm::mat3 Collider2D::LocalToScreen() const {
    if (auto* rect = gameObject().GetComponent<RectTransform>()) return rect->localToScreen();
    return glm::mat3(1.0f);
}

}  // namespace engine
