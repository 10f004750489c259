#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

// The test lot's camera: sits behind and above the car and looks at it, every frame after the car
// has moved. It follows the car's heading but not its pitch or roll, so a slope or a bump does
// not swing the view. Nothing to follow: it stays where it is.
class LotFollowCamera : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> target;
    float distance = 7.0f;  ///< m behind the car
    float height = 3.0f;    ///< m above the car's origin (which is on the ground)
    float aimHeight = 1.0f; ///< m above the car's origin where the camera looks

    void LateUpdate() override;
};
