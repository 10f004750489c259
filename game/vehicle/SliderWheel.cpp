/*
 * Copies a visible slider's value into the steering target of the WheelDrive on the same object,
 * once per frame.
 */
#include "game/vehicle/SliderWheel.h"

#include "game/vehicle/WheelDrive.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Slider.h"

void SliderWheel::Update() {
    engine::Slider* slider = sliderUi.get();
    if (!slider || !slider->gameObject().activeInHierarchy()) return;
    if (!drive_) drive_ = engine::Ref<WheelDrive>(GetComponent<WheelDrive>());
    WheelDrive* drive = drive_.get();
    if (!drive) return;
    if (basildi) {
        // The limits are set before the value is read, so a changed maxAngle counts in the same
        // frame.
        slider->SetMinValue(-drive->maxAngle);
        slider->SetMaxValue(drive->maxAngle);
        drive->angleinput = slider->value();
    } else {
        drive->angleinput = 0.0f;
        slider->SetValue(0.0f);
    }
}
