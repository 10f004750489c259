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
    // Listed, not searched for: this runs for every pointer event and every drawn frame.
    for (Canvas* c : InstanceList<Canvas>::all())
        if (c->isActiveAndEnabled() && c->isRootCanvas()) roots.push_back(c);
    std::stable_sort(roots.begin(), roots.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    return roots;
}

}  // namespace engine
