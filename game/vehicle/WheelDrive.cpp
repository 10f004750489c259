#include "game/vehicle/WheelDrive.h"

#include "game/data/DataManager.h"
#include "game/data/Keys.h"
#include "game/data/Prefs.h"
#include "game/level/GameManagement.h"

#include "engine/core/Log.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/LayerMask.h"

#include <algorithm>
#include <glm/glm.hpp>

#include <cmath>

namespace {

constexpr const char* kRampTag = "Ramp";
constexpr const char* kPlayerLayer = "Player";
constexpr const char* kRimSetName = "Rims";
constexpr const char* kCaliperSetName = "Calipers";
constexpr std::size_t kRimSetChild = 0;
constexpr std::size_t kCaliperSetChild = 1;
// A traffic cone, kg: light enough to tip over when a car touches it.
constexpr float kConeMass = 3.0f;

// Heading of a wheel part about world up, degrees. Read from the axle (local +X), which the
// wheel's spin leaves alone: the Euler Y of a spinning rim jumps by 180 degrees every half turn
// (the decomposition keeps pitch within ±90), which would flip the calipers back to front.
float HeadingOf(const glm::quat& rotation) {
    const glm::vec3 axle = rotation * glm::vec3(1.0f, 0.0f, 0.0f);
    return glm::degrees(std::atan2(-axle.z, axle.x));
}

void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
    if (engine::GameObject* go = object.get()) go->SetActive(active);
}

void ShowOnly(const std::vector<engine::Ref<engine::GameObject>>& variants, int index) {
    for (const auto& variant : variants) SetActive(variant, false);
    if (index >= 0 && static_cast<std::size_t>(index) < variants.size())
        SetActive(variants[static_cast<std::size_t>(index)], true);
}

}  // namespace

void WheelDrive::Start() {
    isMenu = engine::SceneManager::GetActiveScene()->name().find("MainMenu") != std::string::npos;
    m_Wheels.clear();
    for (engine::WheelCollider* wheel : GetComponentsInChildren<engine::WheelCollider>(true))
        m_Wheels.emplace_back(wheel);
    dataManager = DataManager::instance;
    gameManagement = GameManagement::instance;
    torque = 0.0f;
    myBody = engine::Ref<engine::Rigidbody>(GetComponent<engine::Rigidbody>());
}

void WheelDrive::Update() {
    const float dt = engine::Time::deltaTime;
    engine::Rigidbody* body = myBody.get();
    speed = body ? glm::length(body->velocity()) : 0.0f;

    if (!m_Wheels.empty())
        if (engine::WheelCollider* first = m_Wheels.front().get())
            first->ConfigureVehicleSubsteps(criticalSpeed, stepsBelow, stepsAbove);

    GameManagement* level = gameManagement.get();
    if (level) {
        if (level->isGearR())
            level->cameraManager.DisableReCentering();
        else
            level->cameraManager.EnableReCentering();
        GasReleaseHold(*level, dt);
        GearBrake(*level);
    }

    if (isMobile)
        TouchInput(level, dt);
    else
        KeyboardInput();

    ShowLights();
    DriveWheels();
    if (level) SetWheelFriction(*level);
}

void WheelDrive::OnDisable() {
    // The wheels keep their inputs while nobody writes them: a car released before its drive
    // model is switched on again would otherwise pull away on the torque of its last frame.
    for (const auto& ref : m_Wheels)
        if (engine::WheelCollider* wheel = ref.get()) wheel->motorTorque = 0.0f;
}

