#include "game/services/AsyncLoad.h"

#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/ui/Slider.h"

#include <algorithm>

void AsyncLoad::Update() {
    if (failed_) return;
    float v = progressSlider ? progressSlider->value() : progress_;
    v += (1.0f - v) * std::min(1.0f, kFillRate * engine::Time::deltaTime);
    progress_ = v;
    if (progressSlider) progressSlider->SetValue(v);
    if (v < kOpenAt) return;
    // Asked again every frame until the change takes effect; an unknown name would ask forever.
    if (!engine::SceneManager::HasScene(levelName)) {
        engine::Log::Error("AsyncLoad: there is no scene \"" + levelName + "\" to load; staying here");
        failed_ = true;
        return;
    }
    engine::SceneManager::LoadScene(levelName);
}
