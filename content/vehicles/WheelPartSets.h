#pragma once

#include <glm/vec4.hpp>

#include <string>

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

// The rim and caliper sets of the wheels: one object whose children are the variants, in the
// order of the rim and caliper indices the garage sells (WheelDrive::OpenRim / OpenCaliper show
// one of them). Variant 0 is shown, the others are hidden. Built for a wheel on the left of the
// car; right wheels mirror the set. Every part is on the player's layer, like the car.
class WheelPartSets {
public:
    static constexpr int kRimVariants = 6;
    static constexpr int kCaliperVariants = 6;

    /// How the garage pictures variant `index` (clamped into range): a name and the part's colour.
    static const char* RimName(int index);
    static glm::vec4 RimColor(int index);
    static glm::vec4 CaliperColor(int index);

    /// Template paths of a vehicle's sets.
    static std::string RimsPath(const std::string& vehicleName);
    static std::string CalipersPath(const std::string& vehicleName);

    /// Registers both set templates for wheels of `radius` and `width` (m).
    static void Register(const std::string& vehicleName, float radius, float width);

    static engine::GameObject* BuildRims(engine::Scene& scene, float radius, float width);
    static engine::GameObject* BuildCalipers(engine::Scene& scene, float radius, float width);
};
