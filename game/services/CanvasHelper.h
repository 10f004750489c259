#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class RectTransform;
}

// Keeps three menu panels clear of a display cut-out at the side: on a screen whose safe area is
// narrower than the screen their left edges move right, once, at scene start.
class CanvasHelper : public engine::Behaviour {
public:
    engine::Ref<engine::RectTransform> GarageCarPropertiesPanel;
    engine::Ref<engine::RectTransform> DriverLicensePanel;
    engine::Ref<engine::RectTransform> TutorialPanel;

    static constexpr float kGaragePanelShift = 40.0f;  ///< px
    static constexpr float kPanelShift = 30.0f;        ///< px, licence and tutorial panels

    void Start() override;
};
