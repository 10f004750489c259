/*
 * Passes layer-name lookups to the project-wide settings; naming a layer also updates the running
 * physics world.
 */
#include "engine/physics/LayerMask.h"

#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/PhysicsSystem.h"

#include "engine/core/Log.h"

namespace engine {

int LayerMask::NameToLayer(std::string_view name) { return PhysicsSettings::layers().layerOf(name); }

std::string LayerMask::LayerToName(int layer) { return PhysicsSettings::layers().name(layer); }

std::uint32_t LayerMask::GetMask(std::initializer_list<std::string_view> names)
{
    return PhysicsSettings::layers().maskOf(names);
}

bool LayerMask::SetLayerName(int layer, std::string_view name)
{
    // The settings decide first: a refused name returns before the world is touched, so the two
    // tables agree.
    if (!PhysicsSettings::layers().setName(layer, name)) {
        Log::Error("LayerMask: cannot name layer " + std::to_string(layer) + " '" + std::string(name) +
                   "' (out of range, or the name is taken)");
        return false;
    }
    // With no system the settings alone keep the name, and the next PhysicsSystem copies it.
    if (PhysicsSystem* system = PhysicsSystem::Current())
        system->world().setLayerName(layer, name);
    return true;
}

} // namespace engine
