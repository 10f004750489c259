#pragma once

#include "engine/core/Behaviour.h"

// The level's chase camera. Views 0..3 ("TopDown", "FreeLook", "LongLook", "CloserLook").
// Interface agreed with the level controller; the behaviour is being written.
class DriftCamera : public engine::Behaviour {
public:
    int cameraIndex = 0;  ///< current view 0..3

    /// The camera button: 0 → 1 → 2 → 0, stored in "CameraIndex".
    void ChangeCam();
    /// The finish / fail view (2, "LongLook").
    void ChangeCameraForFinish();
};
