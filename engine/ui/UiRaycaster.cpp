#include "engine/ui/UiRaycaster.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Affine2D.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiTraversal.h"

#include <cmath>

namespace engine {

namespace {

// Whether the point can hit anything of `e` at all; if so, `local` is the point in its units.
bool CanHit(const UiElement& e, glm::vec2 screenPoint, glm::vec2& local) {
    if (!e.blocksRaycasts || e.alpha <= 0.0f) return false;
    if (e.clipped && !e.clip.Contains(screenPoint)) return false;
    if (std::abs(Affine2D::Determinant(e.toScreen)) < 1e-12f) return false;  // scaled to nothing
    local = Affine2D::Apply(glm::inverse(e.toScreen), screenPoint);
    return true;
}

bool Hits(const Graphic& g, glm::vec2 local, const UiElement& e) {
    return g.raycastTarget && g.isActiveAndEnabled() && g.HitTest(local, e.rect);
}

}  // namespace

std::vector<UiRaycaster::Hit> UiRaycaster::RaycastAll(glm::vec2 screenPoint) {
    const std::vector<UiElement> elements = UiTraversal::Collect();
    std::vector<Hit> hits;
    for (auto it = elements.rbegin(); it != elements.rend(); ++it) {
        const UiElement& e = *it;
        glm::vec2 local;
        if (!CanHit(e, screenPoint, local)) continue;
        const std::vector<Graphic*> graphics = e.object->GetComponents<Graphic>();
        for (auto g = graphics.rbegin(); g != graphics.rend(); ++g)
            if (Hits(**g, local, e)) hits.push_back({*g, e.object});
    }
    return hits;
}

GameObject* UiRaycaster::Raycast(glm::vec2 screenPoint) {
    // RaycastAll's first hit, found without its lists: a finger that drags asks this every frame.
    // The top-most hit is the last object hit in draw order, so the walk keeps the latest. The
    // canvas list is kept between calls, and taken out while in use in case a hit test asks again.
    static std::vector<Canvas*> spare;
    std::vector<Canvas*> roots = std::move(spare);
    Canvas::RootCanvasesInDrawOrder(roots);
    struct Search {
        glm::vec2 point;
        GameObject* top = nullptr;
    } search{screenPoint};
    // One pointer captured: small enough for std::function to keep without allocating.
    const UiTraversal::Visit visit = [s = &search](const UiElement& e) {
        glm::vec2 local;
        if (!CanHit(e, s->point, local)) return;
        bool hit = false;
        e.object->ForEachComponent<Graphic>([&](const Graphic& g) { hit = hit || Hits(g, local, e); });
        if (hit) s->top = e.object;
    };
    for (Canvas* canvas : roots) UiTraversal::Walk(*canvas, visit, {});
    spare = std::move(roots);
    return search.top;
}

}  // namespace engine
