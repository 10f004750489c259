#include "game/vehicle/SteeringWheel.h"

#include "game/level/GameManagement.h"
#include "game/vehicle/WheelDrive.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include <algorithm>
#include <cmath>
#include <string>

float SteeringWheel::PointerAngle(glm::vec2 center, glm::vec2 point) {
    const glm::vec2 d = point - center;
    const float length = glm::length(d);
    if (length <= 0.0f) return 0.0f;
    return glm::degrees(std::acos(std::clamp(d.y / length, -1.0f, 1.0f)));
}

void SteeringWheel::OnEnable() { Bind(); }
void SteeringWheel::Start() { Bind(); }

// The menu shows wheels too (a showroom picture) that must not steer anything.
void SteeringWheel::Bind() {
    const engine::Scene* scene = gameObject().scene();
    if (scene && scene->name().find("Menu") != std::string::npos) return;
    if (GameManagement::instance) gameManagement = GameManagement::instance;
    if (!UI_Element) UI_Element = engine::Ref<engine::Graphic>(GetComponent<engine::Graphic>());
    if (!UI_Element) return;
    if (!rectT) rectT = engine::Ref<engine::RectTransform>(UI_Element->GetComponent<engine::RectTransform>());
    if (trigger_) return;  // bound already; enabling again must not add a second set

    engine::GameObject& target = UI_Element->gameObject();
    auto* trigger = target.GetComponent<engine::EventTrigger>();
    if (!trigger) trigger = target.AddComponent<engine::EventTrigger>();
    trigger_ = engine::Ref<engine::EventTrigger>(trigger);
    // The listeners hold a handle, not `this`: the trigger may outlive the wheel component.
    const engine::Ref<SteeringWheel> self(this);
    downId_ = trigger->onPointerDown.AddListener([self](engine::PointerEventData& e) {
        if (self) self->PressEvent(e);
    });
    dragId_ = trigger->onDrag.AddListener([self](engine::PointerEventData& e) {
        if (self) self->DragEvent(e);
    });
    upId_ = trigger->onPointerUp.AddListener([self](engine::PointerEventData& e) {
        if (self) self->ReleaseEvent(e);
    });
}

void SteeringWheel::OnDestroy() {
    if (engine::EventTrigger* trigger = trigger_.get()) {
        trigger->onPointerDown.RemoveListener(downId_);
        trigger->onDrag.RemoveListener(dragId_);
        trigger->onPointerUp.RemoveListener(upId_);
    }
    trigger_ = {};
}

void SteeringWheel::PressEvent(engine::PointerEventData& eventData) {
    wheelBeingHeld = true;
    if (rectT) centerPoint = rectT->screenCenter();
    wheelPrevAngle = PointerAngle(centerPoint, eventData.position);
    // The wheel follows the finger from the first pixel instead of after the drag threshold.
    eventData.useDragThreshold = false;
}

// The pointer angle is measured from "up" without a sign, 0 … 180 on either side; a growing
// angle is a clockwise turn on the right half and an anticlockwise one on the left, hence the
// side decides the sign.
void SteeringWheel::DragEvent(const engine::PointerEventData& eventData) {
    const float newAngle = PointerAngle(centerPoint, eventData.position);
    const glm::vec2 d = eventData.position - centerPoint;
    if (glm::dot(d, d) > kDeadZone * kDeadZone) {
        if (eventData.position.x > centerPoint.x)
            wheelAngle += newAngle - wheelPrevAngle;
        else
            wheelAngle -= newAngle - wheelPrevAngle;
    }
    wheelAngle = std::clamp(wheelAngle, -maximumSteeringAngle, maximumSteeringAngle);
    wheelPrevAngle = newAngle;
}

void SteeringWheel::ReleaseEvent(const engine::PointerEventData& eventData) {
    DragEvent(eventData);
    wheelBeingHeld = false;
}

void SteeringWheel::Update() {
    const float dt = engine::Time::deltaTime;
    WheelDrive* drive = gameManagement ? gameManagement->wheelDrive.get() : nullptr;
    // Float leftovers of the return steps are caught by the snap, so the wheel ends exactly at 0.
    if (!wheelBeingHeld && wheelAngle != 0.0f) {
        if (wheelReleasedSpeed * dt > std::abs(wheelAngle)) {
            wheelAngle = 0.0f;
        } else {
            // Only a rolling car brings the wheel back, as the caster of real front wheels does;
            // a parked car keeps the lock the player left. Never past the centre.
            const float speed = drive ? std::trunc(drive->speed) : 0.0f;
            const float step = dt * kReturnRate * speed;
            wheelAngle = wheelAngle > 0.0f ? std::max(0.0f, wheelAngle - step) : std::min(0.0f, wheelAngle + step);
        }
    }
    if (rectT) rectT->transform().SetLocalEulerAngles({0.0f, 0.0f, -wheelAngle});
    // A centred wheel leaves the target alone, so the keyboard and the buttons still steer.
    if (wheelAngle != 0.0f && drive) drive->angleinput = wheelAngle * drive->maxAngle / maximumSteeringAngle;
}
