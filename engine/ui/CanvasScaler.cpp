/*
 * Works out how many pixels a canvas unit covers; the constant factor also stands in when the
 * screen or reference size is not positive.
 */
#include "engine/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

namespace engine {

float CanvasScaler::ScaleFor(glm::vec2 screenSize) const {
    float scale = scaleFactor;
    if (uiScaleMode == ScaleMode::ScaleWithScreenSize && referenceResolution.x > 0.0f && referenceResolution.y > 0.0f &&
        screenSize.x > 0.0f && screenSize.y > 0.0f) {
        const glm::vec2 ratio = screenSize / referenceResolution;
        switch (screenMatchMode) {
            case ScreenMatchMode::MatchWidthOrHeight: {
                const float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
                // Mixing logarithms lets opposite ratios cancel: 2 and 0.5 at match 0.5 give logs
                // 1 and -1, mean 0, scale 1, where a plain average gives 1.25.
                scale = std::exp2(std::lerp(std::log2(ratio.x), std::log2(ratio.y), match));
                break;
            }
            case ScreenMatchMode::Expand: scale = std::min(ratio.x, ratio.y); break;
            case ScreenMatchMode::Shrink: scale = std::max(ratio.x, ratio.y); break;
        }
    }
    // A zero scale would make every widget a point and every inverse map undefined.
    return std::isfinite(scale) && scale > 1e-4f ? scale : 1e-4f;
}

}  // namespace engine
