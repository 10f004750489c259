#include "content/vehicles/VehicleTemplate.h"

#include "content/vehicles/VehicleLook.h"
#include "content/vehicles/WheelPartSets.h"
#include "game/garage/PlateText.h"
#include "game/vehicle/CarSoundManager.h"
#include "game/vehicle/ParkSensor.h"
#include "game/vehicle/ParkSensorManager.h"
#include "game/vehicle/TruckBusSuspensionSound.h"
#include "game/vehicle/WheelDrive.h"
#include "game/vehicle/bodyMaterial.h"

#include "engine/audio/AudioClips.h"
#include "engine/audio/AudioSource.h"

#include "engine/core/GameObject.h"
#include "engine/core/Quaternion.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/render/Color.h"

#include <algorithm>
#include <array>
#include <string>

namespace {

constexpr glm::vec4 kGlass = engine::Color::Rgb(0x22303C);
constexpr float kGlassGloss = 0.95f;  // glass shows the sun as a tight bright spot, which reads as reflection
constexpr glm::vec4 kTrim = engine::Color::Rgb(0x1E1E1E);
constexpr glm::vec4 kPlate = engine::Color::Rgb(0xF5F5F0);
constexpr glm::vec4 kStopRed = engine::Color::Rgb(0xFF1A1A);
constexpr glm::vec4 kReverseWhite = engine::Color::Rgb(0xF4F4F4);
constexpr glm::vec4 kHeadlight = engine::Color::Rgb(0xFFF4D6);
constexpr float kHitchMass = 20.0f;  // kg, the tow bar
constexpr float kSideViewOffset = 3.4f;      // m from the flank to the side camera
constexpr float kSideViewPerLength = 0.45f;  // m farther off per m of body length
constexpr float kSideViewRise = 1.3f;        // m above the roof
constexpr float kUnlitLens = 0.45f;  // brightness of a lamp's lens while it is off, share of lit
// A bus creaks at full volume from this lean, in degrees; a truck's stiffer leaf springs need the
// lean measure (sine of half the angle) above kTruckCreakFrom to creak at all.
constexpr float kBusCreakFullLean = 4.0f;
constexpr float kTruckCreakFrom = 0.003f;
constexpr float kTruckCreakGain = 120.0f;  // volume per unit of the truck's lean measure

// Everything a template makes is on the player's layer: the car never collides with itself or its
// caravan, and crash handling ignores its own parts.
engine::GameObject* Child(engine::GameObject& parent, std::string name, const glm::vec3& position,
                          const glm::vec3& euler = glm::vec3(0.0f)) {
    engine::GameObject* child = parent.AddChild(std::move(name));
    child->layer = parent.layer;
    child->transform().SetLocalPosition(position);
    child->transform().SetLocalRotation(engine::Quaternion::Euler(euler));
    return child;
}

engine::GameObject* Look(engine::GameObject& parent, std::string name, const glm::vec3& position,
                         const glm::vec3& scale, const PartLook& look) {
    engine::GameObject* part = Child(parent, std::move(name), position);
    part->transform().SetLocalScale(scale);
    VehicleLook::Dress(*part, look);
    return part;
}

// The rim sets are built on the player's layer; a parked car's belong to the level.
void SetLayer(engine::GameObject& object, int layer) {
    object.layer = layer;
    engine::Transform& t = object.transform();
    for (std::size_t i = 0; i < t.childCount(); ++i) SetLayer(t.GetChild(i)->gameObject(), layer);
}

engine::BoxCollider* Trigger(engine::GameObject& object, const glm::vec3& size) {
    auto* box = object.AddComponent<engine::BoxCollider>();
    box->size = size;
    box->isTrigger = true;
    return box;
}

engine::GameObject* BuildBody(engine::GameObject& root, const VehicleBlueprint& b) {
    engine::GameObject* body = Child(root, "Body", glm::vec3(0.0f));
    body->AddComponent<bodyMaterial>();

    const glm::vec3 size = b.bodySize;
    const bool car = b.carType == CarType::Normal;
    // A car's tyres stand out of its flanks, as under wheel arches, so the wheels read from behind
    // and from the side; the hull collider keeps the full width, flush with the tyres' outer faces.
    // A bus or truck hides its wheels under a full-width body, as a real one does.
    const float width = car ? std::min(size.x, b.track + b.wheelWidth * 0.2f) : size.x;
    const float lowerHeight = size.y * (car ? 0.5f : 0.35f);
    const float cabinLength = size.z * b.cabinShare;
    const PartLook paint{engine::PrimitiveType::Cube, b.paint, {0, 0, 0, 1}, true};
    const PartLook glass{engine::PrimitiveType::Cube, kGlass, {0, 0, 0, 1}, false, kGlassGloss};
    Look(*body, "Shell", glm::vec3(0.0f, b.groundClearance + lowerHeight * 0.5f, 0.0f),
         glm::vec3(width, lowerHeight, size.z), paint);
    const float upperHeight = size.y - lowerHeight;
    const float upperY = b.groundClearance + lowerHeight + upperHeight * 0.5f;
    const float roofHeight = std::min(0.12f, upperHeight * 0.2f);
    switch (b.carType) {
        case CarType::Truck: {
            // Cab at the front, cargo box behind it.
            const float cabZ = size.z * 0.5f - cabinLength * 0.5f;
            Look(*body, "Cabin", glm::vec3(0.0f, upperY, cabZ), glm::vec3(width, upperHeight, cabinLength), paint);
            Look(*body, "Windscreen", glm::vec3(0.0f, upperY + upperHeight * 0.1f, size.z * 0.5f + 0.01f),
                 glm::vec3(width * 0.86f, upperHeight * 0.5f, 0.04f), glass);
            for (float side : {-1.0f, 1.0f})
                Look(*body, side < 0.0f ? "CabWindowLeft" : "CabWindowRight",
                     glm::vec3(side * (width * 0.5f + 0.005f), upperY + upperHeight * 0.1f, cabZ + cabinLength * 0.1f),
                     glm::vec3(0.02f, upperHeight * 0.45f, cabinLength * 0.55f), glass);
            Look(*body, "Cargo",
                 glm::vec3(0.0f, upperY, cabZ - cabinLength * 0.5f - (size.z - cabinLength) * 0.5f),
                 glm::vec3(width, upperHeight, size.z - cabinLength - 0.1f),
                 {engine::PrimitiveType::Cube, engine::Color::Rgb(0xE6E6E6)});
            break;
        }
        default: {
            // A glasshouse over the middle of the body, a little narrower than it, under a roof
            // in the body colour.
            const float cabinZ = car ? -size.z * 0.04f : 0.0f;
            const float cabinWidth = width * (car ? 0.9f : 1.0f) - 0.02f;
            Look(*body, "Cabin", glm::vec3(0.0f, upperY - roofHeight * 0.5f, cabinZ),
                 glm::vec3(cabinWidth, upperHeight - roofHeight, cabinLength), glass);
            Look(*body, "Roof", glm::vec3(0.0f, b.groundClearance + size.y - roofHeight * 0.5f, cabinZ),
                 glm::vec3(cabinWidth + 0.02f, roofHeight, cabinLength + 0.02f), paint);
            break;
        }
    }
    Look(*body, "Bumpers", glm::vec3(0.0f, b.groundClearance + 0.08f, 0.0f),
         glm::vec3(width + 0.02f, 0.16f, size.z + 0.04f), {engine::PrimitiveType::Cube, kTrim});
    if (car) {
        // A dark grille between the headlamps and a trim line under the glass, so the nose and
        // the flanks read at a glance which way the car faces.
        Look(*body, "Grille", glm::vec3(0.0f, b.groundClearance + lowerHeight * 0.45f, size.z * 0.5f + 0.005f),
             glm::vec3(width * 0.42f, lowerHeight * 0.3f, 0.02f), {engine::PrimitiveType::Cube, kTrim});
        Look(*body, "BeltLine", glm::vec3(0.0f, b.groundClearance + lowerHeight - 0.03f, 0.0f),
             glm::vec3(width + 0.01f, 0.04f, size.z * 0.8f), {engine::PrimitiveType::Cube, kTrim});
    }
    return body;
}

void BuildWheels(engine::GameObject& root, WheelDrive& drive, const VehicleBlueprint& b) {
    struct WheelPlace {
        const char* name;
        float side;  // -1 left, +1 right
        bool front;
    };
    constexpr std::array<WheelPlace, 4> kPlaces{{{"FrontLeft", -1.0f, true},
                                                 {"FrontRight", 1.0f, true},
                                                 {"RearLeft", -1.0f, false},
                                                 {"RearRight", 1.0f, false}}};

    const engine::JointSpring spring =
        engine::JointSpring::forSprungMass(b.mass * 0.25f, b.suspensionFrequency, b.dampingRatio, 0.5f);
    // The drive model writes the sideways curve over the forward one in a level; authoring both
    // alike keeps the car the same in the showroom, a test lot and a level.
    engine::WheelFrictionCurve curve = engine::WheelFrictionCurve::sidewaysDefault();
    curve.extremumValue *= b.grip;
    curve.asymptoteValue *= b.grip;
    // At rest the hub sits at the spring's target point, one radius above the ground.
    const float hardpointY = b.wheelRadius + (1.0f - spring.targetPosition) * b.suspensionDistance;
    for (const WheelPlace& place : kPlaces) {
        const float z = place.front ? b.frontAxleZ() : b.rearAxleZ();
        engine::GameObject* w =
            Child(root, place.name, glm::vec3(place.side * b.track * 0.5f, hardpointY, z));
        w->tag = place.side < 0.0f ? "LeftWheel" : "RightWheel";
        auto* wheel = w->AddComponent<engine::WheelCollider>();
        wheel->radius = b.wheelRadius;
        wheel->mass = b.wheelMass;
        wheel->suspensionDistance = b.suspensionDistance;
        wheel->suspensionSpring = spring;
        wheel->forwardFriction = curve;
        wheel->sidewaysFriction = curve;
    }
    WheelPartSets::Register(b.name, b.wheelRadius, b.wheelWidth);
    drive.rimParent = WheelPartSets::RimsPath(b.name);
    drive.caliperParent = WheelPartSets::CalipersPath(b.name);
    drive.SpawnAllRims();
    drive.SpawnAllCalipers();
}

void BuildCameraAnchors(engine::GameObject& root, const VehicleBlueprint& b) {
    const glm::vec3 s = b.bodySize;
    const float roof = b.groundClearance + s.y;
    const float tail = -s.z * 0.5f;
    engine::GameObject* rig = Child(root, "CamRig", glm::vec3(0.0f));
    Child(*rig, "CamLookAtTarget", glm::vec3(0.0f, roof * 0.75f, s.z * 0.25f));
    Child(*rig, "CamPosition", glm::vec3(0.0f, roof + 1.6f, tail - 4.0f - s.z * 0.2f));
    // The side view: off the driver's flank, a little ahead and above the roof, turned to the
    // middle of the body, so the car fills the frame lengthwise with the ground around its wheels.
    // Farther off for a longer vehicle, so a bus fits too.
    const glm::vec3 side(-(s.x * 0.5f + kSideViewOffset + s.z * kSideViewPerLength), roof + kSideViewRise,
                         s.z * 0.15f);
    const glm::vec3 middle(0.0f, b.bodyCenterHeight(), -s.z * 0.05f);
    Child(*rig, "CamSidePosition", side)
        ->transform()
        .SetLocalRotation(engine::Quaternion::LookRotation(middle - side));
    // Close, but high enough that the bumper clears the pedals at the bottom of the screen.
    Child(*rig, "CamPositionClose", glm::vec3(0.0f, roof + 1.3f, tail - 3.4f));
    Child(*rig, "CamPositionWide", glm::vec3(0.0f, roof + 4.0f, tail - 8.0f - s.z * 0.3f));
    // Where the cameras look while reversing: behind the car.
    Child(*rig, "CamLookTargetRGear", glm::vec3(0.0f, roof * 0.6f, tail - 3.0f));
}

void BuildHitch(engine::GameObject& root, const VehicleBlueprint& b) {
    engine::GameObject* hitch = Child(
        root, "CaravanJoint", glm::vec3(0.0f, VehicleBlueprint::kHitchHeight, -b.bodySize.z * 0.5f - 0.15f));
    // Carried along by the car's body (a kinematic body under another body is swept with it, so
    // the caravan's joint sees the hitch's real speed).
    auto* body = hitch->AddComponent<engine::Rigidbody>();
    body->mass = kHitchMass;
    body->SetKinematic(true);
}

void BuildCornerSensors(engine::GameObject& root, const VehicleBlueprint& b) {
    const float inset = VehicleTemplate::kSensorSize * 0.5f + 0.05f;
    const float x = b.bodySize.x * 0.5f - inset;
    const float z = b.bodySize.z * 0.5f - inset;
    const float y = b.groundClearance + 0.25f;
    const std::array<glm::vec3, 4> corners{glm::vec3(-x, y, z), glm::vec3(x, y, z), glm::vec3(-x, y, -z),
                                           glm::vec3(x, y, -z)};
    for (std::size_t i = 0; i < corners.size(); ++i) {
        engine::GameObject* sensor = Child(root, "sensor" + std::to_string(i + 1), corners[i]);
        Trigger(*sensor, glm::vec3(VehicleTemplate::kSensorSize));
    }
}

void BuildLights(engine::GameObject& root, WheelDrive& drive, const VehicleBlueprint& b) {
    const glm::vec3 s = b.bodySize;
    const float y = b.groundClearance + s.y * (b.carType == CarType::Normal ? 0.38f : 0.2f);
    const float x = s.x * 0.5f - 0.2f;
    const glm::vec3 lamp{0.28f, 0.1f, 0.04f};
    struct Light {
        const char* name;
        float z;
        float y;
        glm::vec4 color;
        engine::Ref<engine::GameObject>* field;
    };
    const std::array<Light, 3> lights{{
        {"StopLight", -s.z * 0.5f - 0.02f, y, kStopRed, &drive.stopLight},
        {"BackLight", -s.z * 0.5f - 0.02f, y - 0.12f, kReverseWhite, &drive.backLight},
        {"FrontLight", s.z * 0.5f + 0.02f, y, kHeadlight, &drive.frontLight},
    }};
    engine::GameObject& body = *drive.bodyObject;
    for (const Light& light : lights) {
        engine::GameObject* group = Child(root, light.name, glm::vec3(0.0f, light.y, light.z));
        for (float side : {-1.0f, 1.0f}) {
            const glm::vec3 at(side * x, 0.0f, 0.0f);
            Look(*group, side < 0.0f ? "Left" : "Right", at, lamp,
                 {engine::PrimitiveType::Cube, light.color, light.color});
            // The unlit lens stays on the body; the lit lamp encloses it, so it never shows through.
            Look(body, std::string(light.name) + (side < 0.0f ? "LensLeft" : "LensRight"),
                 glm::vec3(0.0f, light.y, light.z) + at, lamp * glm::vec3(0.9f, 0.8f, 0.5f),
                 {engine::PrimitiveType::Cube, glm::vec4(glm::vec3(light.color) * kUnlitLens, 1.0f)});
        }
        group->SetActive(false);
        *light.field = engine::Ref<engine::GameObject>(group);
    }
}

// A plate is an unscaled holder (what the plate setting shows and hides) with the board and its
// lettering as children; the back plate is turned round, so its letters face the car behind.
engine::GameObject* Plate(engine::GameObject& root, const char* name, const glm::vec3& at, float yaw) {
    const glm::vec3 board{0.52f, 0.12f, 0.02f};
    engine::GameObject* plate = Child(root, name, at, glm::vec3(0.0f, yaw, 0.0f));
    Look(*plate, "Board", glm::vec3(0.0f), board, {engine::PrimitiveType::Cube, kPlate});
    engine::GameObject* lettering = Child(*plate, "PlateText", glm::vec3(0.0f, 0.0f, board.z * 0.5f + 0.002f));
    lettering->AddComponent<PlateText>();
    plate->SetActive(false);
    return plate;
}

void BuildPlates(engine::GameObject& root, WheelDrive& drive, const VehicleBlueprint& b) {
    const float y = b.groundClearance + 0.28f;
    const float z = b.bodySize.z * 0.5f + 0.03f;
    drive.frontPlate = engine::Ref<engine::GameObject>(Plate(root, "FrontPlate", {0.0f, y, z}, 0.0f));
    drive.backPlate = engine::Ref<engine::GameObject>(Plate(root, "BackPlate", {0.0f, y, -z}, 180.0f));
}

void BuildMirrors(engine::GameObject& root, WheelDrive& drive, const VehicleBlueprint& b) {
    const glm::vec3 s = b.bodySize;
    const float y = b.groundClearance + s.y * 0.62f;
    const float z = s.z * (b.carType == CarType::Normal ? 0.16f : 0.46f);
    // Each mirror looks backwards and a little outwards, as a driver sets it.
    engine::GameObject* left =
        Child(root, "LeftSideMirror", glm::vec3(-s.x * 0.5f - 0.12f, y, z), glm::vec3(0.0f, 195.0f, 0.0f));
    engine::GameObject* right =
        Child(root, "RightSideMirror", glm::vec3(s.x * 0.5f + 0.12f, y, z), glm::vec3(0.0f, 165.0f, 0.0f));
    left->SetActive(false);
    right->SetActive(false);
    drive.leftSideMirror = engine::Ref<engine::GameObject>(left);
    drive.rightSideMirror = engine::Ref<engine::GameObject>(right);
    engine::GameObject* rear =
        Child(root, "RearViewCamera", glm::vec3(0.0f, b.groundClearance + s.y * 0.9f, -s.z * 0.5f),
              glm::vec3(12.0f, 180.0f, 0.0f));
    drive.rearViewCamera = engine::Ref<engine::GameObject>(rear);
}

void BuildParkSensorZones(engine::GameObject& root, ParkSensorManager& manager, const VehicleBlueprint& b) {
    const glm::vec3 s = b.bodySize;
    const float column = s.x * 0.25f;
    // Child order of a side: left outer, left inner, right outer, right inner.
    struct Column {
        const char* front;
        const char* rear;
        float x;
    };
    struct Place {
        ParkSensor::SensorKonum front;
        ParkSensor::SensorKonum rear;
    };
    using K = ParkSensor::SensorKonum;
    const std::array<Place, 4> places{{{K::OnSolDis, K::ArkaSolDis},
                                       {K::OnSolIc, K::ArkaSolIc},
                                       {K::OnSagDis, K::ArkaSagDis},
                                       {K::OnSagIc, K::ArkaSagIc}}};
    const std::array<Column, 4> columns{{
        {"OnSolDis", "ArkaSolDis", -column * 1.5f},
        {"OnSolIc", "ArkaSolIc", -column * 0.5f},
        {"OnSagDis", "ArkaSagDis", column * 1.5f},
        {"OnSagIc", "ArkaSagIc", column * 0.5f},
    }};
    // Zones sense from a hand above the ground to the bumper's top: kerbs and the lot stay out.
    const float bottom = b.groundClearance;
    const float height = std::min(0.9f, s.y * 0.6f);
    engine::GameObject* sensorRoot = Child(root, "ParkSensor", glm::vec3(0.0f));
    manager.ParkSensorObj = engine::Ref<engine::GameObject>(sensorRoot);
    // The looping beep: the manager starts it at the first tone, then opens and closes its volume
    // (and restarts it at each tone, so every beep begins with the clip's attack).
    auto* beep = sensorRoot->AddComponent<engine::AudioSource>();
    beep->clip = engine::AudioClips::Find("SensorBeep");
    beep->loop = true;
    beep->volume = 0.0f;
    manager.audioSource = engine::Ref<engine::AudioSource>(beep);
    for (int side = 0; side < 2; ++side) {
        const float direction = side == 0 ? 1.0f : -1.0f;
        engine::GameObject* group =
            Child(*sensorRoot, side == 0 ? "Front" : "Rear", glm::vec3(0.0f, 0.0f, direction * s.z * 0.5f));
        for (std::size_t p = 0; p < columns.size(); ++p) {
            const Column& c = columns[p];
            engine::GameObject* position =
                Child(*group, side == 0 ? c.front : c.rear, glm::vec3(c.x, 0.0f, 0.0f));
            for (int zone = 0; zone < 4; ++zone) {
                const float reach = VehicleTemplate::kZoneReach[zone];
                engine::GameObject* volume =
                    Child(*position, std::to_string(zone),
                          glm::vec3(0.0f, bottom + height * 0.5f, direction * reach * 0.5f));
                Trigger(*volume, glm::vec3(column, height, reach));
                auto* sensor = volume->AddComponent<ParkSensor>();
                sensor->sensorManager = engine::Ref<ParkSensorManager>(&manager);
                sensor->sensorKonum = side == 0 ? places[p].front : places[p].rear;
            }
        }
    }
}

// The engine loop on the root (the vehicle's own source, which the level mutes on pause and at the
// end), switched on by the level's count-down; a bus's or truck's suspension creak on a child.
void BuildSounds(engine::GameObject& root, const VehicleBlueprint& b) {
    auto* source = root.AddComponent<engine::AudioSource>();
    source->loop = true;
    source->volume = CarSoundManager::kIdleVolume;  // the engine comes in at idle, not at full blast
    auto* engineSound = root.AddComponent<CarSoundManager>();
    engineSound->audioSource = engine::Ref<engine::AudioSource>(source);
    engineSound->currentCarAudio = engine::AudioClips::Find(b.engineClip);
    source->clip = engineSound->currentCarAudio;  // a refill before the count-down's end restarts it too
    engineSound->gearRatio = b.engineBands;
    engineSound->SetEnabled(false);
    if (b.carType != CarType::Bus && b.carType != CarType::Truck) return;
    engine::GameObject* suspension = Child(root, "Suspension", glm::vec3(0.0f, b.groundClearance, 0.0f));
    auto* creak = suspension->AddComponent<engine::AudioSource>();
    creak->clip = engine::AudioClips::Find("SuspensionCreak");
    creak->loop = true;
    creak->volume = 0.0f;
    auto* sound = suspension->AddComponent<TruckBusSuspensionSound>();
    sound->suspensionSource = engine::Ref<engine::AudioSource>(creak);
    if (b.carType == CarType::Bus) {
        sound->carType = TruckBusSuspensionSound::CarType::Bus;
        sound->valueMultiplier = kBusCreakFullLean;
    } else {
        sound->carType = TruckBusSuspensionSound::CarType::Truck;
        sound->rotMultiplier = kTruckCreakFrom;
        sound->valueMultiplier = kTruckCreakGain;
    }
}

}  // namespace

