#pragma once

#include "game/data/Car.h"
#include "game/data/CarType.h"
#include "game/vehicle/DriveType.h"

#include <glm/glm.hpp>

#include <array>
#include <string>

// The measurements a vehicle template is built from. Every vehicle's numbers come from its
// catalogue entry (kind, class, tank size, steering), so no two templates are copies: the small
// class-E hatchbacks are short, tall and light, the class-A cars long, low and heavy, and the bus
// and the truck have their own proportions.
//
// Frame of a template: the root sits on the ground between the axles' mid-point and the body
// centre, +Z forward, +X right; all heights are above the ground with the car at rest.
struct VehicleBlueprint {
    /// m above the ground of every car's hitch ball, and so of the caravan's drawbar.
    static constexpr float kHitchHeight = 0.45f;

    std::string name;
    CarType carType = CarType::Normal;
    DriveType driveType = DriveType::RearWheelDrive;
    float mass = 1200.0f;                     ///< kg
    glm::vec3 bodySize{1.8f, 1.4f, 4.2f};     ///< m, width × height × length of the body box
    float groundClearance = 0.26f;            ///< m, underside of the body box
    float centerOfMassHeight = 0.5f;          ///< m
    float wheelRadius = 0.32f;                ///< m
    float wheelWidth = 0.22f;                 ///< m, for the look only
    float wheelMass = 20.0f;                  ///< kg
    float wheelbase = 2.6f;                   ///< m between the axles
    float axleShift = 0.0f;                   ///< m the axles' mid-point lies ahead of the body centre
    float track = 1.55f;                      ///< m between left and right wheel centres
    float suspensionDistance = 0.2f;          ///< m of travel
    float suspensionFrequency = 1.6f;         ///< Hz of the sprung mass bouncing on its springs
    float dampingRatio = 0.55f;               ///< 1 = critical
    float grip = 1.0f;                        ///< tyre friction coefficient at the curves' peak
    bool towHitch = true;                     ///< carries "CaravanJoint" for trailer levels
    float cabinShare = 0.55f;                 ///< look only: cabin length over body length
    glm::vec4 paint{0.8f, 0.1f, 0.1f, 1.0f};  ///< template body colour (r, g, b, a)
    std::string engineClip = "EngineSmallCar";  ///< the engine loop's clip name
    /// m/s, the engine pitch bands' breakpoints (entries 0 … 3 rising strictly): the width of a
    /// band sets how fast the pitch climbs in it.
    std::array<float, 5> engineBands{0.0f, 3.0f, 7.0f, 14.0f, 20.0f};

    /// The blueprint of a catalogue car: the bus and the truck by kind, the showroom cars by
    /// class and size.
    static VehicleBlueprint ForCar(const Car& car);

    float frontAxleZ() const { return axleShift + wheelbase * 0.5f; }
    float rearAxleZ() const { return axleShift - wheelbase * 0.5f; }
    /// m above the ground of the body box's centre.
    float bodyCenterHeight() const { return groundClearance + bodySize.y * 0.5f; }
};