void WheelDrive::GasReleaseHold(GameManagement& level, float dt) {
    if (!level.isFirstGas || isPressedGas) return;
    if (vites == 0) {
        if (level.isGearN()) {
            torque = kNeutralCreepTorque;
        } else {
            torque = 0.0f;
            gasinput = 0;
        }
        return;
    }
    timer -= dt;
    if (timer > 0.0f) {
        torque = 0.0f;
        return;
    }
    // The hold is over: a pedal still held takes over again (three times the torque on a ramp);
    // a released pedal leaves the car rolling freely unless the lever brake is still working.
    float direction = 0.0f;
    if (level.isGearD())
        direction = 1.0f;
    else if (level.isGearR())
        direction = -1.0f;
    else
        return;
    if (isCollideWithRamp) {
        if (level.isGasPedalPushing) {
            gasinput = static_cast<int>(direction);
            torque = direction * kRampTorqueFactor * maxTorque;
        } else {
            torque = 0.0f;
            gasinput = 0;
        }
    } else if (level.isGasPedalPushing) {
        gasinput = static_cast<int>(direction);
        torque = direction * maxTorque;
    } else if (!level.gearBrake) {
        torque = 0.0f;
        gasinput = 0;
    }
}

void WheelDrive::GearBrake(GameManagement& level) {
    if (!level.gearBrake) return;
    if (speed > kGearBrakeRelease) {
        handBrake = brakeTorque;
    } else {
        level.gearBrake = false;
        handBrake = 0.0f;
    }
}

void WheelDrive::TouchInput(const GameManagement* level, float dt) {
    if (isPressedGas) {
        torque = extraTorque * maxTorque * static_cast<float>(gasinput);
        const bool neutralOrPark = level && (level->isGearN() || level->isGearP());
        if (speed < kLaunchSpeed && !neutralOrPark)
            torque = (level && level->isGearR()) ? -kLaunchTorque : kLaunchTorque;
    }
    if (isMenu) {
        angle = kShowroomSteer;
        handBrake = kShowroomBrake;
    } else {
        angle += (angleinput - angle) * std::min(1.0f, kSteerRate * dt);
    }
}

void WheelDrive::KeyboardInput() {
    if (isMenu) {
        angle = kShowroomSteer;
        handBrake = kShowroomBrake;
        return;
    }
    if (isFinishedGame) return;
    angle = maxAngle * engine::Input::GetAxis("Horizontal");
    torque = maxTorque * engine::Input::GetAxis("Vertical") * extraTorque;
    handBrake = engine::Input::GetKey(engine::KeyCode::Space) ? brakeTorque : 0.0f;
}

void WheelDrive::ShowLights() {
    SetActive(stopLight, handBrake > 0.0f);
    SetActive(backLight, vites == -1);
}

void WheelDrive::DriveWheels() {
    // Front or rear by the wheel's place along the car's own forward axis.
    const engine::Transform& car = transform();
    const glm::vec3 carPosition = car.position();
    const glm::quat toCar = glm::inverse(car.rotation());
    for (const auto& ref : m_Wheels) {
        engine::WheelCollider* wheel = ref.get();
        if (!wheel) continue;
        const float z = (toCar * (wheel->transform().position() - carPosition)).z;
        if (z > 0.0f) wheel->steerAngle = angle;
        if (z < 0.0f) {
            wheel->brakeTorque = handBrake;
            if (driveType != DriveType::FrontWheelDrive) wheel->motorTorque = torque;
        } else if (driveType != DriveType::RearWheelDrive) {
            wheel->motorTorque = torque;
        }
        PoseWheelParts(*wheel);
    }
}

void WheelDrive::PoseWheelParts(engine::WheelCollider& wheel) const {
    engine::Transform& w = wheel.transform();
    if (w.childCount() <= kRimSetChild) return;
    glm::vec3 position;
    glm::quat rotation;
    wheel.GetWorldPose(position, rotation);
    // Rims and calipers hang straight under the wheel: the world pose is turned into their local
    // values with the wheel's placement worked out once, not once per part and per setter.
    const glm::mat4 toWheel = w.worldToLocalMatrix();
    const glm::quat wheelRotation = w.rotation();
    const glm::quat toWheelRotation = glm::inverse(wheelRotation);
    const glm::vec3 local = glm::vec3(toWheel * glm::vec4(position, 1.0f));
    engine::Transform* rims = w.GetChild(kRimSetChild);
    rims->SetLocalPosition(local);
    rims->SetLocalRotation(toWheelRotation * glm::normalize(rotation));
    if (w.childCount() <= kCaliperSetChild) return;
    // The caliper steers with the wheel but does not spin: the rim's heading, its own tilt.
    engine::Transform* calipers = w.GetChild(kCaliperSetChild);
    const glm::vec3 own =
        engine::Quaternion::ToEuler(glm::normalize(wheelRotation * calipers->localRotation()));
    calipers->SetLocalPosition(local);
    calipers->SetLocalRotation(toWheelRotation *
                               glm::normalize(engine::Quaternion::Euler(own.x, HeadingOf(rotation), own.z)));
}

