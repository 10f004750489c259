#pragma once

#include "engine/core/Component.h"
#include "engine/core/InstanceList.h"
#include "engine/render/SceneLighting.h"

namespace engine {

/// The sky, ambient light and fog of a scene. Put one on an object of the scene; the settings of
/// the active scene apply (an environment scene makes itself active to bring its own), and a
/// scene without one gets the SceneLighting defaults. Being a component, the settings go with
/// their scene when it unloads.
class RenderSettings : public Component, public SceneLighting {
public:
    /// The values that apply now: those of the first RenderSettings on a live object of the
    /// active scene, else the defaults.
    static const SceneLighting& Active();

private:
    InstanceList<RenderSettings>::Entry listed_{this};
};

}  // namespace engine
