/*
 * Writes the vehicle's state to a CSV file, one row per physics step. Open starts the file with
 * kHeader, PhysicsStep adds rows while a file is open, and the destructor closes it. The full
 * row's values follow kHeader's column order, so the two must change together.
 */
#include "app/TraceRecorder.h"

#include <cerrno>
#include <cstring>

#include "game/level/GameManagement.h"
#include "game/vehicle/WheelDrive.h"

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"

bool TraceRecorder::Open(const std::string& path, std::string& error) {
    // The old file is closed before the new one is tried: after a failed Open nothing is recorded
    // until one succeeds.
    if (file_) std::fclose(file_);
    file_ = std::fopen(path.c_str(), "w");
    if (!file_) {
        error = "cannot write the trace " + path + ": " + std::strerror(errno);
        return false;
    }
    std::fprintf(file_, "%s\n", kHeader);
    return true;
}

TraceRecorder::~TraceRecorder() {
    if (file_) std::fclose(file_);
}

void TraceRecorder::PhysicsStep(float) {
    if (!file_) return;
    if (!vehicle_) vehicle_ = engine::Ref<WheelDrive>(engine::Object::FindObjectOfType<WheelDrive>());
    // The scene the player is in: the first loaded one (a level's surroundings come after it).
    const std::string scene =
        engine::SceneManager::sceneCount() > 0 ? engine::SceneManager::GetSceneAt(0)->name() : std::string();
    if (!vehicle_) {
        std::fprintf(file_, "%.4f,,,,,,,,,,,,,,,%s\n", static_cast<double>(engine::Time::fixedTime), scene.c_str());
        return;
    }
    WheelDrive& car = *vehicle_;
    const glm::vec3 p = car.transform().position();
    const glm::vec3 e = car.transform().eulerAngles();
    // The length of the velocity has no sign, so with a body reversing shows as a positive speed.
    const float speed = car.myBody ? glm::length(car.myBody->velocity()) : car.speed;
    // Kept as strings because an empty one leaves its column blank, which a number format could
    // not.
    std::string lever, timer;
    if (GameManagement::instance) {
        lever = std::to_string(GameManagement::instance->gearValue);
        char clock[32];
        std::snprintf(clock, sizeof clock, "%.3f", static_cast<double>(GameManagement::instance->levelTimer));
        timer = clock;
    }
    std::fprintf(file_, "%.4f,%.4f,%.4f,%.4f,%.3f,%.3f,%.3f,%.4f,%d,%d,%.2f,%.2f,%.3f,%s,%s,%s\n",
                 static_cast<double>(engine::Time::fixedTime), p.x, p.y, p.z, e.y, e.x, e.z,
                 static_cast<double>(speed), car.vites, car.gasinput, car.torque, car.handBrake, car.angle,
                 lever.c_str(), timer.c_str(), scene.c_str());
}
