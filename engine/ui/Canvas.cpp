#include "engine/ui/Canvas.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Affine2D.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/UiScreen.h"

#include <algorithm>

namespace engine {

Canvas::Canvas() { RectTransform::Of(gameObject()); }

bool Canvas::isRootCanvas() const {
    const Transform* parent = transform().parent();
    return !parent || !parent->gameObject().GetComponentInParent<Canvas>(true);
}

float Canvas::scaleFactor() const {
    const CanvasScaler* scaler = GetComponent<CanvasScaler>();
    return scaler && scaler->isEnabled() ? scaler->ScaleFor(UiScreen::size) : 1.0f;
}

RectTransform::Frame Canvas::ScreenFrame() const {
    const float scale = scaleFactor();
    const glm::vec2 pivot = GetComponent<RectTransform>()->pivot;
    const glm::vec2 size = UiScreen::size / scale;
    return {{-pivot * size, size}, Affine2D::Translate(pivot * UiScreen::size) * Affine2D::Scale(glm::vec2(scale))};
}

std::vector<Canvas*> Canvas::RootCanvasesInDrawOrder() {
    std::vector<Canvas*> roots;
    RootCanvasesInDrawOrder(roots);
    return roots;
}

void Canvas::RootCanvasesInDrawOrder(std::vector<Canvas*>& roots) {
    roots.clear();
    // Listed, not searched for: this runs for every pointer event and every drawn frame. A scene
    // has a handful of root canvases, so an insertion sort (stable, and unlike std::stable_sort
    // without a scratch buffer) is all the ordering needs.
    for (Canvas* c : InstanceList<Canvas>::all()) {
        if (!c->isActiveAndEnabled() || !c->isRootCanvas()) continue;
        auto at = roots.end();
        while (at != roots.begin() && (*(at - 1))->sortingOrder > c->sortingOrder) --at;
        roots.insert(at, c);
    }
}

}  // namespace engine
