#include "game/cameras/DriftCamera.h"

void DriftCamera::ChangeCam() { cameraIndex = cameraIndex < 2 ? cameraIndex + 1 : 0; }

void DriftCamera::ChangeCameraForFinish() { cameraIndex = 2; }
