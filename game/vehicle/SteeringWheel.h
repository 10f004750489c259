#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/UiEvent.h"

#include <glm/vec2.hpp>

namespace engine {
class EventTrigger;
class Graphic;
class RectTransform;
struct PointerEventData;
}  // namespace engine

class GameManagement;

// The on-screen steering wheel: a finger turns the picture around its centre, the turn (±200°)
// becomes the player vehicle's steering target, and a released wheel winds back as the car rolls.
//
// Touches arrive through an EventTrigger on `UI_Element` (press, drag, release); the handlers
// are bound once, at scene start or on the first enable, and only outside menu scenes. The
// wheel's picture turns with `wheelAngle` through its Transform's depth-axis angle.
class SteeringWheel : public engine::Behaviour {
public:
    engine::Ref<engine::Graphic> UI_Element;       ///< the picture that takes touches; own graphic if unset
    engine::Ref<GameManagement> gameManagement;    ///< gives the player's WheelDrive
    engine::Ref<engine::RectTransform> rectT;      ///< UI_Element's rectangle, turned to show the angle
    glm::vec2 centerPoint{0.0f};                   ///< screen px, the wheel's centre as taken on press
    float maximumSteeringAngle = 200.0f;           ///< degrees of wheel turn either way
    float wheelReleasedSpeed = 200.0f;             ///< degrees/s; a smaller leftover than one frame of it snaps to 0
    float wheelAngle = 0.0f;                       ///< degrees, positive = clockwise = right
    float wheelPrevAngle = 0.0f;                   ///< degrees, pointer angle at the previous drag event
    bool wheelBeingHeld = false;

    static constexpr float kDeadZone = 20.0f;    ///< px around the centre where a finger turns nothing
    static constexpr float kReturnRate = 150.0f; ///< degrees/s of return per whole m/s of vehicle speed

    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    /// -1 … 1.
    float GetClampedValue() const { return wheelAngle / maximumSteeringAngle; }
    float GetAngle() const { return wheelAngle; }

    /// Also lets the drag start at the first pixel (clears the event's drag threshold).
    void PressEvent(engine::PointerEventData& eventData);
    void DragEvent(const engine::PointerEventData& eventData);
    void ReleaseEvent(const engine::PointerEventData& eventData);

    /// Degrees (0 … 180) between the screen's up direction and the line from `center` to `point`.
    static float PointerAngle(glm::vec2 center, glm::vec2 point);

private:
    void Bind();

    engine::Ref<engine::EventTrigger> trigger_;
    engine::ListenerId downId_ = 0;
    engine::ListenerId dragId_ = 0;
    engine::ListenerId upId_ = 0;
};
