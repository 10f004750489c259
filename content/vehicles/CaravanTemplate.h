#pragma once

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

// The caravan of trailer levels, "SceneElements/Caravan": a 5 m single-axle caravan whose origin is
// its hitch coupling, so placing it at a car's "CaravanJoint" puts it on the ball.
//
// Root "Caravan" (layer "Player", so it never touches the car that tows it): Rigidbody, body
// collider, CaravanDetector and the hitch joint (its connected body is left for the level start
// to set to the car's "CaravanJoint"); children "WheelLeft", "WheelRight" with WheelCollider and
// caravanWheel, and the look parts. Built inactive: the level start activates it once it is on the
// hitch, so CaravanDetector records the hitched pose as its start.
class CaravanTemplate {
public:
    static constexpr const char* kPath = "SceneElements/Caravan";

    static constexpr float kMass = 800.0f;        ///< kg
    static constexpr float kBodyLength = 4.2f;    ///< m, without the drawbar
    static constexpr float kDrawbar = 0.9f;       ///< m from the coupling to the body
    static constexpr float kWidth = 2.2f;         ///< m
    static constexpr float kHeight = 2.3f;        ///< m of the body box
    static constexpr float kClearance = 0.3f;     ///< m
    static constexpr float kWheelRadius = 0.33f;  ///< m

    static engine::GameObject* Build(engine::Scene& scene);
};
