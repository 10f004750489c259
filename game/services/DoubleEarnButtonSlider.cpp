#include "game/services/DoubleEarnButtonSlider.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Slider.h"

void DoubleEarnButtonSlider::OnEnable() {
    isEnabled = true;
    if (engine::Slider* slider = timeSlider.get()) slider->SetMaxValue(maxTime);
}

void DoubleEarnButtonSlider::Update() {
    if (!isEnabled) return;
    // Scaled time: a paused game does not take the offer away from the player.
    maxTime -= engine::Time::deltaTime;
    if (engine::Slider* slider = timeSlider.get()) slider->SetValue(maxTime);
    if (maxTime <= 0.0f) {
        isEnabled = false;
        gameObject().SetActive(false);
    }
}
