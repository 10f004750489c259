#include "engine/ui/CanvasPainter.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/UiScreen.h"
#include "engine/ui/UiTraversal.h"
#include "engine/ui/WidgetPainter.h"

namespace engine {

namespace {

bool OpensClip(const UiElement& e) {
    const RectMask* mask = e.object->GetComponent<RectMask>();
    return mask && mask->isEnabled();
}

}  // namespace

void CanvasPainter::PaintAll(WidgetPainter& painter) {
    painter.BeginFrame(UiScreen::size);
    for (Canvas* canvas : Canvas::RootCanvasesInDrawOrder()) {
        UiTraversal::Walk(
            *canvas,
            [&](const UiElement& e) {
                if (OpensClip(e)) painter.PushClipRect(e.clip);
                for (Graphic* g : e.object->GetComponents<Graphic>())
                    if (g->isActiveAndEnabled()) g->Paint(painter, e);
            },
            [&](const UiElement& e) {
                if (OpensClip(e)) painter.PopClipRect();
            });
    }
    painter.EndFrame();
}

}  // namespace engine
