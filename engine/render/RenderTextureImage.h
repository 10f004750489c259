#pragma once

#include "engine/core/Behaviour.h"

#include <glm/glm.hpp>

#include <memory>

namespace engine {

class RenderTexture;

/// Shows a camera's RenderTexture in an interface object's rectangle (a mirror frame, a rear-view
/// frame). It draws just above the canvases, inside its canvas groups' opacity, while its object
/// is active; the interface's own widgets cannot show a texture, so it paints from the render
/// system's overlay pass.
class RenderTextureImage : public Behaviour {
public:
    std::shared_ptr<RenderTexture> texture;
    glm::vec4 colour{1.0f};
    float cornerRadius = 0.0f;  ///< in the object's local units

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override { OnDisable(); }
    ~RenderTextureImage() override { OnDisable(); }

    /// Overlay order: right after the canvases.
    static constexpr int kOverlayOrder = 1;

private:
    int overlay_ = 0;
};

}  // namespace engine
