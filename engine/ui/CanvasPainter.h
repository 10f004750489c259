#pragma once

namespace engine {

class WidgetPainter;

/// Draws every root canvas, back to front, through a painter: the renderer calls this after the
/// 3D view of a frame. Masks become PushClipRect / PopClipRect pairs around their subtrees.
class CanvasPainter {
public:
    static void PaintAll(WidgetPainter& painter);
};

}  // namespace engine
