#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/InstanceList.h"
#include "engine/render/Palette.h"

#include <glm/glm.hpp>

#include <vector>

namespace engine {

/// The sun: a directional light shining along this object's +Z. The scene is lit by the first
/// live one (creation order); others are ignored, which keeps one shadow map per camera.
class Light : public Behaviour {
public:
    enum class Shadows { None, Soft };

    glm::vec4 color = Palette::sunLight;
    float intensity = 1.0f;
    Shadows shadows = Shadows::Soft;
    float shadowStrength = 0.75f;  ///< 0 = shadows invisible, 1 = only ambient light in shadow

    glm::vec3 direction() const;

    bool isLive() const;
    /// The light that lights the scene, or null (then only ambient light).
    static Light* sun();

private:
    InstanceList<Light>::Entry listed_{this};
};

}  // namespace engine
