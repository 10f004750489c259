/*
 * Keeps buttons, mirror cameras and pictures in step for each side. Camera events arrive through
 * the two DriftCamera handlers, button clicks through SetLeft and SetRight; WireButtons has to run
 * before clicks have an effect.
 */
#include "game/vehicle/SideMirrors.h"

#include "game/cameras/DriftCamera.h"
#include "game/vehicle/WheelDrive.h"

#include "engine/ui/Button.h"

namespace {

// Skips unset objects and those already in the wanted state, so repeated events cause no redundant
// SetActive calls.
void Show(const engine::Ref<engine::GameObject>& object, bool visible) {
    if (object && object->activeSelf() != visible) object->SetActive(visible);
}

}  // namespace

void SideMirrors::Awake() {
    DriftCamera::InteriorCam.Subscribe(this, [this](DriftCamera& sender) { DriftCamera_InteriorCam(sender); });
    DriftCamera::NotInteriorCam.Subscribe(this, [this](DriftCamera& sender) { DriftCamera_NotInteriorCam(sender); });
}

void SideMirrors::Start() { WireButtons(); }

void SideMirrors::WireButtons() {
    Wire(onLeftSideMirrorButton, &SideMirrors::OnLeftSideMirrorOpened);
    Wire(offLeftSideMirrorButton, &SideMirrors::OnLeftSideMirrorClosed);
    Wire(onRightSideMirrorButton, &SideMirrors::OnRightSideMirrorOpened);
    Wire(offRightSideMirrorButton, &SideMirrors::OnRightSideMirrorClosed);
}

// A button is remembered before its Button component is looked up, so an object without one is not
// tried again on a later call.
void SideMirrors::Wire(const engine::Ref<engine::GameObject>& button, void (SideMirrors::*action)()) {
    if (!button) return;
    for (const auto& done : wired_)
        if (done.get() == button.get()) return;
    wired_.push_back(button);
    if (auto* b = button->GetComponent<engine::Button>()) b->onClick.AddListener([this, action] { (this->*action)(); });
}

// Runs from OnDestroy and again from the destructor, so it has to tolerate being repeated.
void SideMirrors::RemoveActions() {
    DriftCamera::InteriorCam.Unsubscribe(this);
    DriftCamera::NotInteriorCam.Unsubscribe(this);
}

WheelDrive* SideMirrors::Drive() const { return carObject ? carObject->GetComponent<WheelDrive>() : nullptr; }

void SideMirrors::DriftCamera_InteriorCam(DriftCamera&) {
    Show(onLeftSideMirrorButton, true);
    Show(onRightSideMirrorButton, true);
}

// Open mirrors are not remembered: on return to the interior view both sides offer only their open
// button.
void SideMirrors::DriftCamera_NotInteriorCam(DriftCamera&) {
    for (const auto* button : {&onLeftSideMirrorButton, &onRightSideMirrorButton, &offLeftSideMirrorButton,
                               &offRightSideMirrorButton})
        Show(*button, false);
    if (WheelDrive* drive = Drive()) {
        Show(drive->leftSideMirror, false);
        Show(drive->rightSideMirror, false);
    }
    for (const auto* frame : {&leftMirror, &leftBack, &rightMirror, &rightBack}) Show(*frame, false);
}

// The two buttons are always set to opposite states, so one click leads to the other. Without a
// vehicle only the interface parts change.
void SideMirrors::SetLeft(bool open) {
    Show(offLeftSideMirrorButton, open);
    Show(onLeftSideMirrorButton, !open);
    if (WheelDrive* drive = Drive()) Show(drive->leftSideMirror, open);
    Show(leftMirror, open);
    Show(leftBack, open);
}

void SideMirrors::SetRight(bool open) {
    Show(offRightSideMirrorButton, open);
    Show(onRightSideMirrorButton, !open);
    if (WheelDrive* drive = Drive()) Show(drive->rightSideMirror, open);
    Show(rightMirror, open);
    Show(rightBack, open);
}
