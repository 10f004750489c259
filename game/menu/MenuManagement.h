#pragma once

#include "game/menu/MenuPartSeams.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

#include <string>

namespace engine {
class Button;
class CanvasGroup;
class GameObject;
class Text;
}
class ConsentSender;
class FuelStation;

// The menu scene's controller: its start-up in a fixed order, the first-ever start, the licence
// and consent gate, the player's name, the panel a level returns to, the popups other parts open,
// the fade-in and the level-start fade, and two developer shortcuts.
//
// The return flags and the bonus flag are class-wide (MenuReturnFlags) because a level scene sets
// them for the next menu start; the menu reads and clears them.
class MenuManagement : public engine::Behaviour {
public:
    static engine::Ref<MenuManagement> instance;
    static inline int selectedLevelMode = 0;  ///< RushLevelMode last chosen
    // Deployment settings: the consent service's address and key. Empty: nothing is sent.
    static inline std::string POSTAddUserURL;
    static inline std::string apiKey;
    // The web request that carries the consent report; null until one is plugged in (the decision
    // is then only stored, and the skipped report logged).
    static inline ConsentSender* consentSender = nullptr;
    // The X and L shortcuts are for developers: they act only in a run started with --dev.
    static inline bool developerKeys = false;

    // Panels
    engine::Ref<engine::GameObject> GaragePanel, MainMenuPanel, CarrierPanel, GameModesPanel, SeasonPanel, EULAPanel;
    // Popups
    engine::Ref<engine::GameObject> CoinFailPopup, TimerFailPopup, carLockedPopup, carFailPopup, coinGainedPopup;
    engine::Ref<engine::Button> WatchForCoinButton;
    engine::Ref<engine::Text> carLockedText, carFailText;
    // Buttons clicked on the player's behalf
    engine::Ref<engine::Button> playButton, carrierButton, impossibleButton, rushModeButton;
    // Showroom arrows
    engine::Ref<engine::Button> leftArrowButton, rightArrowButton;
    // Texts
    engine::Ref<engine::Text> userCashText, userNameInMenu, userNameInDriverLicense, littlePlayerText;
    std::string userName;
    // Fades
    engine::Ref<engine::CanvasGroup> menuFadePanel;  ///< covers the menu at start, fades out over ~1 s
    engine::Ref<engine::CanvasGroup> fadeGroup;      ///< raised by the level-start fade
    float shortWait = 0.001f;                        ///< s, one step of the level-start fade
    std::string PrivacyPolicyURL = "https://parkline.example/privacy";
    std::string TermsOfUseURL = "https://parkline.example/terms";

    MenuPartSeams parts;
    /// The fuel of the car on show: bars, texts, refill offers (its own class; the menu's fuel
    /// operations below go to it).
    engine::Ref<FuelStation> fuelStation;

    // An older live controller is destroyed and this one does not register.
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void UpdateUserUI();
    void OnEditEnd(const std::string& text);
    // The name entry's end of edit: a non-empty name (spaces trimmed) is stored under "UserName"
    // and shown; an empty one keeps the name there was.
    void SetUserName(const std::string& text);
    void AcceptEULA();
    void DisagreeEula();
    void DisagreeConsent();
    void ApproveConsent(bool isApproved);
    void OpenPrivacyPolicy();
    void OpenTermsOfUse();
    void OpenCoinFailPopup();
    void OpenTimerFailPopup();
    void OpenCarLockedPopup();
    void OpenCarFailPopup(const std::string& ReqCarClass, const std::string& SeasonName);
    void ShowRewardedForCoin();
    void ShowGainedCoinPopup();
    // The mode switch (CurrentGameMode: 0 season, 1 hell, 2 rush); its part does the work.
    void ChangeMode(int GameModeIndex);
    void OpenRelatedModesOnReturn();
    void GoBackFromFinishSeasonAndImpossible();
    void GoBackFromSelectPanel();
    engine::Routine AlphaSetter(int index);
    // Starts AlphaSetter: what a level button does.
    void StartLevelFade(int index);
    void ToggleFreeCoinButtonStatus() {}
    void CameraFOVAdjuster(bool isClose);
    // Fuel of the car on show; nothing to do while the fuel station is not built.
    void WriteCarGasolineValues();
    /// The Gas video reward: the shown car's tank full.
    void RefillGasolineFull();
    void ShowRewardedForGasoline();

    // "{0:#,0}": whole coins, rounded half away from zero, digit groups of three ("5,000").
    static std::string FormatCoins(float coins);

    static constexpr float kStartingCoins = 5000.0f;

private:
    void FirstOpenCheck();
    static void EnsureNextLevels();
    static std::string Translate(const std::string& key);
    // Runs a seam, or logs that its part is not built yet.
    template <class F, class... Args>
    void CallPart(const F& fn, const char* name, Args&&... args);

    bool registered_ = false;
};
