/*
 * Turns a vehicle choice on the rush panel into a map launch or a refusal popup. SelectRushModeCar
 * rereads the licences, then either opens the popup or stores the map's scene name and calls the
 * mode switch. CheckIfRushModeOpened uses the same licence test for the buttons and pictures, so
 * the panel's look and the launch follow one rule. The vehicle number indexes the scene names,
 * words, pictures and buttons, which must therefore share one order.
 */
#include "game/menu/RushLauncher.h"

#include "game/data/Keys.h"
#include "game/data/Prefs.h"
#include "game/data/RushScenes.h"
#include "game/menu/MenuManagement.h"
#include "game/services/AsyncLoad.h"
#include "game/services/languageManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace {

// Must stay equal to ModeSelection::Rush, the value on which the switch loads the map.
constexpr int kRushMode = 2;  // CurrentGameMode of a rush run

void Show(const engine::Ref<engine::GameObject>& object, bool visible) {
    if (object) object->SetActive(visible);
}

}  // namespace

void RushLauncher::ReadLicences() {
    busLicense = Prefs::Get(Keys::busLicense);
    truckLicense = Prefs::Get(Keys::truckLicense);
    romorkLicense = Prefs::Get(Keys::romorkLicense);
    carLicense = Prefs::Get(Keys::carLicense);
}

int RushLauncher::Licence(int mode) const {
    switch (mode) {
        case Bus: return busLicense;
        case Truck: return truckLicense;
        case Trailer: return romorkLicense;
        case Car: return carLicense;
        // An unknown vehicle number counts as a licence not held.
        default: return 0;
    }
}

void RushLauncher::SelectRushModeCar(int CarMode) {
    Show(rushModePanel, true);
    // Set before the range and licence checks, so a refused choice changes it too. ModeSelection
    // stores this number as the selected level in rush mode.
    MenuManagement::selectedLevelMode = CarMode;
    // Read afresh, so a licence gained since the panel was opened counts at once.
    ReadLicences();
    if (CarMode < Bus || CarMode > Car) return;
    if (Licence(CarMode) != 1) {
        OpenRushFailPopup(CarMode);
        return;
    }
    // Has to precede the mode switch, whose rush branch requests the loading scene straight away.
    AsyncLoad::levelName = RushScenes::kNames[static_cast<std::size_t>(CarMode)];
    if (changeMode) changeMode(kRushMode);
    else engine::Log::Error("RushLauncher: no mode switch to start " + AsyncLoad::levelName);
}

void RushLauncher::OpenRushFailPopup(int RushLevelMode) {
    // In RushLevelMode order. The entries are translation keys and also the text shown when there
    // is no language manager.
    static constexpr const char* kWords[] = {"BusRush", "TruckRush", "TrailerRush", "CarRush"};
    Show(rushFailPopup, true);
    // The popup is already open at this point; an unknown number just leaves its previous text
    // standing.
    if (RushLevelMode < Bus || RushLevelMode > Car || !rushFailText) return;
    auto words = languageManager::Instance();
    rushFailText->text = words ? words->Translate(kWords[RushLevelMode]) : kWords[RushLevelMode];
}

void RushLauncher::CheckIfRushModeOpened() {
    ReadLicences();
    // Pointers to the members, in enum order, so the vehicle number picks the matching picture and
    // button without copying references.
    const engine::Ref<engine::GameObject>* images[] = {&busModeLockedImage, &truckModeLockedImage,
                                                      &trailerModeLockedImage, &carModeLockedImage};
    const engine::Ref<engine::Button>* buttons[] = {&busModeButton, &truckModeButton, &trailerModeButton, &carModeButton};
    for (int mode = Bus; mode <= Car; ++mode) {
        const bool held = Licence(mode) == 1;
        Show(*images[mode], held);
        // Without the licence the button keeps whatever state the scene gave it.
        if (held && *buttons[mode]) (*buttons[mode])->interactable = true;
    }
}

void RushLauncher::SetCarRushImage() {
    if (!rushCarModeSpriteImage) return;
    const int car = selectedCarIndex ? selectedCarIndex() : Prefs::Get(Keys::SelectedCar);
    // An index outside the list keeps the current picture: with 10 sprites, 0 to 9 are accepted.
    if (car < 0 || static_cast<std::size_t>(car) >= rushCarSprites.size()) return;
    rushCarModeSpriteImage->sprite = rushCarSprites[static_cast<std::size_t>(car)];
}
