/*
 * Builds a canvas holding one slider, then a separate object whose AsyncLoad component is given a
 * reference to that slider.
 */
#include "content/LoadingScene.h"

#include "game/services/AsyncLoad.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"

void LoadingScene::Build(engine::Scene& scene) {
    engine::GameObject* canvas = engine::GameObject::Create("Canvas", &scene);
    canvas->AddComponent<engine::Canvas>();
    engine::RectTransform& barRect = engine::RectTransform::Of(*canvas).CreateChild("progressSlider");
    auto* bar = barRect.gameObject().AddComponent<engine::Slider>();
    // The value is a fraction of the bar: 0.5 is half full. It starts at 0 without notifying
    // listeners.
    bar->SetMinValue(0.0f);
    bar->SetMaxValue(1.0f);
    bar->SetValueWithoutNotify(0.0f);

    engine::GameObject* loader = engine::GameObject::Create("AsyncLoad", &scene);
    auto* load = loader->AddComponent<AsyncLoad>();
    load->progressSlider = engine::Ref<engine::Slider>(bar);
}
