/*
 * Passes a screenshot request to the running render system and returns its result unchanged; with
 * none running, it logs an error and returns the same message as a failure.
 */
#include "engine/render/ScreenCapture.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/render/RenderSystem.h"

namespace engine {

PngFile::WriteResult ScreenCapture::CaptureScreenshot(const std::filesystem::path& path) {
    RenderSystem* system = Runtime::GetSystem<RenderSystem>();
    if (!system) {
        PngFile::WriteResult failed{false, "cannot take screenshot " + path.string() + ": no render system is running"};
        Log::Error(failed.message);
        return failed;
    }
    return system->CaptureScreenshot(path);
}

}  // namespace engine
