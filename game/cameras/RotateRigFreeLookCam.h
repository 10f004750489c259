#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/IBeginDragHandler.h"
#include "engine/ui/IDragHandler.h"
#include "engine/ui/IEndDragHandler.h"

#include <glm/glm.hpp>

#include <vector>

namespace engine {
class FreeLook;
class RectTransform;
class VirtualCamera;
}  // namespace engine

// An interface area whose drags orbit the free-look rig (and the heading of every orbital rig in
// `allVirtualCams`): the drag's movement, scaled, is the rigs' axis input while the drag lasts.
class RotateRigFreeLookCam : public engine::Behaviour,
                             public engine::IBeginDragHandler,
                             public engine::IDragHandler,
                             public engine::IEndDragHandler {
public:
    engine::Ref<engine::FreeLook> activeFreeLookCam;
    std::vector<engine::Ref<engine::VirtualCamera>> allVirtualCams;
    engine::Ref<engine::RectTransform> m_DraggingPlane;
    float xDelta = 0.0f;
    float yDelta = 0.0f;
    float xDelta_Multiplier = 0.1f;   ///< axis units per pixel
    float yDelta_Multiplier = 0.05f;  ///< axis units per pixel
    bool isDragging = false;
    glm::vec2 globalMousePos{0.0f};

    void OnEnable() override;
    void Update() override;
    void OnBeginDrag(engine::PointerEventData& eventData) override;
    void OnDrag(engine::PointerEventData& eventData) override;
    void OnEndDrag(engine::PointerEventData& eventData) override;

    /// The garage panels' slow automatic orbit on (`isRotate`) or off.
    void RotateCamForModificationPreview(bool isRotate);

private:
    void SetDraggedPosition(const engine::PointerEventData& eventData);
    void Pass();
    void ResetInputs();
};
