#pragma once

#include "engine/core/Behaviour.h"

#include <glm/vec2.hpp>

namespace engine {

/// How big a canvas's units are on the actual screen. With ScaleWithScreenSize the interface is
/// authored for `referenceResolution` and scaled to the screen: MatchWidthOrHeight blends, in log
/// space, between following the width (match 0) and the height (match 1), so a 4:3 tablet and a
/// 21:9 phone both keep the layout readable; Expand never crops (the smaller ratio), Shrink never
/// leaves a margin (the larger one).
class CanvasScaler : public Behaviour {
public:
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
    enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };

    ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
    float scaleFactor = 1.0f;                       ///< ConstantPixelSize: pixels per unit
    glm::vec2 referenceResolution{1920.0f, 1080.0f}; ///< px the layout is authored for
    ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    float matchWidthOrHeight = 0.5f;                ///< 0 = width, 1 = height

    /// Pixels per canvas unit on a screen of `screenSize` pixels (never 0 or negative).
    float ScaleFor(glm::vec2 screenSize) const;
};

}  // namespace engine
