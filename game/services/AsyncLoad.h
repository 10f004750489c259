#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <string>

namespace engine {
class Slider;
}

// The loading scene's controller: fills its bar towards 1 and, once the bar is nearly full, opens
// the scene named in `levelName` (written by whoever opened "Loading"), replacing every loaded scene.
class AsyncLoad : public engine::Behaviour {
public:
    /// The scene to open next; survives scene loads.
    static inline std::string levelName = "MainMenu";

    engine::Ref<engine::Slider> progressSlider;
    float timer = 1.0f;  ///< kept for scene data; unused

    static constexpr float kOpenAt = 0.98f;    ///< bar value at which the target is opened
    static constexpr float kFillRate = 2.0f;   ///< 1/s, the bar's approach factor per second

    void Update() override;

    /// The bar's value when no bar is wired (a headless loading scene still waits as long).
    float progress() const { return progress_; }
    /// True once the target scene was found unregistered; the loading scene then stays.
    bool failed() const { return failed_; }

private:
    float progress_ = 0.0f;
    bool failed_ = false;
};
