/*
 * Drives the menu from stored preferences, optional panels and pluggable parts. Awake hands the
 * coin feedback two callbacks, Start applies the stored state in sequence and routes the player to
 * a panel, and Update then runs the fade-in frame by frame. The name and the licence decision are
 * written to Prefs before the labels or the consent report follow. Work of other systems goes
 * through parts, where an empty entry ends in a log line or a fallback, and an unset panel, button
 * or text is skipped without stopping the step.
 */
#include "game/menu/MenuManagement.h"

#include "game/data/CoinFeedback.h"
#include "game/data/DataManager.h"
#include "game/data/Keys.h"
#include "game/data/Prefs.h"
#include "game/level/MenuReturnFlags.h"
#include "game/menu/ConsentReport.h"
#include "game/menu/ConsentSender.h"
#include "game/garage/FuelStation.h"
#include "game/menu/FirstCarGift.h"
#include "game/services/languageManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/device/Device.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

engine::Ref<MenuManagement> MenuManagement::instance;

namespace {

// The scene references are optional: this helper and the two below skip an unset one, so callers
// need no check of their own.
void Show(const engine::Ref<engine::GameObject>& object, bool active) {
    if (object) object->SetActive(active);
}

void Click(const engine::Ref<engine::Button>& button) {
    if (button) button->onClick.Invoke();
}

void SetText(const engine::Ref<engine::Text>& text, const std::string& words) {
    if (text) text->text = words;
}

}  // namespace

// The body is in this file, so the template can be instantiated from here but not by a plain call
// in another source file. The name serves only the log line.
template <class F, class... Args>
void MenuManagement::CallPart(const F& fn, const char* name, Args&&... args) {
    if (fn) {
        fn(std::forward<Args>(args)...);
        return;
    }
    engine::Log::Info(std::string("Menu: ") + name + " is not built yet; nothing done.");
}

void MenuManagement::Awake() {
    if (instance && instance.get() != this) {
        engine::Object::Destroy(instance.get());
        return;
    }
    instance = engine::Ref<MenuManagement>(this);
    registered_ = true;
    // Both callbacks capture this, so they must not outlive the controller; OnDestroy withdraws
    // them with the same owner pointer.
    CoinFeedback::SetCoinText(this, [this] { UpdateUserUI(); });
    CoinFeedback::SetCoinFailPopup(this, [this] { OpenCoinFailPopup(); });
}

void MenuManagement::OnDestroy() {
    CoinFeedback::Clear(this);
    // A controller that never registered leaves the shared reference alone, and one that did
    // clears it only while it still points here.
    if (registered_ && instance.get() == this) instance = {};
}

void MenuManagement::Start() {
    // The order below is the menu's contract with the parts it calls: the balance is read after
    // the first-start coins, the return routing after the owned-car lists, the showroom last.
    if (leftArrowButton) leftArrowButton->onClick.AddListener([this] { CallPart(parts.chooseCar, "ChooseCar", false); });
    if (rightArrowButton) rightArrowButton->onClick.AddListener([this] { CallPart(parts.chooseCar, "ChooseCar", true); });
    // Bound once here, not when the popup opens, so one tap asks for one video.
    if (WatchForCoinButton) WatchForCoinButton->onClick.AddListener([this] { ShowRewardedForCoin(); });
    // Starts fully opaque; Update lowers the alpha from here, so the set-up below happens behind
    // the cover.
    if (menuFadePanel) menuFadePanel->alpha = 1.0f;
    EnsureNextLevels();
    FirstOpenCheck();
    if (DataManager::instance) DataManager::instance->playerData.GetUserOwnedCars();
    UpdateUserUI();
    // A one-shot request kept in the store: it is reset to 0 once served, otherwise each later
    // menu start would land on the season panel again.
    if (Prefs::Get(Keys::OpenGarage) == 1) {
        GoBackFromFinishSeasonAndImpossible();
        Prefs::Set(Keys::OpenGarage, 0);
    }
    CallPart(parts.writeRushHighScores, "WriteRushHighScores");
    CallPart(parts.checkIsBonusModeOpened, "CheckIsBonusModeOpened");
    // Covers later starts where consent is still 0. On the first-ever start FirstOpenCheck has
    // already raised the panel, and showing it twice does no harm.
    if (Prefs::Get(Keys::Consent) == 0) Show(EULAPanel, true);
    OpenRelatedModesOnReturn();
    // This copy is also what SetUserName puts back on the labels when a blank name is entered.
    userName = Prefs::Get(Keys::UserName);
    SetText(userNameInMenu, userName);
    SetText(userNameInDriverLicense, userName);
    MenuReturnFlags::isBonus = false;
    CallPart(parts.spawnAllCars, "SpawnAllCars");
}

