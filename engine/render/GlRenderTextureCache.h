#pragma once

#include "engine/render/GlFramebuffer.h"

#include <cstdint>
#include <memory>
#include <unordered_map>

namespace engine {

class RenderTexture;

/// The framebuffers behind RenderTextures, made on first use and remade after a resize.
class GlRenderTextureCache {
public:
    /// Null when GL refuses the framebuffer (the camera then draws nothing).
    GlFramebuffer* Get(const RenderTexture& texture);
    /// The framebuffer if a camera has drawn into the texture; null otherwise.
    const GlFramebuffer* Find(uint64_t textureId) const;
    void Release(uint64_t textureId);

private:
    struct Entry {
        std::unique_ptr<GlFramebuffer> framebuffer;
        uint64_t version = 0;
    };
    std::unordered_map<uint64_t, Entry> targets_;
};

}  // namespace engine
