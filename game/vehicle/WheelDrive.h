#pragma once

#include "game/data/CarClass.h"
#include "game/data/CarType.h"
#include "game/vehicle/DriveType.h"

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/physics/WheelFrictionCurve.h"

#include <string>
#include <string_view>
#include <vector>

class DataManager;
class GameManagement;

// The drive model on the root of every vehicle template: turns the lever, pedals, steering and
// keyboard into motor torque, brake torque and steer angle for each wheel every frame, keeps the
// visible rims and calipers on the simulated wheels, fails the level on a crash and freezes the
// vehicle when the level ends. On the showroom cars of the menu it only poses the wheels.
//
// The level controller writes most of the public fields (the lever and pedal operations) and
// reads `speed`, `maxAngle` and `brakeTorque` back. Without a level controller (the menu, a test
// lot) the re-centring, gas-release hold, gear brake, friction and crash steps are skipped.
//
// Wheel layout relied on: wheels named "FrontLeft", "FrontRight", "RearLeft", "RearRight", tagged
// "LeftWheel" or "RightWheel"; child 0 of a wheel is its rim set "Rims", child 1 its caliper set
// "Calipers". A wheel ahead of the root (local z > 0) is a front wheel, behind it a rear wheel.
class WheelDrive : public engine::Behaviour {
public:
    float maxAngle = 30.0f;        ///< degrees; largest steer angle and the steering controls' range
    float maxTorque = 300.0f;      ///< N·m per driven wheel at full throttle
    float brakeTorque = 30000.0f;  ///< N·m per rear wheel while braking
    float criticalSpeed = 5.0f;    ///< m/s where the wheel sub-stepping changes
    int stepsBelow = 5;            ///< wheel sub-steps per physics step below criticalSpeed
    int stepsAbove = 1;            ///< wheel sub-steps per physics step above criticalSpeed
    DriveType driveType = DriveType::RearWheelDrive;
    std::vector<engine::Ref<engine::WheelCollider>> m_Wheels;  ///< collected at scene start
    engine::WheelFrictionCurve sidewaysFriction;  ///< scratch copy while rewriting wheel friction
    float angle = 0.0f;                           ///< degrees, steer angle of the front wheels
    float torque = 0.0f;                          ///< N·m on each driven wheel
    float handBrake = 0.0f;                       ///< N·m on each rear wheel
    bool isMobile = false;                        ///< touch controls; false: keyboard
    engine::Ref<engine::GameObject> stopLight;
    engine::Ref<engine::GameObject> backLight;
    engine::Ref<engine::GameObject> frontLight;  ///< switched by the chase camera
    float speed = 0.0f;  ///< m/s, magnitude of the body's velocity, refreshed every frame
    engine::Ref<engine::GameObject> bodyObject;              ///< the painted body (carries bodyMaterial)
    std::vector<engine::Ref<engine::GameObject>> frontLeft;  ///< rim variants, one per rim index
    std::vector<engine::Ref<engine::GameObject>> frontRight;
    std::vector<engine::Ref<engine::GameObject>> rearLeft;
    std::vector<engine::Ref<engine::GameObject>> rearRight;
    std::vector<engine::Ref<engine::GameObject>> frontLeftCaliper;  ///< caliper variants
    std::vector<engine::Ref<engine::GameObject>> frontRightCaliper;
    std::vector<engine::Ref<engine::GameObject>> rearLeftCaliper;
    std::vector<engine::Ref<engine::GameObject>> rearRightCaliper;
    engine::Ref<DataManager> dataManager;
    engine::Ref<GameManagement> gameManagement;  ///< empty in the menu scene
    int selectedCarIndex = 0;
    bool isFinishedGame = false;  ///< frozen after finish or failure
    engine::Ref<engine::GameObject> rearViewCamera;
    engine::Ref<engine::GameObject> frontPlate;
    engine::Ref<engine::GameObject> backPlate;
    CarClass currentCarClass = CarClass::A;
    CarType carType = CarType::Normal;
    engine::Ref<engine::GameObject> leftSideMirror;  ///< object of the left mirror camera
    engine::Ref<engine::GameObject> rightSideMirror;
    std::string rimParent;      ///< template path of a full rim set
    std::string caliperParent;  ///< template path of a full caliper set
    bool isMenu = false;
    float timer = 1.0f;        ///< s left of the gas-release hold
    float MAX_TIMER = 1.0f;    ///< s; `timer` is reset to it on every gas and brake press
    float extraTorque = 1.0f;  ///< ramp multiplier, 1 or 3
    engine::Ref<engine::Rigidbody> myBody;
    int vites = 0;            ///< 1 forward, -1 reverse, 0 neutral or park
    int gasinput = 0;         ///< throttle direction 1, -1 or 0
    float angleinput = 0.0f;  ///< degrees, steering target
    bool isPressedGas = false;
    bool isCollided = false;  ///< a crash failed the level
    bool isCollideWithRamp = false;

