#pragma once

#include "engine/render/Palette.h"

#include <glm/vec4.hpp>

namespace engine {

/// Sky, ambient light and fog values (see RenderSettings, which carries them in a scene).
struct SceneLighting {
    glm::vec4 skyTopColor = Palette::skyTop;
    glm::vec4 skyHorizonColor = Palette::skyHorizon;
    glm::vec4 skyGroundColor = Palette::skyGround;  ///< below the horizon
    bool sunDisc = true;                            ///< a soft glow where the sun is

    /// Hemisphere ambient: surfaces facing up get the sky colour, facing down the ground colour.
    glm::vec4 ambientSkyColor = Palette::ambientSky;
    glm::vec4 ambientGroundColor = Palette::ambientGround;
    float ambientIntensity = 0.55f;

    bool fog = true;
    glm::vec4 fogColor = Palette::skyHorizon;  ///< match the horizon so far things fade into the sky
    float fogStartDistance = 80.0f;            ///< m from the camera
    float fogEndDistance = 400.0f;             ///< m, fully fogged
};

}  // namespace engine
