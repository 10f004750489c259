#pragma once

#include <cstdio>
#include <string>

#include "engine/core/Ref.h"
#include "engine/core/RuntimeSystem.h"

class WheelDrive;

// The `trace FILE` command: one CSV row of the player vehicle's telemetry per physics step,
// written after the step. Lever and level clock stay empty while no level controller is live.
class TraceRecorder : public engine::RuntimeSystem {
public:
    static constexpr const char* kHeader =
        "t,x,y,z,yaw,pitch,roll,speed,vites,gasinput,torque,handBrake,angle,lever,timer,scene";

    /// Starts a trace file; false (with `error`) when it cannot be written.
    bool Open(const std::string& path, std::string& error);
    ~TraceRecorder() override;

    void PhysicsStep(float dt) override;

private:
    std::FILE* file_ = nullptr;
    engine::Ref<WheelDrive> vehicle_;
};