// Turns a stored 0 into level 1 for both the season and the hell progress; a value of 1 or more is
// left as it is.
void MenuManagement::EnsureNextLevels() {
    for (const IntKey* key : {&Keys::LastLevel, &Keys::LastLevelHell}) {
        if (Prefs::Get(*key) == 0) Prefs::Set(*key, 1);
    }
}

void MenuManagement::FirstOpenCheck() {
    if (Prefs::Get(Keys::FirstOpen) != 0) {
        CallPart(parts.endTutorial, "the menu tutorial's end");
        return;
    }
    if (!DataManager::instance) {
        // Marking the first start done without the free car would lose the gift for good; the
        // next start tries again.
        engine::Log::Error("The menu started without the game data owner; the first start is left for later.");
        return;
    }
    Prefs::Set(Keys::CameraIndex, 1);
    // The balance is set, not added to, so a first start that was cut short and runs again still
    // ends at 5000 coins.
    Prefs::Set(Keys::PlayerCoin, kStartingCoins);
    UpdateUserUI();
    FirstCarGift::Give(*DataManager::instance, 0);
    // Written after the coins and the car, so a run that stops before this line repeats the gifts
    // at the next start instead of losing them.
    Prefs::Set(Keys::FirstOpen, 1);
    Prefs::Set(Keys::Music, 1);
    Prefs::Set(Keys::Effects, 1);
    Show(EULAPanel, true);
}

// The sign is taken after rounding, so -0.4 becomes "0" and not "-0", while -0.5 becomes "-1".
std::string MenuManagement::FormatCoins(float coins) {
    const double rounded = std::round(static_cast<double>(coins));  // half away from zero
    const bool negative = rounded < 0.0;
    std::string digits = std::to_string(static_cast<long long>(std::fabs(rounded)));
    std::string grouped;
    for (size_t i = 0; i < digits.size(); ++i) {
        // A comma goes in wherever the digits still to come are a multiple of three, but not
        // before the first digit. For 1234567 that is at i = 1 (six left) and i = 4 (three left),
        // giving "1,234,567".
        if (i > 0 && (digits.size() - i) % 3 == 0) grouped += ',';
        grouped += digits[i];
    }
    return negative ? "-" + grouped : grouped;
}

// Reloads the balance before formatting it, so callers store the new amount first and then call
// this. It is also the coin text callback set in Awake.
void MenuManagement::UpdateUserUI() {
    if (!DataManager::instance) return;
    PlayerData& player = DataManager::instance->playerData;
    player.GetUserCoin();
    SetText(userCashText, FormatCoins(player.playerCoin));
}

void MenuManagement::OnEditEnd(const std::string& text) {
    SetText(userNameInMenu, text);
    SetText(userNameInDriverLicense, text);
    SetText(littlePlayerText, text);
}

void MenuManagement::SetUserName(const std::string& text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string::npos) {
        // The labels may already show the blank text being typed, so the stored name is written
        // back over it.
        OnEditEnd(userName);
        return;
    }
    // The length runs from the first to the last character that is not a space or tab: two spaces,
    // "Ann Lee" and one space give first 2, last 8 and length 7. Inner spaces stay.
    const std::string name = text.substr(first, text.find_last_not_of(" \t") - first + 1);
    if (!Prefs::Set(Keys::UserName, name)) return;  // the store has said why; the old name stays shown
    userName = name;
    OnEditEnd(name);
}

void MenuManagement::AcceptEULA() {
    Prefs::Set(Keys::EULA, 1);
    // The nonzero value is what keeps Start from raising the licence panel again.
    Prefs::Set(Keys::Consent, 1);
    CallPart(parts.initializeTutorial, "InitializeTutorial");
    ApproveConsent(true);
    Prefs::Set(Keys::GDPR, 1);
}

