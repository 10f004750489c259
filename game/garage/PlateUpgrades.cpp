/*
 * Keeps the stored plate text and the stored on/off switch in step with the garage controls and
 * the plates of the car on show. Edits go through plateSaved, which stores the text and then lets
 * checkPlate read it back and letter the plates. GeneralCheck applies both settings to whatever
 * plate refs are held, so after a change of car GetPlatesFromCurrentCar has to come first.
 */
#include "game/garage/PlateUpgrades.h"

#include "game/data/Keys.h"
#include "game/data/Prefs.h"
#include "game/garage/CarLooks.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"

void PlateUpgrades::Start() {
    if (changeButton)
        changeButton->onClick.AddListener([this] {
            if (plateUi) plateSaved(plateUi->text());
        });
    if (plateUi) plateUi->onEndEdit.AddListener([this](const std::string& text) { plateSaved(text); });
}

void PlateUpgrades::GetPlatesFromCurrentCar(const engine::Ref<engine::GameObject>& FrontPlate,
                                            const engine::Ref<engine::GameObject>& BackPlate) {
    frontPlate = FrontPlate;
    backPlate = BackPlate;
}

void PlateUpgrades::checkPlate() {
    const std::string plate = Prefs::Get(Keys::PlayerPlate);
    if (plateUi) {
        // Without notifying: writing the stored text back must not count as the player saving it.
        plateUi->SetTextWithoutNotify(plate);
        // A placeholder that is not a Text makes the cast null and is left as it is.
        if (auto* placeholder = dynamic_cast<engine::Text*>(plateUi->placeholder.get())) placeholder->text = plate;
    }
    SetPlateTextToObject(plate);
}

void PlateUpgrades::GeneralCheck() {
    plateStatus(Prefs::Get(Keys::PlayerPlateStatus));
    checkPlate();
}

// GeneralCheck passes in the value it has just read, so the same number is written back. OnPlate
// and OffPlate alone do not store the switch.
void PlateUpgrades::plateStatus(int status) {
    Prefs::Set(Keys::PlayerPlateStatus, status);
    if (status == 1) OnPlate();
    else if (status == 0) OffPlate();
}

void PlateUpgrades::Usable(bool usable) {
    if (plateUi) plateUi->interactable = usable;
    if (changeButton) changeButton->interactable = usable;
    if (OnBttn) OnBttn->gameObject().SetActive(!usable);
    if (OffBttn) OffBttn->gameObject().SetActive(usable);
}

void PlateUpgrades::OnPlate() {
    Usable(true);
    SetPlateStatus(true);
}

void PlateUpgrades::OffPlate() {
    Usable(false);
    SetPlateStatus(false);
}

void PlateUpgrades::plateSaved(const std::string& plateText) {
    Prefs::Set(Keys::PlayerPlate, plateText);
    checkPlate();
}

void PlateUpgrades::SetPlateTextToObject(const std::string& plate) {
    CarLooks::LetterPlates(frontPlate, backPlate, plate);
}

void PlateUpgrades::SetPlateStatus(bool Status) {
    CarLooks::ShowPlates(frontPlate, backPlate, Status);
}

// Shows the plates without storing the switch or unlocking the text field, so the next
// GeneralCheck goes back to the stored state.
void PlateUpgrades::OpenPlateFromTutorial() {
    SetPlateStatus(true);
}

void PlateUpgrades::SavePlateFromTutorial(const engine::InputField& TextField) {
    plateSaved(TextField.text());
}
