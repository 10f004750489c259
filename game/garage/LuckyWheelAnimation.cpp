#include "game/garage/LuckyWheelAnimation.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

#include <glm/gtc/constants.hpp>

#include <cmath>

void LuckyWheelAnimation::Awake() {
    restRotation_ = transform().localRotation();
    restScale_ = transform().localScale();
}

void LuckyWheelAnimation::OnEnable() { time_ = 0.0f; }

void LuckyWheelAnimation::OnDisable() {
    time_ = 0.0f;
    if (turnRate != 0.0f) transform().SetLocalRotation(restRotation_);
    if (pulse != 0.0f) transform().SetLocalScale(restScale_);
}

void LuckyWheelAnimation::Update() {
    time_ += engine::Time::deltaTime * speed;
    Pose();
}

void LuckyWheelAnimation::Pose() {
    // A clip touches only what it animates: the pointer's clip breathes and leaves its turn to
    // the flick of the wheel's controller.
    if (turnRate != 0.0f) {
        // Whole turns are dropped so a long spin keeps its precision.
        const float angle = std::fmod(turnRate * time_, 360.0f);
        transform().SetLocalRotation(restRotation_ *
                                     glm::angleAxis(glm::radians(angle), glm::vec3(0.0f, 0.0f, 1.0f)));
    }
    if (pulse != 0.0f) {
        const float swing = 1.0f + pulse * std::sin(glm::two_pi<float>() * pulseRate * time_);
        transform().SetLocalScale(restScale_ * glm::vec3(swing, swing, 1.0f));
    }
}
