#pragma once

#include "engine/core/Behaviour.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

// The animation controller of one part of the lucky wheel: a looping clip that turns the part
// about the screen's depth axis and lets it breathe, played at `speed` while enabled. Switching it
// off puts the part back in its rest pose (the pose it woke in), so a wheel that stops spinning
// rests exactly as its picture was turned.
//
// The engine's Animator only carries parameters; the wheel needs a play rate and an on/off
// switch, which is what this clip is.
class LuckyWheelAnimation : public engine::Behaviour {
public:
    float speed = 1.0f;      ///< play rate, 1 = as authored
    float turnRate = 0.0f;   ///< degrees per second of clip time, counter-clockwise (negative: clockwise)
    float pulse = 0.0f;      ///< scale swing as a fraction of the rest scale
    float pulseRate = 1.0f;  ///< swings per second of clip time

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    float clipTime() const { return time_; }  ///< s of clip played since it was switched on

private:
    void Pose();

    float time_ = 0.0f;
    glm::quat restRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 restScale_{1.0f};
};
