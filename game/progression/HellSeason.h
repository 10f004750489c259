#pragma once

#include "game/data/CarClass.h"

#include "engine/core/Ref.h"

#include <string>

namespace engine {
class GameObject;
class Image;
class Text;
}

// One season of the hell campaign. The level launch reads its name and class; its evaluation and
// unlock belong to the hell-season operations of the season manager.
struct HellSeason {
    std::string seasonName;  ///< localization key, quoted by the wrong-class popup
    engine::Ref<engine::GameObject> lockedScreen;
    engine::Ref<engine::Text> requireText;
    bool isOpened = false;
    bool isCarsOpened = false;
    bool isAnimationPlayed = false;  ///< authored; read by nothing
    int maxLevelCount = 10;          ///< authored; read by nothing
    engine::Ref<engine::Image> carDoneImage;  ///< may be empty
    engine::Ref<engine::Image> starDoneImage;
    engine::Ref<engine::GameObject> GarageButton;
    CarClass reqCarClass = CarClass::E;
};