void MenuManagement::DisagreeEula() {
    // Both keys are removed rather than set to 0, and the panel stays up so the player can still
    // accept.
    Prefs::Delete(Keys::EULA);
    Prefs::Delete(Keys::Consent);
    Show(EULAPanel, true);
    ApproveConsent(false);
    Prefs::Set(Keys::GDPR, 0);
}

void MenuManagement::DisagreeConsent() { Prefs::Set(Keys::Consent, 0); }

void MenuManagement::ApproveConsent(bool isApproved) {
    if (!consentSender || POSTAddUserURL.empty()) {
        // The decision is in the store either way; only the report to the service is skipped.
        engine::Log::Info(std::string("Consent (") + (isApproved ? "accepted" : "refused") +
                          ") not reported: no consent service is configured.");
        return;
    }
    consentSender->Send(ConsentReport::Build(isApproved, engine::Device::DeviceId(), POSTAddUserURL, apiKey));
}

void MenuManagement::OpenPrivacyPolicy() { CallPart(parts.openLink, "opening a link", PrivacyPolicyURL); }

void MenuManagement::OpenTermsOfUse() { CallPart(parts.openLink, "opening a link", TermsOfUseURL); }

void MenuManagement::OpenCoinFailPopup() { Show(CoinFailPopup, true); }

void MenuManagement::OpenTimerFailPopup() { Show(TimerFailPopup, true); }

void MenuManagement::OpenCarLockedPopup() {
    Show(carLockedPopup, true);
    if (!DataManager::instance) return;
    // The showroom's own index wins when that part is connected; the stored selection is the
    // fallback.
    const int index = parts.selectedCarIndex ? parts.selectedCarIndex() : Prefs::Get(Keys::SelectedCarIndex);
    const auto& cars = DataManager::instance->carData.cars;
    // The popup is already open here, so a bad index leaves its previous text in place and cannot
    // read past the catalogue.
    if (index < 0 || index >= static_cast<int>(cars.size())) {
        engine::Log::Error("The car-locked popup has no catalogue car " + std::to_string(index) + ".");
        return;
    }
    // Indexed by car class, and the season numbers run backwards: class 0 takes the Season4 text,
    // class 3 the Season1 text. Adding a class means extending both this table and the bound
    // below.
    static constexpr const char* kKeyByClass[] = {"CarLockedSeason4", "CarLockedSeason3", "CarLockedSeason2",
                                                  "CarLockedSeason1"};
    const int carClass = static_cast<int>(cars[static_cast<size_t>(index)].carClass);
    if (carClass >= 0 && carClass < 4) SetText(carLockedText, Translate(kKeyByClass[carClass]));
}

void MenuManagement::OpenCarFailPopup(const std::string& ReqCarClass, const std::string& SeasonName) {
    // The level-start fade has raised this group by the time a launch is refused; left opaque, it
    // would cover the popup.
    if (fadeGroup) fadeGroup->alpha = 0.0f;
    Show(carFailPopup, true);
    const auto words = languageManager::Instance();
    const std::string language = words ? words->language : std::string();
    std::string text;
    if (language == "Tr") {
        text = Translate(SeasonName) + " için " + ReqCarClass + " sınıfında araça ihtiyacın var.";
    } else if (language == "Eng") {
        // English puts SeasonName in as passed, while the other two branches treat it as a
        // translation key.
        text = "you need " + ReqCarClass + " class car for " + SeasonName;
    } else {
        text = "you need " + ReqCarClass + " class car for " + Translate(SeasonName);
    }
    SetText(carFailText, text);
}

void MenuManagement::ShowRewardedForCoin() { CallPart(parts.showRewardedForCoin, "ShowRewardedForCoin"); }

void MenuManagement::ShowGainedCoinPopup() { Show(coinGainedPopup, true); }

void MenuManagement::ChangeMode(int GameModeIndex) { CallPart(parts.changeMode, "ChangeMode", GameModeIndex); }

