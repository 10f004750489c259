/*
 * Runs the frame: cameras go to the backend, then the overlays, canvases among them, are painted
 * over the picture. Render draws for real only with an every-frame backend; otherwise it runs the
 * overlays with a null painter. The read methods go through PrepareRead, which may create the
 * backend and draw the current state first. Overlays added or removed while the list is being
 * walked take effect in it only after the pass.
 */
#include "engine/render/RenderSystem.h"

#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Display.h"
#include "engine/render/WidgetPainterBridge.h"
#include "engine/ui/CanvasPainter.h"

#include <algorithm>

namespace engine {

RenderSystem::RenderSystem() { AddCanvases(); }

RenderSystem::RenderSystem(std::unique_ptr<RenderBackend> backend, Drawing drawing)
    : backend_(std::move(backend)), drawing_(drawing) {
    AddCanvases();
}

void RenderSystem::AddCanvases() {
    // The interface lays itself out on the picture being drawn, whoever set its size.
    Display::SetSize(Display::width(), Display::height());
    AddOverlay(
        [](UiPainter& painter) {
            WidgetPainterBridge bridge(painter);
            CanvasPainter::PaintAll(bridge);
        },
        kCanvasOrder);
}

RenderSystem::~RenderSystem() = default;

const UiPainter& RenderSystem::painter() const {
    if (backend_) return backend_->painter();
    return nullPainter_;
}

int RenderSystem::AddOverlay(Overlay draw, int order) {
    const int id = nextOverlayId_++;
    OverlayEntry entry{id, order, std::move(draw)};
    if (overlayDepth_ > 0) {
        // The pass walks the list; the newcomer joins after it, and draws from the next frame.
        added_.push_back(std::move(entry));
    } else {
        Insert(std::move(entry));
    }
    return id;
}

// upper_bound finds the place after equal orders, which keeps them in the order added: a new 0
// going into 0, 0, 5 lands third.
void RenderSystem::Insert(OverlayEntry entry) {
    auto at = std::upper_bound(overlays_.begin(), overlays_.end(), entry.order,
                               [](int o, const OverlayEntry& e) { return o < e.order; });
    overlays_.insert(at, std::move(entry));
}

void RenderSystem::RemoveOverlay(int id) {
    // Waiting entries are not being walked, so they can go at once; an overlay added and removed
    // in one pass is never drawn.
    added_.erase(std::remove_if(added_.begin(), added_.end(), [id](const OverlayEntry& e) { return e.id == id; }),
                 added_.end());
    for (auto it = overlays_.begin(); it != overlays_.end(); ++it) {
        if (it->id != id) continue;
        if (overlayDepth_ > 0) {
            // Erasing here would shift the entries RunOverlays is walking and could destroy the
            // function now being called.
            it->removed = true;
        } else {
            overlays_.erase(it);
        }
        return;
    }
}

void RenderSystem::RunOverlays(UiPainter& painter) {
    painter.Begin(Display::width(), Display::height());
    ++overlayDepth_;
    for (const OverlayEntry& overlay : overlays_)
        if (!overlay.removed) overlay.draw(painter);
    --overlayDepth_;
    painter.End();
    // Safe to change the list only now that the walk is over: marked entries go first, then the
    // waiting ones are sorted in.
    overlays_.erase(std::remove_if(overlays_.begin(), overlays_.end(), [](const OverlayEntry& e) { return e.removed; }),
                    overlays_.end());
    for (OverlayEntry& entry : added_) Insert(std::move(entry));
    added_.clear();
}

// Needs a backend. The draw list is gathered once and serves every camera of the frame.
void RenderSystem::DrawFrame() {
    backend_->BeginFrame(Display::width(), Display::height());
    drawList_.Gather();
    Camera::allCameras(cameras_);
    for (const Camera* camera : cameras_) backend_->DrawCamera(*camera, drawList_);
    backend_->FinishScene();
    RunOverlays(backend_->painter());
    backend_->EndFrame();
    ++framesDrawn_;
}

void RenderSystem::Render() {
    // A new frame makes the picture drawn for an earlier read stale, so the next on-demand read
    // draws again.
    frameDrawnForRead_ = false;
    if (backend_ && drawing_ == Drawing::EveryFrame) {
        DrawFrame();
    } else {
        RunOverlays(nullPainter_);
    }
}

// On failure error holds the reason and backend_ is still null, so the read methods test this
// result before touching the backend.
bool RenderSystem::PrepareRead(std::string& error) {
    if (!backend_) {
        if (!factory_) {
            error = "no graphics in this run (headless without an offscreen context)";
            return false;
        }
        std::string why;
        backend_ = factory_(why);
        if (!backend_) {
            error = "no graphics for screenshots: " + why;
            factory_ = nullptr;  // do not retry (and re-log) for every picture
            return false;
        }
        // Keeps Render on the null painter from here on; frames are then drawn only for reads.
        drawing_ = Drawing::OnDemand;
    }
    // A window has the frame it just showed; offscreen, the current state is drawn now (once
    // per frame, however many pictures are read from it).
    if ((drawing_ == Drawing::OnDemand || framesDrawn_ == 0) && !frameDrawnForRead_) {
        DrawFrame();
        frameDrawnForRead_ = true;
    }
    return true;
}

bool RenderSystem::ReadScreen(Bitmap& out, std::string& error) {
    return PrepareRead(error) && backend_->ReadScreen(out, error);
}

bool RenderSystem::ReadTexture(const RenderTexture& texture, Bitmap& out, std::string& error) {
    return PrepareRead(error) && backend_->ReadTexture(texture, out, error);
}

// A failed read returns before the file is touched; success and failure are both logged as well as
// returned.
PngFile::WriteResult RenderSystem::CaptureScreenshot(const std::filesystem::path& path) {
    Bitmap image;
    std::string error;
    if (!ReadScreen(image, error)) {
        PngFile::WriteResult failed{false, "cannot take screenshot " + path.string() + ": " + error};
        Log::Error(failed.message);
        return failed;
    }
    auto result = PngFile::Write(path, image);
    if (result.ok) {
        Log::Info("Screenshot: " + result.message);
    } else {
        Log::Error("Screenshot: " + result.message);
    }
    return result;
}

RenderBackend::Stats RenderSystem::lastFrameStats() const { return backend_ ? backend_->lastFrameStats() : RenderBackend::Stats{}; }

}  // namespace engine
