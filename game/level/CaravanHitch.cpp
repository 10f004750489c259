/*
 * Couples a caravan to the level's vehicle in one pass: find the hitch, get a caravan, place it,
 * link its parts to the vehicle, then wake it. The hitch is checked before a caravan is made, so a
 * vehicle that can't tow gets none. The detector, joint and wheels are wired while the caravan may
 * still be inactive, which is why activation comes last.
 */
#include "game/level/CaravanHitch.h"

#include "game/level/GameManagement.h"
#include "game/vehicle/CaravanDetector.h"
#include "game/vehicle/WaypointCreator.h"
#include "game/vehicle/WheelDrive.h"
#include "game/vehicle/caravanWheel.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "engine/physics/Joint.h"
#include "engine/physics/Rigidbody.h"

namespace {

// The rim set the caravan wheels copy: the first child of the vehicle's fourth wheel.
engine::Transform* RearWheelRim(engine::GameObject& vehicle, const WheelDrive* drive) {
    // The drive model's own list comes first. Failing that, the wheel is looked up by name and its
    // first child taken; a wheel without children stands in for its rim, and no wheel gives null.
    if (drive && !drive->rearRight.empty() && drive->rearRight.front()) return &drive->rearRight.front()->transform();
    engine::Transform* wheel = vehicle.transform().Find("RearRight");
    return wheel && wheel->childCount() > 0 ? wheel->GetChild(0) : wheel;
}

}  // namespace

void CaravanHitch::Attach(GameManagement& level) {
    engine::GameObject* vehicle = level.carObjectP.get();
    if (!vehicle) return;  // the spawn has logged why there is no vehicle
    engine::Transform* hitch = vehicle->transform().Find("CaravanJoint");
    auto* hitchBody = hitch ? hitch->gameObject().GetComponent<engine::Rigidbody>() : nullptr;
    // One test covers both a missing "CaravanJoint" and one without a rigid body.
    if (!hitchBody) {
        engine::Log::Error("CaravanHitch: " + vehicle->name + " has no \"CaravanJoint\" body to tow with");
        return;
    }
    // A caravan already set on the level is used as it is. A new one is stored back on the level,
    // so later code finds it in the same place.
    if (!level.caravanObject) {
        if (!engine::Resources::HasTemplate(kTemplate)) {
            engine::Log::Error(std::string("CaravanHitch: no caravan in the scene and no template ") + kTemplate);
            return;
        }
        level.caravanObject = engine::Ref<engine::GameObject>(engine::Resources::Instantiate(kTemplate));
        if (!level.caravanObject) return;
    }
    engine::GameObject& caravan = *level.caravanObject;
    // Placed before it wakes, so the detector takes the hitched pose as its start.
    caravan.transform().SetPosition(hitch->position());
    caravan.transform().SetRotation(hitch->rotation());
    if (auto* detector = caravan.GetComponent<CaravanDetector>()) {
        detector->wheelDrive = level.wheelDrive;
        detector->gameManagement = engine::Ref<GameManagement>(&level);
        if (level.waypointCreator) level.waypointCreator->caravanDetector = engine::Ref<CaravanDetector>(detector);
    }
    // The joint is tied after the pose is set, so the two bodies already stand together when they
    // are linked.
    if (auto* joint = caravan.GetComponent<engine::Joint>()) joint->connectedBody = engine::Ref<engine::Rigidbody>(hitchBody);
    engine::Transform* rim = RearWheelRim(*vehicle, level.wheelDrive.get());
    // With no rim found the wheels get an empty reference, which also clears one set earlier.
    for (caravanWheel* wheel : caravan.GetComponentsInChildren<caravanWheel>(true))
        wheel->carWheel = rim ? engine::Ref<engine::Transform>(rim) : engine::Ref<engine::Transform>();
    if (!caravan.activeSelf()) caravan.SetActive(true);
}
