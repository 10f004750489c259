/*
 * Finds the lighting that applies now by searching the listed RenderSettings components, with
 * fixed defaults as the fallback.
 */
#include "engine/render/RenderSettings.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"

#include <vector>

namespace engine {

const SceneLighting& RenderSettings::Active() {
    static const SceneLighting defaults;
    const Scene* active = SceneManager::GetActiveScene();
    for (const RenderSettings* s : InstanceList<RenderSettings>::all()) {
        const GameObject& go = s->gameObject();
        // The result refers to the component itself, so it must not be kept beyond the component's
        // life.
        if (go.scene() == active && go.activeInHierarchy() && !go.isMarkedForDestroy()) return *s;
    }
    return defaults;
}

}  // namespace engine