engine::GameObject* VehicleTemplate::Build(engine::Scene& scene, const VehicleBlueprint& b) {
    engine::GameObject* root = engine::GameObject::Create(b.name, &scene);
    root->layer = engine::LayerMask::NameToLayer("Player");
    root->tag = "Player";

    auto* body = root->AddComponent<engine::Rigidbody>();
    body->mass = b.mass;
    body->SetCenterOfMass(glm::vec3(0.0f, b.centerOfMassHeight, b.axleShift));
    body->SetKinematic(true);
    auto* hull = root->AddComponent<engine::BoxCollider>();
    hull->center = glm::vec3(0.0f, b.bodyCenterHeight(), 0.0f);
    hull->size = b.bodySize;

    auto* drive = root->AddComponent<WheelDrive>();
    drive->driveType = b.driveType;
    drive->isMobile = true;
    drive->carType = b.carType;

    drive->bodyObject = engine::Ref<engine::GameObject>(BuildBody(*root, b));
    BuildWheels(*root, *drive, b);
    BuildCameraAnchors(*root, b);
    Child(*root, "CarLookAtObject", glm::vec3(0.0f, b.groundClearance + b.bodySize.y + 0.8f, 0.0f));
    if (b.towHitch) BuildHitch(*root, b);
    BuildCornerSensors(*root, b);
    BuildLights(*root, *drive, b);
    BuildPlates(*root, *drive, b);
    BuildMirrors(*root, *drive, b);
    auto* sensors = root->AddComponent<ParkSensorManager>();
    BuildParkSensorZones(*root, *sensors, b);
    BuildSounds(*root, b);
    return root;
}

engine::GameObject* VehicleTemplate::BuildParked(engine::Scene& scene, const VehicleBlueprint& b) {
    engine::GameObject* root = engine::GameObject::Create(b.name, &scene);
    root->layer = engine::LayerMask::NameToLayer("Level");
    // Static: a parked car is an obstacle like a wall, so the hull alone collides and nothing
    // simulates its wheels.
    auto* hull = root->AddComponent<engine::BoxCollider>();
    hull->center = glm::vec3(0.0f, b.bodyCenterHeight(), 0.0f);
    hull->size = b.bodySize;
    BuildBody(*root, b);
    for (float side : {-1.0f, 1.0f})
        for (float z : {b.frontAxleZ(), b.rearAxleZ()}) {
            engine::GameObject* wheel =
                Child(*root, "Wheel", glm::vec3(side * b.track * 0.5f, b.wheelRadius, z));
            engine::GameObject* rims = WheelPartSets::BuildRims(scene, b.wheelRadius, b.wheelWidth);
            rims->transform().SetParent(&wheel->transform(), false);
            rims->transform().SetLocalScale(glm::vec3(side > 0.0f ? -1.0f : 1.0f, 1.0f, 1.0f));
            SetLayer(*rims, root->layer);
        }
    return root;
}
