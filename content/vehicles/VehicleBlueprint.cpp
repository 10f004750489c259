#include "content/vehicles/VehicleBlueprint.h"

#include "engine/render/Color.h"

#include <algorithm>

#include <array>
#include <cstdint>
#include <string_view>

namespace {

// Body colours of the showroom; a car keeps the same one on every run (picked from its name).
// No near-black: on the lot's asphalt a black car loses its outline.
constexpr std::array<glm::vec4, 8> kPaints{
    engine::Color::Rgb(0xC8102E), engine::Color::Rgb(0x1F4E9C), engine::Color::Rgb(0xF2F2F2),
    engine::Color::Rgb(0x1B998B), engine::Color::Rgb(0xE8A317), engine::Color::Rgb(0x2E8B57),
    engine::Color::Rgb(0x8A8D91), engine::Color::Rgb(0x6A1B9A),
};

uint32_t Fnv1a(std::string_view text) {
    uint32_t h = 2166136261u;
    for (unsigned char c : text) {
        h ^= c;
        h *= 16777619u;
    }
    return h;
}

float Lerp(float a, float b, float t) {
    return a + (b - a) * t;
}

VehicleBlueprint Bus() {
    VehicleBlueprint b;
    b.mass = 9000.0f;
    b.bodySize = {2.55f, 2.9f, 12.0f};
    b.groundClearance = 0.35f;
    b.centerOfMassHeight = 1.15f;
    b.wheelRadius = 0.5f;
    b.wheelWidth = 0.3f;
    b.wheelMass = 80.0f;
    // Short front overhang over the door, long rear overhang over the engine.
    b.wheelbase = 6.0f;
    b.axleShift = 0.3f;
    b.track = 2.1f;
    b.suspensionDistance = 0.25f;
    b.suspensionFrequency = 1.3f;
    b.towHitch = false;
    b.cabinShare = 0.96f;
    b.paint = engine::Color::Rgb(0xF2B705);
    // A diesel revs lower: wider bands keep its pitch down.
    b.engineClip = "EngineBus";
    b.engineBands = {0.0f, 4.0f, 9.0f, 17.0f, 25.0f};
    return b;
}

VehicleBlueprint Truck() {
    VehicleBlueprint b;
    b.mass = 7500.0f;
    b.bodySize = {2.45f, 3.0f, 8.4f};
    b.groundClearance = 0.4f;
    b.centerOfMassHeight = 1.1f;
    b.wheelRadius = 0.52f;
    b.wheelWidth = 0.32f;
    b.wheelMass = 90.0f;
    b.wheelbase = 4.6f;
    b.axleShift = 0.4f;
    b.track = 2.0f;
    b.suspensionDistance = 0.25f;
    b.suspensionFrequency = 1.3f;
    b.towHitch = false;
    b.cabinShare = 0.25f;  // the cab; the rest is the cargo box
    b.paint = engine::Color::Rgb(0x1F4E9C);
    b.engineClip = "EngineTruck";
    b.engineBands = {0.0f, 4.0f, 9.0f, 17.0f, 25.0f};
    return b;
}

// Showroom cars: `size` grows with the tank (a bigger car carries more fuel), `sport` with the
// class (E → A). A class-E car is a 3.7 m hatchback, a class-A car a 4.7 m low sports car.
VehicleBlueprint ShowroomCar(const Car& car) {
    const float size = std::clamp((car.currentGasolineTankSize - 35.0f) / 30.0f, 0.0f, 1.0f);
    const float sport = std::clamp((4.0f - static_cast<float>(car.carClass)) / 4.0f, 0.0f, 1.0f);
    VehicleBlueprint b;
    const float length = Lerp(3.7f, 4.7f, size);
    b.bodySize = {Lerp(1.66f, 1.95f, size), Lerp(1.25f, 1.0f, sport), length};
    b.mass = Lerp(950.0f, 1450.0f, size) + 80.0f * sport;
    b.groundClearance = Lerp(0.27f, 0.24f, sport);
    b.centerOfMassHeight = b.groundClearance + b.bodySize.y * 0.3f;
    b.wheelRadius = Lerp(0.29f, 0.34f, size);
    b.wheelWidth = Lerp(0.19f, 0.27f, sport);
    b.wheelMass = Lerp(16.0f, 24.0f, size);
    b.wheelbase = length * Lerp(0.62f, 0.6f, sport);
    b.track = b.bodySize.x - Lerp(0.18f, 0.14f, sport);
    b.suspensionFrequency = Lerp(1.5f, 2.0f, sport);
    b.grip = Lerp(1.0f, 1.15f, sport);
    b.cabinShare = Lerp(0.6f, 0.42f, sport);
    // Small cars pull with the front wheels, the middle classes push with the rear, the top class
    // drives all four.
    if (car.carClass == CarClass::A)
        b.driveType = DriveType::AllWheelDrive;
    else if (car.carClass == CarClass::B || car.carClass == CarClass::C)
        b.driveType = DriveType::RearWheelDrive;
    else
        b.driveType = DriveType::FrontWheelDrive;
    b.paint = kPaints[Fnv1a(car.carName) % kPaints.size()];
    // The top two classes sound like sports cars and rev more freely (narrower first bands).
    if (car.carClass == CarClass::A || car.carClass == CarClass::B) {
        b.engineClip = "EngineSportsCar";
        b.engineBands = {0.0f, 2.5f, 6.0f, 12.0f, 18.0f};
    }
    return b;
}

}  // namespace

VehicleBlueprint VehicleBlueprint::ForCar(const Car& car) {
    VehicleBlueprint b;
    switch (car.carType) {
        case CarType::Bus:
            b = Bus();
            break;
        case CarType::Truck:
            b = Truck();
            break;
        case CarType::Normal:
        case CarType::Trailer:
        default:
            b = ShowroomCar(car);
            break;
    }
    b.name = car.carName;
    b.carType = car.carType;
    return b;
}
