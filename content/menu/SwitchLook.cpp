/*
 * Compares the two states late each frame and calls SetActive only when they differ.
 */
#include "content/menu/SwitchLook.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Toggle.h"

void SwitchLook::LateUpdate() {
    if (toggle && onLook && onLook->activeSelf() != toggle->isOn()) onLook->SetActive(toggle->isOn());
}
