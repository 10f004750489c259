/*
 * Registers one loadable scene for each entry of kAll. When such a scene is built, it gets a
 * SceneSet naming it, a RenderSettings, and then scenery gathered in an EnvironmentKit sized to
 * the lot. The chosen environment adds its shapes to the kit and writes the settings, and Bake
 * then hands the gathered scenery to the scene. FromName goes the other way, from a scene's name
 * back to its value.
 */
#include "content/environments/EnvironmentScene.h"

#include "content/environments/BigCityEnvironment.h"
#include "content/environments/BusTerminalEnvironment.h"
#include "content/environments/CampingEnvironment.h"
#include "content/environments/EnvironmentKit.h"
#include "content/environments/IndustrialEnvironment.h"
#include "content/environments/LotExtent.h"
#include "content/environments/SmallCityEnvironment.h"
#include "content/environments/SupermarketEnvironment.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/render/RenderSettings.h"

#include <string>

void EnvironmentScene::Register() {
    // The lambda holds its own copy of `which`, so each registered scene keeps its value after the
    // loop has moved on.
    for (SceneSet::scenes which : kAll)
        engine::SceneManager::RegisterScene(SceneSet::NameOf(which),
                                            [which](engine::Scene& scene) { Build(scene, which); });
}

void EnvironmentScene::Build(engine::Scene& scene, SceneSet::scenes which) {
    auto* set = engine::GameObject::Create("SceneSet", &scene)->AddComponent<SceneSet>();
    set->isMainScene = false;
    set->mapSceneName = which;
    auto* settings =
        engine::GameObject::Create("RenderSettings", &scene)->AddComponent<engine::RenderSettings>();

    // Built once per load around the lot below; the lot is measured now, as the level is loaded
    // before its environment is added.
    EnvironmentKit kit(LotExtent::Find());
    // There is no default case: a value outside the six would leave the kit without scenery and
    // the settings untouched.
    switch (which) {
        case SceneSet::scenes::Big_City:
            BigCityEnvironment::Build(kit, *settings);
            break;
        case SceneSet::scenes::Bus_Terminal:
            BusTerminalEnvironment::Build(kit, *settings);
            break;
        case SceneSet::scenes::Camping:
            CampingEnvironment::Build(kit, *settings);
            break;
        case SceneSet::scenes::Industrial:
            IndustrialEnvironment::Build(kit, *settings);
            break;
        case SceneSet::scenes::Small_City:
            SmallCityEnvironment::Build(kit, *settings);
            break;
        case SceneSet::scenes::Supermarket:
            SupermarketEnvironment::Build(kit, *settings);
            break;
    }
    // Has to come last, since the shapes are in the kit only after the environment's Build has
    // run.
    kit.Bake(scene);
}

std::optional<SceneSet::scenes> EnvironmentScene::FromName(std::string_view name) {
    for (SceneSet::scenes which : kAll)
        if (SceneSet::NameOf(which) == name) return which;
    return std::nullopt;
}
