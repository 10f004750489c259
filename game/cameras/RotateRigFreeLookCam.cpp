/*
 * Turns pointer drags on an interface area into axis input for camera rigs. The drag handlers
 * store scaled deltas, and Update clamps them and hands them on through Pass on each frame while
 * isDragging is set. The garage preview uses the same flag and deltas, so ending a drag stops the
 * preview as well.
 */
#include "game/cameras/RotateRigFreeLookCam.h"

#include "engine/core/GameObject.h"
#include "engine/rig/FreeLook.h"
#include "engine/rig/OrbitalFollow.h"
#include "engine/rig/VirtualCamera.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace {

constexpr float kPreviewOrbit = 0.1f;  // axis input of the garage's slow automatic orbit

}  // namespace

void RotateRigFreeLookCam::OnEnable() { ResetInputs(); }

void RotateRigFreeLookCam::OnBeginDrag(engine::PointerEventData& eventData) {
    m_DraggingPlane = engine::Ref<engine::RectTransform>(GetComponent<engine::RectTransform>());
    SetDraggedPosition(eventData);
    isDragging = true;
}

void RotateRigFreeLookCam::OnDrag(engine::PointerEventData& eventData) { SetDraggedPosition(eventData); }

void RotateRigFreeLookCam::OnEndDrag(engine::PointerEventData&) { ResetInputs(); }

void RotateRigFreeLookCam::SetDraggedPosition(const engine::PointerEventData& eventData) {
    // A drag that moved onto another interface rectangle maps through that one.
    if (eventData.pointerEnter)
        if (auto* over = eventData.pointerEnter->GetComponent<engine::RectTransform>())
            m_DraggingPlane = engine::Ref<engine::RectTransform>(over);
    if (!m_DraggingPlane) return;
    globalMousePos = eventData.position;
    // With the default multipliers, x reaches the limit of 1 that Update applies at 10 pixels per
    // event and y at 20. A drag of 30 pixels on both axes gives 3 and -1.5, passed on as 1 and -1.
    xDelta = eventData.delta.x * xDelta_Multiplier;
    yDelta = -(eventData.delta.y * yDelta_Multiplier);
}

void RotateRigFreeLookCam::Update() {
    if (!isDragging || !activeFreeLookCam) return;
    xDelta = std::clamp(xDelta, -1.0f, 1.0f);
    yDelta = std::clamp(yDelta, -1.0f, 1.0f);
    Pass();
}

void RotateRigFreeLookCam::Pass() {
    if (engine::FreeLook* free = activeFreeLookCam.get()) {
        free->m_XAxis.inputAxisValue = xDelta;
        free->m_YAxis.inputAxisValue = yDelta;
    }
    // These rigs receive the heading only; empty entries and rigs without an OrbitalFollow are
    // skipped.
    for (const auto& rig : allVirtualCams)
        if (rig)
            if (auto* body = rig->GetComponent<engine::OrbitalFollow>()) body->xAxis.inputAxisValue = xDelta;
}

void RotateRigFreeLookCam::ResetInputs() {
    // The zeros are passed on here because Update stops calling Pass once isDragging is false, and
    // the rigs would otherwise be left with the last input.
    xDelta = yDelta = 0.0f;
    Pass();
    isDragging = false;
}

void RotateRigFreeLookCam::RotateCamForModificationPreview(bool isRotate) {
    if (!isRotate) {
        ResetInputs();
        return;
    }
    isDragging = true;
    xDelta = kPreviewOrbit;
}
