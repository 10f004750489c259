#pragma once

#include "engine/core/Behaviour.h"

#include <memory>

namespace engine {
class Material;
}

// On the body object of a car: the holder of the body's paintable material. Paint and level start
// write its "_Color" and "_EmissionColor"; it has no behaviour of its own. Empty until the body is
// dressed with a renderer (see VehicleLook), so writers test it first.
class bodyMaterial : public engine::Behaviour {
public:
    std::shared_ptr<engine::Material> body_Material;
};
