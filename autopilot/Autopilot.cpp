#include "autopilot/Autopilot.h"

#include "autopilot/ObstacleMap.h"
#include "autopilot/ParkingGoal.h"
#include "game/level/GameManagement.h"
#include "game/level/InGameTutorial.h"
#include "game/level/ParkOnay.h"
#include "game/vehicle/CaravanDetector.h"
#include "game/vehicle/WheelDrive.h"

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Slider.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>

const char* Autopilot::Name(State state) {
    switch (state) {
        case State::Waiting: return "waiting";
        case State::Driving: return "driving";
        case State::Stopping: return "stopping";
        case State::Parking: return "parking";
        case State::Done: return "done";
        case State::Crashed: return "crashed";
        case State::Failed: return "failed";
    }
    return "?";
}

Pose2D Autopilot::PoseOf(const WheelDrive& drive) {
    const engine::Transform& t = drive.transform();
    const glm::vec3 p = t.position();
    const glm::vec3 f = t.forward();
    return {p.x, p.z, std::atan2(f.x, f.z) / autopilot_detail::kDegToRad};
}

void Autopilot::OnDisable() {
    if (GameManagement* level = GameManagement::instance.get()) {
        Pedals(*level, false, false);
        if (steerButton_ != 0) level->duz();
    }
    steerButton_ = 0;
    if (state_ == State::Driving || state_ == State::Stopping || state_ == State::Parking) state_ = State::Waiting;
}

void Autopilot::Pedals(GameManagement& level, bool gas, bool brake) {
    // Pressed and let go like a foot would: only on a change, so the pedals' own effects (the
    // gas-release hold, the brake clip) happen as they do for a player.
    if (gasDown_ && !gas) level.gasKes();
    if (brakeDown_ && !brake) level.frenKes();
    if (!brakeDown_ && brake) level.fren();
    if (!gasDown_ && gas) level.gas();
    gasDown_ = gas;
    brakeDown_ = brake;
}

void Autopilot::Steer(GameManagement& level, const WheelDrive& drive, float wanted, float dt) {
    // The buttons set the wheels' target to full left, straight or full right and the drive model
    // eases toward it; pressing the one that lands closest each frame holds any angle between.
    const float follow = std::min(1.0f, WheelDrive::kSteerRate * dt);
    int best = 0;
    float bestMiss = 1e9f;
    for (int button = -1; button <= 1; ++button) {
        const float next = drive.angle + (button * drive.maxAngle - drive.angle) * follow;
        const float miss = std::fabs(next - wanted);
        if (miss < bestMiss - 1e-4f) {
            bestMiss = miss;
            best = button;
        }
    }
    if (best == steerButton_) return;
    steerButton_ = best;
    if (best < 0)
        level.sol();
    else if (best > 0)
        level.sag();
    else
        level.duz();
}

void Autopilot::Fail(GameManagement& level, const std::string& message) {
    error_ = message;
    state_ = State::Failed;
    Pedals(level, false, true);
    std::printf("autopilot: %s\n", message.c_str());
}

namespace {

// m of room around the hull at each pose of a path: how far it can grow before it touches, in
// steps of 0.1 m up to 0.6 m (beyond that the room makes no difference to the driving).
std::vector<float> RoomAlong(const std::vector<PathPoint>& path, const VehicleShape& shape, const ObstacleMap& map) {
    std::vector<float> room;
    room.reserve(path.size());
    for (const PathPoint& p : path) {
        const OrientedBox2D hull = shape.Footprint(p.pose);
        float free = 0.0f;
        while (free < 0.6f && !map.Blocked(hull.Grown(free + 0.1f))) free += 0.1f;
        room.push_back(free);
    }
    return room;
}

}  // namespace

bool Autopilot::Plan(GameManagement& level, WheelDrive& drive, ParkOnay& spot) {
    if (!shape_) {
        std::string problem;
        shape_ = VehicleShape::FromVehicle(drive, problem);
        if (!shape_) {
            Fail(level, problem);
            return false;
        }
    }
    // Towing: a trailer cannot be pushed, so only forward moves.
    shape_->forwardOnly = false;
    for (const CaravanDetector* caravan : engine::Object::FindObjectsOfType<CaravanDetector>())
        if (caravan->wheelDrive.get() == &drive) shape_->forwardOnly = true;
    const auto goal = ParkingGoal::FromSpot(spot);
    if (!goal) {
        Fail(level, spot.gameObject().name + " has no trigger volume to park in");
        return false;
    }
    if (spot_ != &spot) plansForSpot_ = 0;
    spot_ = &spot;
    if (++plansForSpot_ > kMaxPlansPerSpot) {
        Fail(level, "gave up on " + spot.gameObject().name + " after " + std::to_string(kMaxPlansPerSpot) + " plans");
        return false;
    }
    if (plansForSpot_ > 1) ++replans;
    const ObstacleMap map = ObstacleMap::FromScene(&drive.gameObject());
    const auto began = std::chrono::steady_clock::now();
    PlanResult plan = PathPlanner::Plan(PoseOf(drive), *goal, *shape_, map);
    if (!plan.found) {
        // A slot with no room for the ends' swing: the way that only just fits, driven with care.
        PlannerOptions tight;
        tight.headingSlack = 0.0f;
        plan = PathPlanner::Plan(PoseOf(drive), *goal, *shape_, map, tight);
    }
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - began).count();
    planMilliseconds.push_back(ms);
    if (!plan.found) {
        char took[32];
        std::snprintf(took, sizeof took, "%.1f ms", ms);
        Fail(level, "no way into " + spot.gameObject().name + ": " + plan.message + " (" + took + ")");
        return false;
    }
    tracker_ = PathTracker(std::move(plan.path), *shape_);
    tracker_.steerFollow = WheelDrive::kSteerRate;
    tracker_.SetRoom(RoomAlong(tracker_.path(), *shape_, map));
    std::printf("autopilot: %s planned in %.1f ms (%d search steps, %.1f m, %d piece%s)\n",
                spot.gameObject().name.c_str(), ms, plan.expansions, tracker_.Length(), tracker_.pieceCount(),
                tracker_.pieceCount() == 1 ? "" : "s");
    std::fflush(stdout);
    state_ = State::Driving;
    stuckFor_ = 0.0f;
    heldFor_ = 0.0f;
    // Already standing where the spot wants the car (the first level's lesson holds a car still
    // once it is inside): nothing to drive, only to park.
    if (tracker_.empty()) Park(level);
    return true;
}