void WheelDrive::SetWheelFriction(GameManagement& level) {
    float stiffness = 1.0f;
    if (level.isGearP())
        handBrake = brakeTorque;  // the rear wheels hold from the next frame on
    else if (handBrake != 0.0f)
        stiffness = kBrakingStiffness;
    for (const auto& ref : m_Wheels) {
        engine::WheelCollider* wheel = ref.get();
        if (!wheel) continue;
        sidewaysFriction = wheel->sidewaysFriction;
        sidewaysFriction.stiffness = stiffness;
        wheel->sidewaysFriction = sidewaysFriction;
        wheel->forwardFriction = sidewaysFriction;
    }
}

void WheelDrive::OnTriggerEnter(engine::Collider& other) {
    // The first step inside a volume counts as a step inside it.
    OnTriggerStay(other);
}

void WheelDrive::OnTriggerStay(engine::Collider& other) {
    if (!other.CompareTag(kRampTag)) return;
    isCollideWithRamp = true;
    const float pitch = transform().localEulerAngles().x;
    const GameManagement* level = gameManagement.get();
    const bool reverse = level && level->isGearR();
    if (pitch > 300.0f && pitch < 355.0f)  // nose up 5 to 60 degrees: climbing forwards
        extraTorque = reverse ? 1.0f : kRampTorqueFactor;
    else if (pitch > 0.0f && pitch < 50.0f)  // nose down: climbing backwards
        extraTorque = reverse ? kRampTorqueFactor : 1.0f;
}

void WheelDrive::OnTriggerExit(engine::Collider& other) {
    if (!other.CompareTag(kRampTag)) return;
    isCollideWithRamp = false;
    extraTorque = 1.0f;
}

void WheelDrive::OnCollisionEnter(engine::Collision& collision) {
    if (!collision.gameObject) return;
    engine::GameObject& other = *collision.gameObject;
    if (other.layer == engine::LayerMask::NameToLayer(kPlayerLayer)) return;
    if (other.CompareTag("CrashObject") && other.name == "Duba" && !other.GetComponent<engine::Rigidbody>()) {
        auto* cone = other.AddComponent<engine::Rigidbody>();
        cone->mass = kConeMass;
    }
    Crash();
}

void WheelDrive::CollisionFromTrailer() {
    Crash();
}

void WheelDrive::Crash() {
    GameManagement* level = gameManagement.get();
    if (!level || level->isFinished || isFinishedGame) return;
    isCollided = true;
    level->OpenRetryPanel();
}

void WheelDrive::OnGameFinished() {
    if (engine::Rigidbody* body = myBody.get()) {
        body->SetVelocity(glm::vec3(0.0f));
        body->SetAngularVelocity(glm::vec3(0.0f));
        body->SetKinematic(true);
    }
    gasinput = 0;
    isFinishedGame = true;
    if (GameManagement* level = gameManagement.get()) SetActive(level->carArrowObject, false);
    // A release asked for just before must not switch the frozen car back on.
    CancelInvoke("Open");
    Invoke([this] { Close(); }, 1.0f, "Close");
}

void WheelDrive::OnGameRetry() {
    if (engine::Rigidbody* body = myBody.get()) body->SetKinematic(false);
    isFinishedGame = false;
    if (GameManagement* level = gameManagement.get()) SetActive(level->carArrowObject, false);
    // The freeze's pending Close would switch the released car off again.
    CancelInvoke("Close");
    Invoke([this] { Open(); }, 1.0f, "Open");
}

