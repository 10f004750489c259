/*
 * Keeps the current level's Autopilot in step with the flag, adding it when missing and from then
 * on only enabling or disabling it.
 */
#include "autopilot/AutopilotSwitch.h"

#include "autopilot/Autopilot.h"
#include "game/level/GameManagement.h"

#include "engine/core/GameObject.h"

void AutopilotSwitch::BeginFrame() {
    GameManagement* level = GameManagement::instance.get();
    if (!level) return;
    Autopilot* pilot = level->GetComponent<Autopilot>();
    if (on && !pilot) level->gameObject().AddComponent<Autopilot>();
    if (pilot && pilot->isEnabled() != on) pilot->SetEnabled(on);
}
