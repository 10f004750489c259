#pragma once

#include "engine/render/Bitmap.h"

#include <string>

namespace engine {

class Camera;
class RenderTexture;
class SceneDrawList;
class UiPainter;

/// What RenderSystem drives to put pixels somewhere. One frame:
/// BeginFrame → DrawCamera for each camera in depth order → FinishScene → overlay drawing
/// through painter() → EndFrame.
class RenderBackend {
public:
    virtual ~RenderBackend() = default;

    virtual void BeginFrame(int screenWidth, int screenHeight) = 0;
    virtual void DrawCamera(const Camera& camera, const SceneDrawList& scene) = 0;
    /// Puts the cameras' screen picture into the screen target; the interface draws over it.
    virtual void FinishScene() = 0;
    virtual UiPainter& painter() = 0;
    /// Shows the frame (a window's back buffer) where there is somewhere to show it.
    virtual void EndFrame() = 0;

    /// The last finished frame, with the interface on it, rows from the top.
    virtual bool ReadScreen(Bitmap& out, std::string& error) = 0;
    /// What cameras last drew into `texture`.
    virtual bool ReadTexture(const RenderTexture& texture, Bitmap& out, std::string& error) = 0;

    struct Stats {
        int cameras = 0;
        int drawCalls = 0;       ///< 3D draws (shadow passes included)
        int visibleItems = 0;    ///< renderers inside camera frustums, summed over cameras
        int overlayBatches = 0;  ///< interface draw calls
        int shadowRedraws = 0;   ///< times the settled casters' shadow map was drawn anew
        int shadowPatches = 0;   ///< times moving casters were drawn into it anew
    };
    virtual Stats lastFrameStats() const = 0;
};

}  // namespace engine
