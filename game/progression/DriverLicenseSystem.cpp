#include "game/progression/DriverLicenseSystem.h"

#include "game/data/Keys.h"
#include "game/data/Prefs.h"
#include "game/progression/StampAnimation.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <cctype>

namespace {

void Show(const engine::Ref<engine::GameObject>& object, bool visible) {
    if (object) object->SetActive(visible);
}

bool Blank(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}

}  // namespace

void DriverLicenseSystem::Start() {
    licenseControl();
    ShowPicture();
    if (playerName) playerName->text = Prefs::Get(Keys::UserName);
}

void DriverLicenseSystem::ShowPicture() {
    playerGender = Prefs::Get(Keys::Gender);
    // Any other stored value is not a choice the first-start card offers: the pictures stay as
    // the card was authored rather than guessing.
    if (playerGender == 0) {
        Show(maleImage, true);
        Show(femaleImage, false);
    } else if (playerGender == 1 || playerGender == 2) {
        Show(maleImage, false);
        Show(femaleImage, true);
    }
}

void DriverLicenseSystem::licenseControl() {
    carLicense = Prefs::Get(Keys::carLicense);
    busLicense = Prefs::Get(Keys::busLicense);
    romorkLicense = Prefs::Get(Keys::romorkLicense);
    truckLicense = Prefs::Get(Keys::truckLicense);
    // Only shown, never hidden: a stamp on the card is never taken away.
    if (carLicense == 1) Show(carOk, true);
    if (busLicense == 1) Show(busOk, true);
    if (romorkLicense == 1) Show(romorkOk, true);
    if (truckLicense == 1) Show(truckOk, true);
}

engine::Ref<engine::GameObject>* DriverLicenseSystem::StampOf(const std::string& licenseType) {
    if (licenseType == Keys::carLicense.name()) return &carOk;
    if (licenseType == Keys::busLicense.name()) return &busOk;
    if (licenseType == Keys::romorkLicense.name()) return &romorkOk;
    if (licenseType == Keys::truckLicense.name()) return &truckOk;
    return nullptr;
}

void DriverLicenseSystem::OpenLicense(const std::string& licenseType) {
    engine::Ref<engine::GameObject>* stamp = StampOf(licenseType);
    if (!stamp) {
        // Writing an arbitrary key would plant a stray entry in the player's store.
        engine::Log::Error("DriverLicenseSystem: \"" + licenseType + "\" is not a licence");
        return;
    }
    const IntKey key(licenseType);
    const int held = Prefs::Get(key);
    Prefs::Set(key, 1);
    if (held != 0) return;
    if (*stamp) {
        if (auto* animation = (*stamp)->GetComponent<StampAnimation>()) {
            // Re-enabled even if already on, so the stamping plays from its start.
            animation->SetEnabled(false);
            animation->SetEnabled(true);
        }
    }
    licenseControl();
}

void DriverLicenseSystem::changeScale(float newScale) {
    const float s = transform().localScale().x;
    const bool enlarge = s == 1.0f;
    const float next = enlarge ? newScale : 1.0f;
    transform().SetLocalScale({next, next, next});
    Show(driverLicenseClose, enlarge);
}

void DriverLicenseSystem::ReEnterName(const std::string& text) {
    if (Blank(text)) {
        Show(userNameEmptyWarning, true);
        CancelInvoke("CloseWarning");
        Invoke([this] { CloseWarning(); }, kWarningTime, "CloseWarning");
        return;
    }
    Prefs::Set(Keys::UserName, text);
    if (userNameTextEditPanel) userNameTextEditPanel->text = text;
    // The card's own name line follows, or it would keep the old name until the next visit.
    if (playerName) playerName->text = text;
}

void DriverLicenseSystem::CloseWarning() { Show(userNameEmptyWarning, false); }
