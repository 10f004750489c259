#pragma once

#include "engine/core/Component.h"

// The click-sound tag of a button: which of the interface sounds a tap on it makes. The sound
// controllers of the menu (UISoundManager) and of a level (InGameSoundManager) read it when they
// attach their listeners; the tag itself does nothing.
class ButtonClick : public engine::Component {
public:
    enum class ButtonType {
        StandardClick = 0,
        SpecialClick = 1,
        BackClick = 2,
        DeactiveClick = 3,
        UpgradeClick = 4,
        PurchesClick = 5,
        PaintClick = 6,
        BuyButton = 7,   ///< the garage's buy button: tick, use or purchase sound by what it shows
        ErrorClick = 8,  ///< silent on purpose (the refusal has its own popup)
    };

    ButtonType buttonType = ButtonType::StandardClick;
};
