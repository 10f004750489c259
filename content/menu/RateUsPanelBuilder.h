#pragma once

#include "engine/core/Ref.h"

namespace engine {
class Button;
class GameObject;
}
class MenuKit;
class RateUsPrompt;

// The rate-us card: "LikeUsPanel" holds it as its first child, hidden until the prompt shows it.
class RateUsPanelBuilder {
public:
    struct Built {
        engine::Ref<engine::GameObject> card;
        engine::Ref<engine::Button> notNow;
    };

    static Built Build(MenuKit& kit, engine::GameObject& canvas, RateUsPrompt& prompt);
};
