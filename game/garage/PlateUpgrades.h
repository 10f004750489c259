#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <string>

namespace engine {
class Button;
class GameObject;
class InputField;
}

// The garage's plate controls: one plate text for every car ("PlayerPlate") and one switch
// ("PlayerPlateStatus", 1 shown, 0 hidden). Plates are free. The text can be changed only while
// plates are on; the car on show gets both settings on every change of car.
class PlateUpgrades : public engine::Behaviour {
public:
    engine::Ref<engine::InputField> plateUi;  ///< the plate text; its placeholder shows the stored one
    engine::Ref<engine::Button> changeButton;  ///< confirms a new text
    engine::Ref<engine::Button> OnBttn, OffBttn;  ///< only the one that applies is visible
    engine::Ref<engine::GameObject> frontPlate, backPlate;  ///< of the car on show

    /// Wires the change button and the field's end of editing to `plateSaved`.
    void Start() override;

    void GetPlatesFromCurrentCar(const engine::Ref<engine::GameObject>& FrontPlate,
                                 const engine::Ref<engine::GameObject>& BackPlate);
    void checkPlate();
    void GeneralCheck();
    /// Stores the switch; 1 switches plates on, 0 off, other values are only stored.
    void plateStatus(int status);
    void OnPlate();
    void OffPlate();
    void plateSaved(const std::string& plateText);
    void SetPlateTextToObject(const std::string& plate);
    void SetPlateStatus(bool Status);
    void OpenPlateFromTutorial();
    void SavePlateFromTutorial(const engine::InputField& TextField);

private:
    void Usable(bool usable);
};
