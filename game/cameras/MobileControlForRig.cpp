#include "game/cameras/MobileControlForRig.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/rig/AxisInput.h"
#include "engine/rig/FreeLook.h"

#include <string>

namespace {

// The component whose source is installed: a later one takes over, and an older one going away
// must not take the newer one's source out with it.
const MobileControlForRig* installedBy = nullptr;

}  // namespace

void MobileControlForRig::Start() {
    engine::AxisInput::SetSource([this](std::string_view name) { return GetAxisCustom(name); });
    installedBy = this;
}

void MobileControlForRig::OnDestroy() {
    // The source points at this component; the rigs must not call into it once it is gone.
    if (installedBy != this) return;
    engine::AxisInput::ResetSource();
    installedBy = nullptr;
}

float MobileControlForRig::GetAxisCustom(std::string_view axisName) const {
    const bool x = axisName == "Mouse X";
    if (!x && axisName != "Mouse Y") {
        engine::Log::Error("Input <" + std::string(axisName) + "> not recognyzed.");
        return 0.0f;
    }
    if (engine::Input::touchCount() == 0) return engine::AxisInput::Platform(axisName);
    const glm::vec2 d = engine::Input::GetTouch(0).deltaPosition;
    return x ? d.x / TouchSensitivity_x * DragAreaContactValue : d.y / TouchSensitivity_y * DragAreaContactValue;
}

void MobileControlForRig::SetHeadingRecentring(bool on) {
    if (Cfl) Cfl->m_RecenterToTargetHeading.enabled = on;
}

void MobileControlForRig::Update() {
    if (engine::Input::touchCount() > 0) {
        SetHeadingRecentring(false);
        Timer = 0.0f;
        return;
    }
    Timer += engine::Time::deltaTime;
    if (Timer >= kRecentreAfter) SetHeadingRecentring(true);
}

void MobileControlForRig::OnDisable() { SetHeadingRecentring(true); }
