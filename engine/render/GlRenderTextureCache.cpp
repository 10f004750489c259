/*
 * Keeps one single-sampled framebuffer per texture id, which Get creates or refreshes for drawing
 * and Find only looks up.
 */
#include "engine/render/GlRenderTextureCache.h"

#include "engine/render/RenderTexture.h"

namespace engine {

GlFramebuffer* GlRenderTextureCache::Get(const RenderTexture& texture) {
    Entry& e = targets_[texture.id()];
    if (!e.framebuffer) e.framebuffer = std::make_unique<GlFramebuffer>();
    // A refused Ensure leaves the framebuffer empty, so the validity test makes the next Get try
    // again.
    if (e.version != texture.version() || !e.framebuffer->valid()) {
        if (!e.framebuffer->Ensure({texture.width(), texture.height()}, 0)) return nullptr;
        e.version = texture.version();
    }
    return e.framebuffer.get();
}

const GlFramebuffer* GlRenderTextureCache::Find(uint64_t textureId) const {
    auto it = targets_.find(textureId);
    // An entry whose framebuffer was refused counts as absent.
    return it == targets_.end() || !it->second.framebuffer->valid() ? nullptr : it->second.framebuffer.get();
}

void GlRenderTextureCache::Release(uint64_t textureId) { targets_.erase(textureId); }

}  // namespace engine
