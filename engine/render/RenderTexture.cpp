/*
 * Keeps the size, id and version of a texture that cameras draw into; the version rises when the
 * size really changes.
 */
#include "engine/render/RenderTexture.h"

#include "engine/core/Log.h"
#include "engine/render/GpuResources.h"

#include <algorithm>
#include <utility>

namespace engine {

RenderTexture::RenderTexture(int width, int height, std::string textureName)
    : name(std::move(textureName)), id_(GpuResources::NextId()) {
    SetSize(width, height);
    // SetSize may already have counted a change, so this makes every new texture start at version
    // 1.
    version_ = 1;
}

RenderTexture::~RenderTexture() { GpuResources::Released(id_); }

std::shared_ptr<RenderTexture> RenderTexture::Create(int width, int height, std::string textureName) {
    return std::make_shared<RenderTexture>(width, height, std::move(textureName));
}

// Sizes below 1 become 1 and large ones kMaxSize, with a warning. The comparison uses the clamped
// values, so repeating an out-of-range request warns again but leaves the version alone.
void RenderTexture::SetSize(int width, int height) {
    const int w = std::clamp(width, 1, kMaxSize);
    const int h = std::clamp(height, 1, kMaxSize);
    if (w != width || h != height)
        Log::Warning("RenderTexture \"" + name + "\": size " + std::to_string(width) + "x" + std::to_string(height) +
                     " clamped to " + std::to_string(w) + "x" + std::to_string(h));
    if (w == width_ && h == height_) return;
    width_ = w;
    height_ = h;
    ++version_;
}

}  // namespace engine
