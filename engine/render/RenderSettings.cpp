#include "engine/render/RenderSettings.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"

#include <algorithm>
#include <vector>

namespace engine {

namespace {
std::vector<RenderSettings*>& Registry() {
    static std::vector<RenderSettings*> list;
    return list;
}
}  // namespace

RenderSettings::RenderSettings() { Registry().push_back(this); }

RenderSettings::~RenderSettings() {
    auto& list = Registry();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

const SceneLighting& RenderSettings::Active() {
    static const SceneLighting defaults;
    const Scene* active = SceneManager::GetActiveScene();
    for (const RenderSettings* s : Registry()) {
        const GameObject& go = s->gameObject();
        if (go.scene() == active && go.activeInHierarchy() && !go.isMarkedForDestroy()) return *s;
    }
    return defaults;
}

}  // namespace engine
