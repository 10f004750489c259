#pragma once

#include "content/vehicles/VehicleBlueprint.h"

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

// Builds a player vehicle from its blueprint: what "CarPrefabs/"+name makes.
//
// Root (named after the car, layer "Player" like every part): the Rigidbody, the body collider,
// WheelDrive in touch mode (in a level, keys press the on-screen pedals and lever; a test lot
// switches to keyboard mode), ParkSensorManager, and the engine loop's source with its
// CarSoundManager (disabled until the level's count-down switches it on). The body starts kinematic, so a showroom car and a car waiting at
// its spawn point stay put; the level's first gas press (or the scene author) makes it dynamic.
// Building also (re)registers the vehicle's rim and caliper set templates. Children, in order:
//   "Body"                      bodyObject, with bodyMaterial; look parts "Shell", "Cabin", "Roof"
//                               (truck: "Cabin", "Windscreen", "Cargo"), "Bumpers", unlit lamp lenses
//   "FrontLeft" … "RearRight"   WheelColliders tagged "LeftWheel"/"RightWheel"; child 0 "Rims",
//                               child 1 "Calipers" (six variants each)
//   "CamRig"                    "CamLookAtTarget", "CamPosition", "CamSidePosition",
//                               "CamPositionClose", "CamPositionWide", "CamLookTargetRGear"
//   "CarLookAtObject"           aiming proxy of the direction arrow
//   "CaravanJoint"              hitch with its own Rigidbody, fixed to the car (cars only)
//   "sensor1" … "sensor4"       corner triggers: front left, front right, rear left, rear right
//   "StopLight", "BackLight", "FrontLight"
//   "FrontPlate", "BackPlate"   hidden until the plate setting shows them; each a "Board" and
//                               its 3D lettering "PlateText" (the back one turned to face back)
//   "LeftSideMirror", "RightSideMirror", "RearViewCamera"
//   "ParkSensor"                child 0 front, child 1 rear; each with the four positions of its
//                               side (left outer, left inner, right outer, right inner), each with
//                               trigger zones "0" … "3" from nearest to farthest, each with its
//                               ParkSensor; the beep's looping source on "ParkSensor" itself
//   "Suspension"                bus and truck: the creak's source and TruckBusSuspensionSound
class VehicleTemplate {
public:
    static engine::GameObject* Build(engine::Scene& scene, const VehicleBlueprint& blueprint);
    /// The same body and wheels as a still obstacle: root named after the blueprint on the layer
    /// "Level" with the hull collider only (no Rigidbody, no drive, no sensors, lights or cameras).
    static engine::GameObject* BuildParked(engine::Scene& scene, const VehicleBlueprint& blueprint);

    /// m from the bumper to the far edge of each parking-sensor zone, nearest first.
    static constexpr float kZoneReach[4] = {0.35f, 0.7f, 1.1f, 1.6f};
    static constexpr float kSensorSize = 0.2f;  ///< m, edge of a corner sensor cube
};
