/*
 * Assembles a caravan to be towed: one rigid body with a box hull and a ball joint, two sprung
 * wheel children, and separate coloured shapes for what is seen. Every position is measured from
 * the coupling at the root's origin, with the body trailing towards negative z. Layers pass from
 * parent to child during building, so the root's layer is set before its children are added. The
 * finished tree is returned inactive, and the caller has to switch it on.
 */
#include "content/vehicles/CaravanTemplate.h"

#include "content/vehicles/VehicleBlueprint.h"
#include "content/vehicles/VehicleLook.h"
#include "game/vehicle/CaravanDetector.h"
#include "game/vehicle/caravanWheel.h"

#include "engine/core/GameObject.h"
#include "engine/core/Quaternion.h"
#include "engine/physics/BallJoint.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/render/Color.h"

namespace {

constexpr glm::vec4 kShell = engine::Color::Rgb(0xF1EFE8);
constexpr glm::vec4 kStripe = engine::Color::Rgb(0x2F6E8F);
constexpr glm::vec4 kWindow = engine::Color::Rgb(0x22303C);
constexpr glm::vec4 kTyre = engine::Color::Rgb(0x1C1C1E);
constexpr glm::vec4 kSteel = engine::Color::Rgb(0x8A8D91);

// Larger values move the axle back: on a 5 m body, 0.58 puts it 2.9 m behind the front, 0.4 m
// behind the middle.
constexpr float kAxleShare = 0.58f;   // axle behind the body's front, as a share of its length
constexpr float kNoseWeight = 0.24f;  // m the centre of mass lies ahead of the axle: a little nose load
constexpr float kTrack = 1.9f;        // m
constexpr float kTravel = 0.18f;      // m of suspension

// Scale goes on the new child alone, so stretching a shape leaves the parent's colliders and other
// children unscaled.
engine::GameObject* Look(engine::GameObject& parent, std::string name, const glm::vec3& position,
                         const glm::vec3& scale, const PartLook& look,
                         const glm::vec3& euler = glm::vec3(0.0f)) {
    engine::GameObject* part = parent.AddChild(std::move(name));
    part->layer = parent.layer;
    part->transform().SetLocalPosition(position);
    part->transform().SetLocalRotation(engine::Quaternion::Euler(euler));
    part->transform().SetLocalScale(scale);
    VehicleLook::Dress(*part, look);
    return part;
}

}  // namespace

engine::GameObject* CaravanTemplate::Build(engine::Scene& scene) {
    // The origin is the coupling on the hitch ball; the ground is one hitch height below it.
    const float ground = -VehicleBlueprint::kHitchHeight;
    const float bodyFront = -kDrawbar;
    const float bodyZ = bodyFront - kBodyLength * 0.5f;
    const float axleZ = bodyFront - kBodyLength * kAxleShare;

    engine::GameObject* root = engine::GameObject::Create("Caravan", &scene);
    root->layer = engine::LayerMask::NameToLayer("Player");

    auto* body = root->AddComponent<engine::Rigidbody>();
    body->mass = kMass;
    // Mass ahead of the axle presses the coupling down; behind it, the nose would lift.
    body->SetCenterOfMass(glm::vec3(0.0f, ground + 0.85f, axleZ + kNoseWeight));
    auto* hull = root->AddComponent<engine::BoxCollider>();
    // The Shell shape repeats this centre and size, so change both together.
    hull->center = glm::vec3(0.0f, ground + kClearance + kHeight * 0.5f, bodyZ);
    hull->size = glm::vec3(kWidth, kHeight, kBodyLength);
    root->AddComponent<CaravanDetector>();
    // Free to turn every way about the ball, as a real coupling; the car's "CaravanJoint" body is
    // connected by the level start.
    root->AddComponent<engine::BallJoint>();

    // Each spring is sized for half the mass, as two wheels share the axle.
    const engine::JointSpring spring = engine::JointSpring::forSprungMass(kMass * 0.5f, 1.6f, 0.5f, 0.5f);
    engine::WheelFrictionCurve curve = engine::WheelFrictionCurve::sidewaysDefault();
    // The mount sits above the resting wheel centre by the unused part of the travel: a target of
    // 0.5 gives 0.09 m.
    const float hubY = ground + kWheelRadius + (1.0f - spring.targetPosition) * kTravel;
    for (float side : {-1.0f, 1.0f}) {
        engine::GameObject* w = root->AddChild(side < 0.0f ? "WheelLeft" : "WheelRight");
        w->layer = root->layer;
        w->tag = side < 0.0f ? "LeftWheel" : "RightWheel";
        w->transform().SetLocalPosition(glm::vec3(side * kTrack * 0.5f, hubY, axleZ));
        auto* wheel = w->AddComponent<engine::WheelCollider>();
        wheel->radius = kWheelRadius;
        wheel->mass = 15.0f;
        wheel->suspensionDistance = kTravel;
        wheel->suspensionSpring = spring;
        wheel->forwardFriction = curve;
        wheel->sidewaysFriction = curve;
        w->AddComponent<caravanWheel>();
        // The cylinder stands along y, so a quarter turn about z lays it along the axle; the 0.1
        // scale then sets its width.
        Look(*w, "Tyre", glm::vec3(0.0f), glm::vec3(kWheelRadius * 2.0f, 0.1f, kWheelRadius * 2.0f),
             {engine::PrimitiveType::Cylinder, kTyre}, glm::vec3(0.0f, 0.0f, 90.0f));
    }

    const float bottom = ground + kClearance;
    Look(*root, "Shell", glm::vec3(0.0f, bottom + kHeight * 0.5f, bodyZ),
         glm::vec3(kWidth, kHeight, kBodyLength), {engine::PrimitiveType::Cube, kShell});
    // The extra 0.02 m makes the stripe stand 0.01 m proud of each side, so the faces don't
    // flicker together.
    Look(*root, "Stripe", glm::vec3(0.0f, bottom + kHeight * 0.35f, bodyZ),
         glm::vec3(kWidth + 0.02f, 0.18f, kBodyLength + 0.02f), {engine::PrimitiveType::Cube, kStripe});
    Look(*root, "Window", glm::vec3(0.0f, bottom + kHeight * 0.62f, bodyFront + 0.01f),
         glm::vec3(kWidth * 0.6f, 0.6f, 0.02f), {engine::PrimitiveType::Cube, kWindow});
    // Centred halfway to the body, it reaches exactly from the coupling to the front wall.
    Look(*root, "Drawbar", glm::vec3(0.0f, -0.05f, bodyFront * 0.5f), glm::vec3(0.12f, 0.1f, kDrawbar),
         {engine::PrimitiveType::Cube, kSteel});

    root->SetActive(false);
    return root;
}
