#include "game/cameras/RigTouchRotator.h"

#include "engine/input/Input.h"
#include "engine/rig/FreeLook.h"

void RigTouchRotator::Update() {
    if (!freeLook) return;
    // No finger: the inputs rest (reading touch 0 then would be an out-of-range read).
    const glm::vec2 d = engine::Input::touchCount() > 0 ? engine::Input::GetTouch(0).deltaPosition : glm::vec2(0.0f);
    freeLook->m_YAxis.inputAxisValue = d.x;
    freeLook->m_XAxis.inputAxisValue = d.y;
}
