#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

#include <glm/glm.hpp>

#include <vector>

class CaravanDetector;
class GameManagement;
class WheelDrive;

// The respawn trail of the player's vehicle: while it moves, a pose every half second (and the
// trailer's with it), so a continue can put the vehicle back a little way behind the crash rather
// than at the start. The level start adds it to the vehicle and gives it the spawn point.
class WaypointCreator : public engine::Behaviour {
public:
    float waitTime = 0.5f;  ///< s between recorded points
    engine::Ref<WheelDrive> wheelDrive;
    engine::Ref<GameManagement> gameManagement;
    engine::Ref<CaravanDetector> caravanDetector;  ///< trailer levels only
    engine::Ref<engine::GameObject> spawnPointTransform;
    std::vector<glm::vec3> positions;  ///< world positions, oldest first
    std::vector<glm::vec3> eulers;     ///< degrees, with positions
    std::vector<glm::vec3> caravanPosition;
    std::vector<glm::vec3> caravanEuler;

    static constexpr float kRecordSpeed = 0.3f;  ///< m/s; slower than this is standing still
    /// Fewer points than this put the vehicle back at the spawn point.
    static constexpr std::size_t kMinTrail = 4;
    /// Records kept room for at the start: five minutes of driving at one record each 0.5 s, so the
    /// trail does not reallocate while a level is played.
    static constexpr std::size_t kReservedRecords = 600;
    /// Points back from the newest: the newest lie at the crash itself.
    static constexpr std::size_t kStepsBack = 3;

    void Start() override;
    /// The vehicle (and trailer) back on the trail, at rest. The trail is kept as it is.
    void Respawn();

private:
    engine::Routine Trail();
    void Record();
};
