#include "engine/ui/CanvasPainter.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiScreen.h"
#include "engine/ui/UiTraversal.h"
#include "engine/ui/WidgetPainter.h"

#include <vector>

namespace engine {

namespace {

// Asked on the way in and again on the way out: the element's own note keeps the two alike even
// if a paint turns the mask off in between.
bool OpensClip(const UiElement& e) { return e.opensClip; }

}  // namespace

void CanvasPainter::PaintAll(WidgetPainter& painter) {
    // The list of canvases is kept between frames so painting allocates nothing; taken out while
    // in use, in case a paint ever paints again.
    static std::vector<Canvas*> spare;
    std::vector<Canvas*> roots = std::move(spare);
    Canvas::RootCanvasesInDrawOrder(roots);
    painter.BeginFrame(UiScreen::size);
    for (Canvas* canvas : roots) {
        UiTraversal::Walk(
            *canvas,
            [&](const UiElement& e) {
                if (OpensClip(e)) painter.PushClipRect(e.clip);
                e.object->ForEachComponent<Graphic>([&](Graphic& g) {
                    if (g.isActiveAndEnabled()) g.Paint(painter, e);
                });
            },
            [&](const UiElement& e) {
                if (OpensClip(e)) painter.PopClipRect();
            });
    }
    painter.EndFrame();
    spare = std::move(roots);
}

}  // namespace engine