void WheelDrive::GetCarTechnicValues(std::string_view CarName) {
    selectedCarIndex = Prefs::Get(Keys::SelectedCar);
    brakeTorque = Prefs::Get(Keys::BrakeTorque(CarName));
    torque = Prefs::Get(Keys::EngineTorque(CarName));
    angle = Prefs::Get(Keys::SteerAngle(CarName));
}

void WheelDrive::OpenRim(int index) {
    for (auto* list : {&frontLeft, &frontRight, &rearLeft, &rearRight}) ShowOnly(*list, index);
}

void WheelDrive::OpenCaliper(int index) {
    for (auto* list : {&frontLeftCaliper, &frontRightCaliper, &rearLeftCaliper, &rearRightCaliper})
        ShowOnly(*list, index);
}

void WheelDrive::reset() {
    engine::SceneManager::LoadScene("sahne1");
}

void WheelDrive::menu() {
    engine::SceneManager::LoadScene("Menu");
}

void WheelDrive::SpawnAllRims() {
    SpawnSets(rimParent, kRimSetName, kRimSetChild);
    DetermineRimSet();
}

void WheelDrive::SpawnAllCalipers() {
    SpawnSets(caliperParent, kCaliperSetName, kCaliperSetChild);
    DetermineCaliperSet();
}

void WheelDrive::DetermineRimSet() {
    std::vector<engine::Ref<engine::GameObject>>* lists[4] = {&frontLeft, &frontRight, &rearLeft, &rearRight};
    DetermineSets(kRimSetChild, lists);
}

void WheelDrive::DetermineCaliperSet() {
    std::vector<engine::Ref<engine::GameObject>>* lists[4] = {&frontLeftCaliper, &frontRightCaliper,
                                                              &rearLeftCaliper, &rearRightCaliper};
    DetermineSets(kCaliperSetChild, lists);
}

void WheelDrive::SpawnSets(const std::string& templatePath, const char* setName, std::size_t childIndex) {
    if (!engine::Resources::HasTemplate(templatePath)) {
        engine::Log::Error("WheelDrive on '" + gameObject().name + "': no " + setName + " template '" +
                           templatePath + "'");
        return;
    }
    for (engine::WheelCollider* wheel : GetComponentsInChildren<engine::WheelCollider>(true)) {
        engine::Transform& w = wheel->transform();
        // An old set leaves the hierarchy at once: destruction waits for the end of the frame and
        // the set must not stay counted among the wheel's children until then.
        for (std::size_t i = w.childCount(); i-- > 0;) {
            engine::Transform* child = w.GetChild(i);
            if (child->gameObject().name != setName) continue;
            child->SetParent(nullptr, false);
            engine::Object::Destroy(child->gameObject());
        }
        engine::GameObject* set = engine::Resources::Instantiate(templatePath, w);
        if (!set) continue;
        set->name = setName;
        engine::Transform& t = set->transform();
        t.SetLocalPosition(glm::vec3(0.0f));
        t.SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        // Right-hand wheels show the mirror image, so the spokes face outwards on both sides.
        t.SetLocalScale(wheel->CompareTag("RightWheel") ? glm::vec3(-1.0f, 1.0f, 1.0f) : glm::vec3(1.0f));
        // Rims are child 0, calipers child 1, whatever was built first.
        t.SetSiblingIndex(static_cast<int>(std::min(childIndex, w.childCount() - 1)));
    }
}

void WheelDrive::DetermineSets(std::size_t childIndex,
                               std::vector<engine::Ref<engine::GameObject>>* lists[4]) {
    static constexpr const char* kWheelNames[4] = {"FrontLeft", "FrontRight", "RearLeft", "RearRight"};
    for (int i = 0; i < 4; ++i) lists[i]->clear();
    for (engine::WheelCollider* wheel : GetComponentsInChildren<engine::WheelCollider>(true)) {
        const engine::Transform& w = wheel->transform();
        for (int i = 0; i < 4; ++i) {
            if (wheel->gameObject().name != kWheelNames[i] || w.childCount() <= childIndex) continue;
            const engine::Transform* set = w.GetChild(childIndex);
            for (std::size_t c = 0; c < set->childCount(); ++c)
                lists[i]->emplace_back(&set->GetChild(c)->gameObject());
        }
    }
}
