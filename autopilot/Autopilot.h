#pragma once

#include "autopilot/PathPlanner.h"
#include "autopilot/PathTracker.h"
#include "autopilot/VehicleShape.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <optional>
#include <string>
#include <vector>

class GameManagement;
class ParkOnay;

// Drives the level's vehicle into its spots the way a player would: only through the level
// controller's lever, pedals and steering buttons (SetGearD/R/P, gas/gasKes, fren/frenKes,
// sol/sag/duz). For each active spot it plans a path, follows it piece by piece, stops at every
// change of direction to shift, brakes to a stop in the spot, shifts to P and holds until the spot
// accepts. It plans again when the car has drifted off the path or stood in P without being taken.
// Goes on the level controller's object; one per level.
class Autopilot : public engine::Behaviour {
public:
    enum class State { Waiting, Driving, Stopping, Parking, Done, Crashed, Failed };

    /// Planning time of each plan made, ms of wall time (reported, never used to decide).
    std::vector<double> planMilliseconds;
    int replans = 0;

    static constexpr int kMaxPlansPerSpot = 6;
    static constexpr float kReplanDistance = 0.6f;  ///< m off the path before planning again
    static constexpr float kReplanHeading = 25.0f;  ///< degrees off the path before planning again
    static constexpr float kHoldPatience = 2.5f;    ///< s in P without the spot taking the car
    static constexpr float kStuckSeconds = 4.0f;    ///< s of gas without moving before re-planning
    static constexpr float kStopped = 0.08f;        ///< m/s that counts as standing

    State state() const { return state_; }
    /// Why the autopilot gave up (Failed), empty otherwise.
    const std::string& error() const { return error_; }
    /// "waiting", "driving", … for messages.
    static const char* Name(State state);

    void Update() override;
    /// Lets go of the pedals, so a switched-off autopilot leaves the car to the player.
    void OnDisable() override;

private:
    bool Plan(GameManagement& level, WheelDrive& drive, ParkOnay& spot);
    /// Shifts to P where the car stands and waits for the spot to take it.
    void Park(GameManagement& level);
    void Drive(GameManagement& level, WheelDrive& drive, float dt);
    void Steer(GameManagement& level, const WheelDrive& drive, float wanted, float dt);
    void Pedals(GameManagement& level, bool gas, bool brake);
    void Fail(GameManagement& level, const std::string& message);
    static Pose2D PoseOf(const WheelDrive& drive);

    State state_ = State::Waiting;
    std::string error_;
    std::optional<VehicleShape> shape_;
    PathTracker tracker_;
    const ParkOnay* spot_ = nullptr;  ///< the spot the plan is for; compared, never dereferenced
    int plansForSpot_ = 0;
    float heldFor_ = 0.0f;   ///< s stood in P
    float stuckFor_ = 0.0f;  ///< s with the gas down and the car standing
    bool gasDown_ = false;
    bool brakeDown_ = false;
    int steerButton_ = 0;    ///< -1 sol, 0 duz, 1 sag: the button last pressed
};
