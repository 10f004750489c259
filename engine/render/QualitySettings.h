#pragma once

#include <array>
#include <string_view>

namespace engine {

/// The three graphics profiles (0 low, 1 medium, 2 high) and the one in use. The renderer reads
/// the current profile at the start of each frame, so a change applies from the next frame.
class QualitySettings {
public:
    struct Level {
        std::string_view name;
        int shadowMapSize;     ///< px per side of the sun's shadow map
        int msaaSamples;       ///< 0 = no multisampling
        float renderScale;     ///< the 3D scene is drawn at this fraction of the screen size
        float shadowDistance;  ///< m from the camera covered by the shadow map
        int shadowTaps;        ///< filtered look-ups per shaded pixel: 1 (a one-texel soft edge) or 4 (three)
    };

    static constexpr int kLevelCount = 3;

    static int GetQualityLevel() { return level_; }
    /// Out-of-range levels are clamped, with a logged warning. `applyExpensiveChanges` is kept
    /// for callers written against the usual signature; everything here is cheap to change.
    static void SetQualityLevel(int level, bool applyExpensiveChanges = true);
    static const Level& current() { return levels()[level_]; }
    static const Level& level(int index);
    static const std::array<Level, kLevelCount>& levels();
    /// "Low", "Medium", "High".
    static std::array<std::string_view, kLevelCount> names();

private:
    static inline int level_ = kLevelCount - 1;
};

}  // namespace engine
