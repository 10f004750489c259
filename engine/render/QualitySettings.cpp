#include "engine/render/QualitySettings.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <string>

namespace engine {

const std::array<QualitySettings::Level, QualitySettings::kLevelCount>& QualitySettings::levels() {
    // Low trades sharpness for speed on weak devices (a smaller scene buffer, scaled up); medium
    // and high differ in edge smoothing and shadow detail. The shadow look-ups are the dearest part
    // of shading a pixel: below high, one filtered look-up gives a shadow edge one texel soft.
    static const std::array<Level, kLevelCount> table{{
        {"Low", 1024, 0, 0.75f, 40.0f, 1},
        {"Medium", 2048, 2, 1.0f, 60.0f, 1},
        {"High", 4096, 4, 1.0f, 80.0f, 4},
    }};
    return table;
}

void QualitySettings::SetQualityLevel(int level, bool applyExpensiveChanges) {
    (void)applyExpensiveChanges;
    const int clamped = std::clamp(level, 0, kLevelCount - 1);
    if (clamped != level)
        Log::Warning("QualitySettings: there is no quality level " + std::to_string(level) + "; using " +
                     std::to_string(clamped));
    level_ = clamped;
}

const QualitySettings::Level& QualitySettings::level(int index) {
    return levels()[static_cast<std::size_t>(std::clamp(index, 0, kLevelCount - 1))];
}

std::array<std::string_view, QualitySettings::kLevelCount> QualitySettings::names() {
    std::array<std::string_view, kLevelCount> out;
    for (int i = 0; i < kLevelCount; ++i) out[i] = levels()[i].name;
    return out;
}

}  // namespace engine
