#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/InstanceList.h"
#include "engine/ui/RectTransform.h"

#include <vector>

namespace engine {

/// The root of a piece of interface drawn over the 3D view (screen-space overlay). Its rectangle
/// is the screen, in units of its CanvasScaler (on the same object; without one a unit is a
/// pixel). Canvases draw in ascending `sortingOrder` (ties in creation order) and the top-most one
/// gets the touches first. A Canvas below another Canvas is part of that one: it has a rectangle
/// like any widget and draws in hierarchy order with it. Disabling the Canvas hides its widgets
/// and takes them out of hit testing.
class Canvas final : public Behaviour {
public:
    int sortingOrder = 0;

    Canvas();

    /// No Canvas above it in the hierarchy.
    bool isRootCanvas() const;
    /// Pixels per canvas unit on the current screen.
    float scaleFactor() const;
    /// The screen rectangle in canvas units and the map to screen pixels (used by RectTransform).
    RectTransform::Frame ScreenFrame() const;

    /// Root canvases that are enabled on active objects, in draw order (back to front).
    static std::vector<Canvas*> RootCanvasesInDrawOrder();
    /// The same into `out` (replacing what it held), reusing its storage.
    static void RootCanvasesInDrawOrder(std::vector<Canvas*>& out);

private:
    InstanceList<Canvas>::Entry listed_{this};
};

}  // namespace engine