    void Start() override;
    void Update() override;
    /// A switched-off drive model drives nothing: the wheels' motors let go (brakes stay).
    void OnDisable() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerStay(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
    void OnCollisionEnter(engine::Collision& collision) override;

    /// Freeze: kinematic and still, no gas, frozen flag set, direction arrow hidden; the
    /// component disables itself one second later.
    void OnGameFinished();
    /// Release: dynamic again, frozen flag cleared, arrow hidden; enabled again one second later.
    void OnGameRetry();
    void Open() { SetEnabled(true); }
    void Close() { SetEnabled(false); }

    /// Showroom: the stored upgrade values of `CarName` into brakeTorque, torque and angle.
    void GetCarTechnicValues(std::string_view CarName);
    /// Shows variant `index` of the rims / calipers on all four wheels and hides the others.
    void OpenRim(int index);
    void OpenCaliper(int index);
    /// A crash of the towed trailer: the crash rule without the contact filters.
    void CollisionFromTrailer();

    void ileriVites() { vites = 1; }
    void geriVites() { vites = -1; }
    void bosVites() { gasinput = vites; }
    void gas() {
        isPressedGas = true;
        gasinput = vites;
    }
    void gasKes() {
        isPressedGas = false;
        gasinput = 0;
    }
    void fren() { handBrake = brakeTorque; }
    void frenKes() { handBrake = 0.0f; }
    void sag() { angleinput = maxAngle; }
    void sol() { angleinput = -maxAngle; }
    void duz() { angleinput = 0.0f; }
    /// Scene shortcuts of the original controls; their scenes are not part of this game, so they
    /// end in the scene manager's "no such scene" error.
    void reset();
    void menu();

    // Authoring steps for templates: build the rim / caliper sets under every wheel from
    // rimParent / caliperParent and collect the variant lists. The game itself never calls them.
    void SpawnAllRims();
    void DetermineRimSet();
    void SpawnAllCalipers();
    void DetermineCaliperSet();

    // Fixed numbers of the drive model.
    static constexpr float kLaunchTorque = 700.0f;      ///< N·m while pulling away
    static constexpr float kLaunchSpeed = 0.6f;         ///< m/s below which the launch torque applies
    static constexpr float kGearBrakeRelease = 0.2f;    ///< m/s at which the lever brake lets go
    static constexpr float kNeutralCreepTorque = 0.5f;  ///< N·m in N after the first gas press
    static constexpr float kRampTorqueFactor = 3.0f;
    static constexpr float kSteerRate = 4.0f;       ///< 1/s, touch steering follow rate
    static constexpr float kShowroomSteer = 25.0f;  ///< degrees
    static constexpr float kShowroomBrake = 1.0f;   ///< N·m
    static constexpr float kBrakingStiffness = 2.0f;

private:
    void GasReleaseHold(GameManagement& level, float dt);
    void GearBrake(GameManagement& level);
    void TouchInput(const GameManagement* level, float dt);
    void KeyboardInput();
    void ShowLights();
    void DriveWheels();
    void PoseWheelParts(engine::WheelCollider& wheel) const;
    void SetWheelFriction(GameManagement& level);
    void Crash();
    void SpawnSets(const std::string& templatePath, const char* setName, std::size_t childIndex);
    void DetermineSets(std::size_t childIndex, std::vector<engine::Ref<engine::GameObject>>* lists[4]);
};
