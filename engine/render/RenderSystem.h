#pragma once

#include "engine/core/RuntimeSystem.h"
#include "engine/render/NullUiPainter.h"
#include "engine/render/PngFile.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/SceneDrawList.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>
#include <vector>

namespace engine {

class Camera;

/// Draws the frame in the Render phase: every live camera in depth order, then the interface
/// over the screen picture — every canvas (CanvasPainter, through a WidgetPainterBridge), and
/// the overlays added here. Reach it with Runtime::GetSystem<RenderSystem>().
///
/// Without a backend it is the null renderer of a headless run: no GL at all, while cameras,
/// bounds, frustum tests and text measurement work as with one. Canvases and overlays are still
/// painted each frame, with a painter that measures like the GL one and draws nothing, so
/// interface code (layout, best fit) runs the same way in both.
///
/// A headless run can still take screenshots: given a backend factory, the first picture asked
/// for brings up a GL backend that then draws on demand only — the frame being read — so
/// simulated time stays cheap.
class RenderSystem final : public RuntimeSystem {
public:
    enum class Drawing {
        EveryFrame,  ///< a window: draw and present each frame
        OnDemand,    ///< offscreen: draw only when a picture is read
    };
    using BackendFactory = std::function<std::unique_ptr<RenderBackend>(std::string& error)>;
    using Overlay = std::function<void(UiPainter&)>;

    RenderSystem();
    explicit RenderSystem(std::unique_ptr<RenderBackend> backend, Drawing drawing = Drawing::EveryFrame);
    ~RenderSystem() override;

    void Render() override;

    bool hasBackend() const { return backend_ != nullptr; }
    Drawing drawing() const { return drawing_; }
    void SetBackendFactory(BackendFactory factory) { factory_ = std::move(factory); }

    /// The painter for measuring text at any time (drawing only inside an overlay).
    const UiPainter& painter() const;

    /// The canvases are the overlay of this order added first: an overlay of a lower order draws
    /// under the interface, one of this order or higher over it.
    static constexpr int kCanvasOrder = 0;

    /// Called every frame after the cameras, lowest `order` first (equal orders in the order
    /// added). Returns an id for RemoveOverlay. Adding or removing during the pass is allowed:
    /// a removed overlay is not called again, an added one starts with the next frame.
    int AddOverlay(Overlay draw, int order = 0);
    void RemoveOverlay(int id);

    /// The picture on screen now, interface included, to a PNG file. Fails with a message when
    /// there is no graphics (nothing is written then).
    PngFile::WriteResult CaptureScreenshot(const std::filesystem::path& path);
    bool ReadScreen(Bitmap& out, std::string& error);
    bool ReadTexture(const RenderTexture& texture, Bitmap& out, std::string& error);

    RenderBackend::Stats lastFrameStats() const;
    uint64_t framesDrawn() const { return framesDrawn_; }

private:
    struct OverlayEntry {
        int id;
        int order;
        Overlay draw;
        bool removed = false;
    };

    void AddCanvases();
    void Insert(OverlayEntry entry);
    void DrawFrame();
    void RunOverlays(UiPainter& painter);
    /// A backend that can produce pixels now, drawing the current state when it draws on demand.
    bool PrepareRead(std::string& error);

    std::unique_ptr<RenderBackend> backend_;
    Drawing drawing_ = Drawing::OnDemand;
    BackendFactory factory_;
    NullUiPainter nullPainter_;
    SceneDrawList drawList_;
    std::vector<Camera*> cameras_;  // this frame's, in drawing order
    std::vector<OverlayEntry> overlays_;  // by order
    std::vector<OverlayEntry> added_;     // during a pass, waiting for it to end
    int nextOverlayId_ = 1;
    int overlayDepth_ = 0;  // > 0 while overlays run: removals only mark
    uint64_t framesDrawn_ = 0;
    bool frameDrawnForRead_ = false;
};

}  // namespace engine
