/*
 * Registers one overlay callback with the render system on enable and paints the texture from it.
 * The callback captures `this`, so it must be removed before the component dies, which is why
 * OnDestroy and the destructor also go through OnDisable. An overlay_ of zero stands for "not
 * registered" and lets either call be repeated.
 */
#include "engine/render/RenderTextureImage.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/UiPainter.h"
#include "engine/ui/UiTraversal.h"

namespace engine {

void RenderTextureImage::OnEnable() {
    auto* render = Runtime::GetSystem<RenderSystem>();
    if (!render || overlay_ != 0) return;
    overlay_ = render->AddOverlay(
        [this](UiPainter& painter) {
            if (!texture) return;
            // The element gives the same rectangle and map the canvas painted this object with.
            for (const UiElement& e : UiTraversal::Collect()) {
                if (e.object != &gameObject()) continue;
                if (e.clipped) painter.PushClip(e.clip);
                painter.SetTransform(e.toScreen);
                ShapeStyle style;
                style.cornerRadius = cornerRadius;
                // Group opacity scales only the alpha: a colour alpha of 0.5 under an element
                // alpha of 0.5 draws at 0.25.
                painter.DrawTexture(e.rect, *texture, glm::vec4(glm::vec3(colour), colour.a * e.alpha), style);
                painter.SetTransform(glm::mat3(1.0f));
                if (e.clipped) painter.PopClip();
                return;
            }
        },
        kOverlayOrder);
}

void RenderTextureImage::OnDisable() {
    if (overlay_ == 0) return;
    if (auto* render = Runtime::GetSystem<RenderSystem>()) render->RemoveOverlay(overlay_);
    overlay_ = 0;
}

}  // namespace engine