// Replays the taps a player would make, so the buttons' own listeners open the panels. Each flag
// is cleared after its clicks and so works for one return; if several are set, they are served in
// this order.
void MenuManagement::OpenRelatedModesOnReturn() {
    if (MenuReturnFlags::OpenSeasonPanel) {
        Click(playButton);
        Click(carrierButton);
        MenuReturnFlags::OpenSeasonPanel = false;
    }
    if (MenuReturnFlags::OpenHellSeasonPanel) {
        // The hell seasons are recalculated before the clicks, so the panel opens on fresh values.
        CallPart(parts.calculateHellSeasonsAgain, "CalculateAgain");
        Click(playButton);
        Click(impossibleButton);
        MenuReturnFlags::OpenHellSeasonPanel = false;
    }
    if (MenuReturnFlags::OpenRushPanel) {
        Click(rushModeButton);
        MenuReturnFlags::OpenRushPanel = false;
    }
}

void MenuManagement::GoBackFromFinishSeasonAndImpossible() {
    Show(SeasonPanel, true);
    Show(CarrierPanel, true);
    Show(MainMenuPanel, false);
    Show(GameModesPanel, false);
    Click(playButton);
    Click(carrierButton);
}

void MenuManagement::GoBackFromSelectPanel() {
    Show(CarrierPanel, false);
    Show(MainMenuPanel, true);
}

engine::Routine MenuManagement::AlphaSetter(int index) {
    // Checked before the alpha moves: a fade with no launch behind it would leave the menu
    // covered.
    if (!parts.startGame) {
        engine::Log::Info("Menu: StartGame is not built yet; the level fade does not run.");
        co_return;
    }
    while (fadeGroup) {
        co_await engine::WaitForSeconds{shortWait};
        // The group can be destroyed while the routine is suspended, so it is tested again after
        // the wait.
        if (!fadeGroup) break;
        // Scaled by frame time: from 0 the fade fills in about 0.2 s at one step per frame, and
        // min keeps it from passing 1.
        fadeGroup->alpha = std::min(1.0f, fadeGroup->alpha + 5.0f * engine::Time::deltaTime);
        // Once full, every step asks again: the launch either replaces the scene or stops this
        // routine when it refuses the car.
        if (fadeGroup->alpha >= 1.0f) parts.startGame(index);
    }
}

void MenuManagement::StartLevelFade(int index) { StartCoroutine(AlphaSetter(index)); }

void MenuManagement::CameraFOVAdjuster(bool isClose) {
    engine::Log::Info(std::string("CameraFOVAdjuster: ") + (isClose ? "true" : "false"));
}

void MenuManagement::WriteCarGasolineValues() {
    if (FuelStation* fuel = fuelStation.get()) fuel->WriteCarGasolineValues();
}

void MenuManagement::RefillGasolineFull() {
    if (FuelStation* fuel = fuelStation.get()) fuel->RefillGasolineFull();
}

void MenuManagement::ShowRewardedForGasoline() {
    if (FuelStation* fuel = fuelStation.get()) fuel->ShowRewardedForGasoline();
}

std::string MenuManagement::Translate(const std::string& key) {
    const auto words = languageManager::Instance();
    return words ? words->Translate(key) : std::string();
}

void MenuManagement::Update() {
    if (developerKeys && engine::Input::GetKeyDown(engine::KeyCode::X)) DisagreeEula();
    // The max lands the alpha on exactly 0, which is what ends this branch; without the clamp it
    // would go negative and keep falling.
    if (menuFadePanel && menuFadePanel->alpha != 0.0f)
        menuFadePanel->alpha = std::max(0.0f, menuFadePanel->alpha - engine::Time::deltaTime);
    // GetKey reacts while the key is held, so the tank loses 0.5 per frame, whereas X above acts
    // once per press.
    if (developerKeys && engine::Input::GetKey(engine::KeyCode::L)) {
        const int index = parts.selectedCarIndex ? parts.selectedCarIndex() : Prefs::Get(Keys::SelectedCarIndex);
        const FloatKey fuel = Keys::CurrentGasoline(index);
        if (Prefs::Get(fuel) > 0.0f) {
            // Never below empty: a negative tank would be read as fuel owed by every later refill.
            Prefs::Set(fuel, std::max(0.0f, Prefs::Get(fuel) - 0.5f));
            CallPart(parts.writeCarGasolineValues, "WriteCarGasolineValues");
        }
    }
}
