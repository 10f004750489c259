#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

#include <glm/glm.hpp>

#include <array>

class GameManagement;

// One parking spot. The vehicle is parked when its four corner sensors ("sensor1" … "sensor4")
// are inside the spot's trigger volume and the lever stays in P for one second of physics time;
// then the spot hands itself to the level's finish. Only the active spot works: the level
// controller activates one spot at a time.
//
// The marker is the renderer of the spot's first child (its "_Color" turns green while the car
// is inside); the hold display has a radial fill image as child 0 and a text as child 1.
class ParkOnay : public engine::Behaviour {
public:
    std::array<bool, 4> sensorOnay{};  ///< sensor k+1 of the vehicle is inside the spot
    engine::Ref<engine::GameObject> sensorGeriSayim;
    engine::Ref<GameManagement> gameManagement;
    engine::Ref<engine::GameObject> arrow;
    bool isStart = false;  ///< something entered and not all sensors have left since
    float sure = 1.0f;     ///< s of the hold still to go
    glm::vec4 ilkColor{1.0f};
    engine::Ref<engine::GameObject> tutorialParkedPanel;  ///< the in-level lesson's; taken from it at start when empty

    static constexpr float kHoldSeconds = 1.0f;

    void Start() override;
    void FixedUpdate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerStay(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

    bool AllSensorsInside() const;

private:
    void Check(GameManagement& level, float dt);
    void SetMarkerColor(const glm::vec4& color);
    void ShowHold(bool visible);
    /// The end of a hold in a rush run: score it, then close this spot unless it was drawn again.
    void FinishRushPark(GameManagement& level);
    /// During the in-level lesson: the parked panel, and the car held still while it shows.
    void TutorialParked(GameManagement& level, bool inside);
    /// 0 … 3 for "sensor1" … "sensor4", else -1.
    static int SensorIndex(const engine::Collider& other);
};
