#include "game/services/CanvasHelper.h"

#include "engine/ui/RectTransform.h"
#include "engine/ui/UiScreen.h"

namespace {

void ShiftLeftEdge(const engine::Ref<engine::RectTransform>& panel, float by) {
    if (!panel) return;
    panel->SetOffsetMin(panel->offsetMin() + glm::vec2(by, 0.0f));
}

}  // namespace

void CanvasHelper::Start() {
    // Only the width is compared: a cut-out at the top or bottom leaves these panels alone, and a
    // rotation later is not looked at again.
    if (engine::UiScreen::size.x - engine::UiScreen::SafeArea().width <= 0.0f) return;
    ShiftLeftEdge(GarageCarPropertiesPanel, kGaragePanelShift);
    ShiftLeftEdge(DriverLicensePanel, kPanelShift);
    ShiftLeftEdge(TutorialPanel, kPanelShift);
}