void Autopilot::Park(GameManagement& level) {
    level.SetGearP();  // lets go of the brake pedal itself; the lever holds the car
    // The first level's lesson ends on its own lever's P, as a new player ends it.
    if (InGameTutorial::isInGameTutorial && level.tutorialGear) level.tutorialGear->SetValue(3.0f);
    gasDown_ = brakeDown_ = false;
    state_ = State::Parking;
    heldFor_ = 0.0f;
}

void Autopilot::Update() {
    GameManagement* level = GameManagement::instance.get();
    if (!level || state_ == State::Done || state_ == State::Failed || state_ == State::Crashed) return;
    WheelDrive* drive = level->wheelDrive.get();
    if (!drive || !level->isGameStart || level->isPaused) return;
    if (drive->isCollided) {
        state_ = State::Crashed;
        Pedals(*level, false, false);
        return;
    }
    if (level->isFinished) {
        Pedals(*level, false, false);
        state_ = State::Done;
        return;
    }
    // The open spot: the campaign opens them in order, a rush run one drawn at a time.
    ParkOnay* spot = nullptr;
    for (const auto& candidate : level->parkSpots)
        if (candidate && candidate->gameObject().activeInHierarchy()) {
            spot = candidate.get();
            break;
        }
    if (!spot) return;
    const float dt = engine::Time::deltaTime;

    if (state_ == State::Waiting || spot != spot_) {
        // A new spot (or the first): stand still in a driving gear before looking for the way.
        if (drive->speed > kStopped) {
            Pedals(*level, false, true);
            return;
        }
        if (level->isGearP()) level->SetGearD();
        Plan(*level, *drive, *spot);
        return;
    }
    if (state_ == State::Parking) {
        Pedals(*level, false, false);
        heldFor_ += dt;
        if (heldFor_ > kHoldPatience) {
            // The spot did not take the car: some sensor is out. Find a better stop.
            level->SetGearD();
            Plan(*level, *drive, *spot);
        }
        return;
    }
    Drive(*level, *drive, dt);
}

void Autopilot::Drive(GameManagement& level, WheelDrive& drive, float dt) {
    const PathTracker::Command c = tracker_.Update(PoseOf(drive), drive.speed);
    const bool standing = drive.speed < kStopped;
    if (state_ == State::Driving && (std::fabs(c.crossTrack) > kReplanDistance || std::fabs(c.headingError) > kReplanHeading)) {
        state_ = State::Stopping;  // brake first, then plan from where the car stands
        tracker_ = PathTracker();
    }
    if (state_ == State::Stopping || tracker_.empty()) {
        Pedals(level, false, true);
        if (standing) Plan(level, drive, *const_cast<ParkOnay*>(spot_));
        return;
    }

    Steer(level, drive, c.steer, dt);
    const bool inGear = c.reverse ? level.isGearR() : level.isGearD();
    // Stopping distance on the brake pedal (it locks the rear wheels) plus a little reaction.
    const float brakeDistance = drive.speed * drive.speed / 8.0f + drive.speed * 0.05f + 0.05f;
    if (c.remaining <= brakeDistance) {
        Pedals(level, false, true);
        if (!standing) return;
        if (c.lastPiece) {
            Park(level);
            return;
        }
        tracker_.NextPiece();
        return;
    }
    if (!inGear) {
        Pedals(level, false, true);
        if (standing) c.reverse ? level.SetGearR() : level.SetGearD();
        return;
    }
    // Pull away only once the wheels point about where the path goes.
    if (standing && std::fabs(drive.angle - c.steer) > 6.0f) {
        Pedals(level, false, true);
        return;
    }
    if (drive.speed > c.targetSpeed + 0.5f)
        Pedals(level, false, true);
    else if (drive.speed < c.targetSpeed - 0.15f)
        Pedals(level, true, false);
    else
        Pedals(level, false, false);
    stuckFor_ = gasDown_ && standing ? stuckFor_ + dt : 0.0f;
    if (stuckFor_ > kStuckSeconds) {
        state_ = State::Stopping;
        tracker_ = PathTracker();
    }
}
