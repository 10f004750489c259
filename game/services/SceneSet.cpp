/*
 * Pairs a level scene with its environment scene by name. The same component runs in both, and
 * isMainScene selects whether Start loads the environment or activates it.
 */
#include "game/services/SceneSet.h"

#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"

std::string SceneSet::NameOf(scenes scene) {
    switch (scene) {
        case scenes::Big_City: return "Big_City";
        case scenes::Bus_Terminal: return "Bus_Terminal";
        case scenes::Camping: return "Camping";
        case scenes::Industrial: return "Industrial";
        case scenes::Small_City: return "Small_City";
        case scenes::Supermarket: return "Supermarket";
    }
    // Reached only by a value outside the enum, such as a cast 9; it falls back to the field's
    // default scene.
    return "Big_City";
}

void SceneSet::Start() {
    const std::string name = NameOf(mapSceneName);
    if (isMainScene) {
        engine::SceneManager::LoadScene(name, engine::LoadSceneMode::Additive);  // logs an unknown name
        return;
    }
    engine::Scene* own = engine::SceneManager::GetSceneByName(name);
    // The null test comes first, so SetActiveScene is called only with a scene that was found.
    if (!own || !engine::SceneManager::SetActiveScene(own))
        engine::Log::Error("SceneSet: the environment scene \"" + name + "\" is not loaded");
}
