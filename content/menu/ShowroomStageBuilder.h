#pragma once

#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class Scene;
}
class ShowroomTurntable;

// The 3D half of the menu: a dark hall floor, a lit turntable disc with the showroom's spawn
// point on its top, the sun and the camera that circles the car. The menu's canvas draws over it.
class ShowroomStageBuilder {
public:
    struct Built {
        engine::Ref<engine::GameObject> spawnPoint;
        engine::Ref<ShowroomTurntable> turntable;
    };

    static Built Build(engine::Scene& scene);

    static constexpr float kDiscRadius = 3.6f;     ///< m, the turntable
    static constexpr float kDiscHeight = 0.12f;    ///< m, top of the disc above the floor
};
