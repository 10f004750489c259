#pragma once

class GameManagement;

// Puts the caravan of a trailer level on the towing vehicle's hitch at level start: the caravan
// stands where the vehicle's "CaravanJoint" is, its joint holds that body, its detector reports
// to the vehicle's drive model and respawn trail, and its wheels follow the vehicle's rear wheel.
// A scene that authored no caravan gets one from the "SceneElements/Caravan" template.
class CaravanHitch {
public:
    /// Needs the level's vehicle (carObjectP, wheelDrive) placed; logs and leaves the vehicle
    /// alone when the vehicle has no hitch or there is no caravan to attach.
    static void Attach(GameManagement& level);

    static constexpr const char* kTemplate = "SceneElements/Caravan";
};
