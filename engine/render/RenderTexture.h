#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace engine {

/// An offscreen picture a camera draws into (the rear view, the side mirrors, a showroom
/// thumbnail) and the interface shows. Colour RGBA 8 bits, with a depth buffer for the camera.
/// The GPU side is made by the GL backend on first use; a resize moves `version()` on.
class RenderTexture {
public:
    static constexpr int kMaxSize = 4096;  ///< px, per side

    std::string name;

    /// Sizes are clamped to 1..kMaxSize (a logged warning when they were outside).
    RenderTexture(int width, int height, std::string textureName = "RenderTexture");
    ~RenderTexture();
    RenderTexture(const RenderTexture&) = delete;
    RenderTexture& operator=(const RenderTexture&) = delete;

    static std::shared_ptr<RenderTexture> Create(int width, int height, std::string textureName = "RenderTexture");

    int width() const { return width_; }
    int height() const { return height_; }
    void SetSize(int width, int height);

    uint64_t id() const { return id_; }
    uint64_t version() const { return version_; }

private:
    uint64_t id_;
    uint64_t version_ = 1;
    int width_ = 1;
    int height_ = 1;
};

}  // namespace engine
