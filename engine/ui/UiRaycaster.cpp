#include "engine/ui/UiRaycaster.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Affine2D.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiTraversal.h"

#include <cmath>

namespace engine {

std::vector<UiRaycaster::Hit> UiRaycaster::RaycastAll(glm::vec2 screenPoint) {
    const std::vector<UiElement> elements = UiTraversal::Collect();
    std::vector<Hit> hits;
    for (auto it = elements.rbegin(); it != elements.rend(); ++it) {
        const UiElement& e = *it;
        if (!e.blocksRaycasts || e.alpha <= 0.0f) continue;
        if (e.clipped && !e.clip.Contains(screenPoint)) continue;
        if (std::abs(Affine2D::Determinant(e.toScreen)) < 1e-12f) continue;  // scaled to nothing
        const glm::vec2 local = Affine2D::Apply(glm::inverse(e.toScreen), screenPoint);
        const std::vector<Graphic*> graphics = e.object->GetComponents<Graphic>();
        for (auto g = graphics.rbegin(); g != graphics.rend(); ++g)
            if ((*g)->raycastTarget && (*g)->isActiveAndEnabled() && (*g)->HitTest(local, e.rect))
                hits.push_back({*g, e.object});
    }
    return hits;
}

GameObject* UiRaycaster::Raycast(glm::vec2 screenPoint) {
    const std::vector<Hit> hits = RaycastAll(screenPoint);
    return hits.empty() ? nullptr : hits.front().object;
}

}  // namespace engine
