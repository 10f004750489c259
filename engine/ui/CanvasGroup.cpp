#include "engine/ui/CanvasGroup.h"

#include "engine/core/GameObject.h"

namespace engine {

bool CanvasGroup::AllowsInteraction(const GameObject& object) {
    // Asked for every control every frame (tints follow it), so the groups are read in place.
    for (const Transform* t = &object.transform(); t; t = t->parent()) {
        const GameObject& go = t->gameObject();
        for (std::size_t i = 0; i < go.componentCount(); ++i) {
            const auto* group = GameObject::As<CanvasGroup>(&go.componentAt(i));
            if (!group || !group->isEnabled()) continue;
            if (!group->interactable) return false;
            if (group->ignoreParentGroups) return true;
        }
    }
    return true;
}

}  // namespace engine
