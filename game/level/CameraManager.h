#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

#include <glm/glm.hpp>

#include <vector>

namespace engine {
class CameraCollider;
class FreeLook;
class VirtualCamera;
}  // namespace engine

// The level's camera director: points the rigs at the vehicle, tunes their framing for a car or
// for a long vehicle, and switches their automatic recentring. The rigs themselves (and which one
// is live) belong to the camera-rig layer; the chase camera picks the live one through its
// animator parameters. Every rig may be missing (a test that builds only the controller), and a
// missing one is left alone.
class CameraManager {
public:
    engine::Ref<engine::VirtualCamera> TopDownCamera;     ///< orbital follow, seen from above
    engine::Ref<engine::VirtualCamera> CloserLookCamera;  ///< orbital follow and composer, close behind
    engine::Ref<engine::VirtualCamera> LongLookCamera;    ///< orbital follow and composer, far behind
    engine::Ref<engine::FreeLook> FreeLookCamera;         ///< three orbits
    engine::Ref<engine::VirtualCamera> spotLookAtCamera;  ///< follows and looks at the next spot

    /// The rigs' collision avoidance, one per rig that has it.
    std::vector<engine::Ref<engine::CameraCollider>> collisionAvoidance;
    /// The player's vehicle (its "CamRig" and anchors are looked up under it).
    engine::Ref<engine::GameObject> vehicle;

    // Follow offsets (m, target frame) and orbits (m) of the two presets.
    static constexpr glm::vec3 kCarTopDown{0.0f, 14.0f, -3.0f};
    static constexpr glm::vec3 kCarCloser{0.0f, 5.0f, -7.0f};
    static constexpr glm::vec3 kCarLong{0.0f, 5.0f, -10.0f};
    static constexpr float kCarHorizontalDamping = 0.08f;  ///< s, close and long rigs
    static constexpr float kCarVerticalDamping = 0.0f;     ///< s
    static constexpr glm::vec3 kLargeTopDown{0.0f, 25.0f, -3.0f};
    static constexpr glm::vec3 kLargeCloser{0.0f, 10.0f, -14.0f};
    static constexpr glm::vec3 kLargeLong{0.0f, 13.0f, -18.0f};
    static constexpr glm::vec2 kLargeTopOrbit{15.0f, 20.0f};  ///< height, radius
    static constexpr glm::vec2 kLargeMiddleOrbit{6.71f, 15.0f};
    static constexpr glm::vec2 kLargeBottomOrbit{1.0f, 10.0f};

    /// The spot rig follows and looks at `target`.
    void SpotLookAt(engine::Transform& target);
    /// The top-down, close, long and free-look rigs follow and look at `target`.
    void SetTargetAll(engine::Transform& target);
    /// The same four follow `follow` and look at `lookAt`.
    void SetTargets(engine::Transform& follow, engine::Transform& lookAt);
    /// SetTargetAll with the vehicle's root.
    void SetTargetDefault();
    void SetForCars();
    /// Buses, trucks and trailer combinations. The free-look orbits change here only: a car that
    /// follows keeps whatever the rig had (the car preset leaves them authored).
    void SetForTruckBusCaravan();
    void DisableReCentering() { SetReCentering(false); }
    void EnableReCentering() { SetReCentering(true); }
    bool isReCenteringEnabled() const { return reCentering_; }
    /// The rigs target "CamRig" and, while reversing (`isChange`), "CamLookTargetRGear", else
    /// "CamLookAtTarget".
    void ChangeTargetForRGear(bool isChange);
    /// "CamRig" / "CamLookAtTarget" of the vehicle (the end of the level, and a scheduled change).
    void ChangeTargetComplete();
    /// Every rig on the vehicle's "CamRig" itself.
    void ChangeTargetForFinish();

    /// Collision avoidance of every rig on / off (off once a level is over, so the finish views are
    /// not pushed around by the lot's walls).
    void SetCollisionAvoidance(bool on);
    bool isCollisionAvoidanceOn() const { return collisionOn_; }

private:
    void SetReCentering(bool on);
    engine::Transform* VehicleChild(const char* path) const;

    bool reCentering_ = true;
    bool applied_ = false;  // the switch has reached the rigs at least once
    bool collisionOn_ = true;
};
