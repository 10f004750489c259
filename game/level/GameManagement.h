#pragma once

#include "game/level/CameraManager.h"

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

#include <glm/glm.hpp>

#include <memory>
#include <string>
#include <vector>

namespace engine {
class Animator;
class AudioClip;
class AudioSource;
class CanvasGroup;
class Image;
class Slider;
class Text;
}  // namespace engine

class CarGasoline;
class DataManager;
class DriftCamera;
class ParkOnay;
class SteeringWheel;
class WaypointCreator;
class WheelDrive;
struct HellSeasonEndRow;
struct SeasonEndRow;
struct Levels;

// The controller of a level scene: reads the hand-off of the menu, places the player's vehicle at
// "SpawnPoint", counts "Ready"/"Go", turns the lever and pedals into drive-model inputs, keeps the
// clock and its star bar, and ends the level when the last spot is parked.
//
// Interface objects are wired by the scene author; every one of them may be missing (a unit test
// builds only what it looks at), and a missing one is simply not updated.
class GameManagement : public engine::Behaviour {
public:
    // The camera director (its own class; the nested name is the one the level code uses).
    using CameraManager = ::CameraManager;

    static engine::Ref<GameManagement> instance;
    /// Season=0, HellSeason=1, Rush=2; survives scene loads.
    static inline int currentGameMode = 0;
    /// The developer shortcuts (key 1 parks in the current spot) act only in a run with --dev.
    static inline bool developerKeys = false;

    static constexpr float TIMER_ADD = 5.0f;  ///< s added to every catalogue time

    /// The choice made on the season-finish panel.
    enum class EndGameBehaviour { None = 0, Retry = 1, Next = 2, Back = 3, Bonus = 4 };

    // ---- level state ---------------------------------------------------------------------------
    engine::Ref<DataManager> dataManager;
    int selectedLevelIndex = 0;
    int selectedCarIndex = 0;
    int levelCarType = 0;
    std::vector<engine::Ref<ParkOnay>> parkSpots;  ///< spots still to park in, by object name
    int parkSpotCount = 0;
    std::vector<engine::Ref<engine::GameObject>> arrowList;
    engine::Ref<engine::GameObject> spawnPoint;
    engine::Ref<engine::GameObject> carObjectP;
    engine::Ref<WheelDrive> wheelDrive;
    bool isFirstPlay = false;
    bool isGameStart = false;
    float gameStartTimer = 3.0f;  ///< s of "Ready"/"Go"
    float fadeSpeed = 0.01f;      ///< opacity lost per frame by the fade panel
    bool isTimerStarted = false;
    bool isFinished = false;
    bool isPaused = false;
    bool isLoading = false;
    int controllerIndex = 0;
    float endGameWinCoin = 0.0f;
    int crashCount = 0;  ///< hits in this level run; never reset, so a run allows one continue
    bool rewardedIsWatched = false;  ///< a continue was paid for with a video
    engine::Ref<WaypointCreator> waypointCreator;
    engine::Ref<DriftCamera> driftCamera;
    engine::Ref<engine::Animator> cameraAnimator;  ///< the camera director's view switches
    /// The caravan of a trailer level; left empty, the level start makes one from its template.
    engine::Ref<engine::GameObject> caravanObject;
    EndGameBehaviour gameBehaviour = EndGameBehaviour::None;
    float calculatedCoinForRush = 0.0f;

    // ---- rush run (RushMode keeps the rules) ----------------------------------------------------
    int randomNext = 0;    ///< index in parkSpots of the open rush spot
    int currentSpot = 0;   ///< index in parkSpots of the rush spot just parked
    int TotalRushModeParkCount = 0;
    int TotalRushModeScore = 0;
    engine::Ref<engine::CanvasGroup> RushScoreGroup;  ///< the scene's "RushScoreGroup"
    engine::Ref<engine::Text> rushScoreShowText;
    engine::Ref<engine::GameObject> rushTutorialText;
    engine::Ref<engine::GameObject> rushModeParentEnd;  ///< the end screen's rush group
    engine::Ref<engine::Text> rushModeScoreShowText;
    engine::Ref<engine::Text> gameEndScreenText;  ///< the end screen's title
    /// The selected car's rush multiplier, doubled on a trailer map; 0 for an unknown vehicle kind.
    int carRushBonusMultiplier() const;
    /// Hides the rush tutorial text for good.
    void CloseRushTutorialText();
    float doubleCoin = 0.0f;  ///< target of the doubled-coins count; 0 = not counting
    float lerpedCoin = 0.0f;  ///< shown while counting

    // ---- clock and star bar ----------------------------------------------------------------------
    float levelTimer = 0.0f;  ///< s; season: elapsed, hell and rush: remaining
    float oneStarValue = 0.0f;
    float twoStarValue = 0.0f;
    float threeStarValue = 0.0f;
    float hellModeSliderValue = 0.0f;  ///< s, countdown budget
    engine::Ref<engine::Slider> oneStarSlider;
    engine::Ref<engine::Slider> twoStarSlider;
    engine::Ref<engine::Slider> threeStarSlider;
    engine::Ref<engine::Slider> timerParentSlider;
    engine::Ref<engine::GameObject> twoStarKayan;
    engine::Ref<engine::GameObject> threeStarKayan;
    engine::Ref<engine::Slider> hellModeTimer;
    engine::Ref<engine::GameObject> starBar;  ///< parent of the three star segments
    engine::Ref<engine::Text> timerText;
    engine::Ref<engine::GameObject> lastTenSec;
    int failScreenCount = 0;  ///< time-outs that opened the fail screen

    // ---- lever, pedals, controls -----------------------------------------------------------------
    engine::Ref<engine::Slider> gearSlider;  ///< D=0, N=1, R=2, P=3
    /// Mirror of the lever's whole value, kept by the gear logic; also the lever of a scene
    /// without a lever bar (the drive-model tests set it directly).
    int gearValue = 0;
    std::vector<engine::Ref<engine::GameObject>> gearActiveImages;  ///< highlight per lever value
    engine::Ref<engine::Slider> tutorialGear;  ///< the in-level tutorial's lever, D=0, N=1, R=2, P=3
    bool gearBrake = false;   ///< D, R or P was chosen; read and cleared by the drive model
    bool isFirstGas = false;  ///< the gas pedal has been pressed in this run
    bool isGasPedalPushing = false;
    bool isBrakePedalPushing = false;
    bool isParkSpotClipPlayed = false;
    // Sounds of the level itself (the vehicle carries its own engine, beep and creak sources).
    engine::Ref<engine::AudioSource> audioSource;  ///< the controller's own source
    std::shared_ptr<engine::AudioClip> ignitionClip;
    std::shared_ptr<engine::AudioClip> DGearClip, NGearClip, RGearClip, PGearClip;
    std::shared_ptr<engine::AudioClip> brakeSound, parkSpotClip;
    bool isFrontSensorPurchased = false;  ///< parking sensors of the placed car
    bool isRearSensorPurchased = false;
    std::vector<engine::Ref<engine::GameObject>> controllerList;
    engine::Ref<engine::Slider> sliderUi;
    engine::Ref<SteeringWheel> steeringWheel;  ///< control 1, straightened when the control changes
    engine::Ref<engine::GameObject> pausedPanel;
    engine::Ref<engine::GameObject> parkGearHelp;
    engine::Ref<engine::GameObject> carArrowObject;  ///< the vehicle's on-screen direction arrow
    CameraManager cameraManager;

    // ---- start and finish screens ---------------------------------------------------------------
    engine::Ref<engine::CanvasGroup> fadePanel;
    engine::Ref<engine::GameObject> countDownObject;
    engine::Ref<engine::Text> countDownText;
    engine::Ref<engine::Text> levelText;
    engine::Ref<engine::GameObject> finishScreen;
    engine::Ref<engine::GameObject> gameScreen;
    engine::Ref<engine::GameObject> successGroup;
    engine::Ref<engine::GameObject> failGroup;
    std::vector<engine::Ref<engine::GameObject>> stars;  ///< star one, two, three of the finish screen
    engine::Ref<engine::Text> coinText;
    engine::Ref<engine::Text> progressText;
    engine::Ref<engine::Slider> progressBar;
    engine::Ref<engine::GameObject> continuePanel;
    engine::Ref<engine::GameObject> goToNextSpot;
    std::vector<engine::Ref<engine::GameObject>> gameFinishObjects;
    std::vector<engine::Ref<engine::GameObject>> starOffObjects;  ///< the empty star places
    std::vector<engine::Ref<engine::GameObject>> parkSpotTicks;   ///< one tick per spot still to park
    engine::Ref<engine::CanvasGroup> parkSpotTickGroup;
    engine::Ref<engine::GameObject> twoTickGroup;    ///< ticks of a two-spot level (tag "ParkSpotTicks")
    engine::Ref<engine::GameObject> threeTickGroup;  ///< ticks of a three-spot level
    glm::vec4 finishedTickColor{0.3f, 0.85f, 0.4f, 1.0f};
    glm::vec4 bonusNextButtonColor{1.0f, 0.75f, 0.2f, 1.0f};
    engine::Ref<engine::GameObject> seasonEndImageParent;
    engine::Ref<engine::GameObject> seasonEndImage;
    engine::Ref<engine::GameObject> seasonEndImageHell;
    engine::Ref<engine::Text> seasonFinishText;
    engine::Ref<engine::Text> openedClassText;
    engine::Ref<engine::GameObject> carClassA;
    engine::Ref<engine::GameObject> carClassB;
    engine::Ref<engine::GameObject> carClassC;
    engine::Ref<engine::GameObject> carClassD;
    engine::Ref<engine::GameObject> nextButton;
    engine::Ref<engine::GameObject> retryButton;
    engine::Ref<engine::GameObject> backButton;
    engine::Ref<engine::GameObject> playBonusButton;
    std::vector<engine::Ref<engine::GameObject>> bonusButtonPictures;  ///< bus, trailer, truck
    engine::Ref<engine::Text> bonusButtonText;
    engine::Ref<engine::Text> firstPlayBonusText;
    engine::Ref<engine::GameObject> secondPlayBonusText;
    engine::Ref<engine::GameObject> doubleCoinButton;
    engine::Ref<engine::GameObject> coinEffect;
    engine::Ref<engine::GameObject> seasonFinishPanel;
    engine::Ref<engine::GameObject> seasonFinishButton;  ///< the panel's own button
    engine::Ref<engine::GameObject> bonusFinishPanel;
    engine::Ref<engine::GameObject> driverLicensePanel;

    bool isGearD() const { return gearValue == 0; }
    bool isGearN() const { return gearValue == 1; }
    bool isGearR() const { return gearValue == 2; }
    bool isGearP() const { return gearValue == 3; }

    /// Registers unless a live controller is already registered.
    void Awake() override;
    /// The level start: hand-off, spots, clock set-up, vehicle, count-down, forward gear.
    void Start() override;
    /// Fade-in, back key, count-down, slider steering, clock, double-coins count — in that order.
    void Update() override;
    void OnDestroy() override;
    void OnApplicationQuit() override;

    // ---- lever and pedals (bound to the level's controls) ---------------------------------------
    void SetGearD() { SetLever(0); }
    void SetGearN() { SetLever(1); }
    void SetGearR() { SetLever(2); }
    /// P, then the brake pedal is let go (the lever's own brake holds the car).
    void SetGearP();
    /// The lever's change event.
    void OnGearChanged();
    /// The tutorial lever's change event: drives the car like the lever while the first-level
    /// lesson runs (without starting the clock); P ends the lesson and puts the lever in P.
    void OnTutorialGear();
    void ileriVites();
    void bosVites();
    void ParkVites() { bosVites(); }
    /// Reverse; rolling forward faster than kReverseShiftSpeed it lands on N first (the lever
    /// change raises the change event again, inside this one).
    void geriVites();
    void gas();
    void gasKes();
    void fren();
    void frenKes();
    void sag();
    void sol();
    void duz();
    void ChangeController(int index);
    void ChangeController();
    void PauseGame();
    void ResumeGame();
    void FreezeTimerControlPanel();
    void ResumeTimerControlPanel();
    void EscapeKey();
    void OpenParkGearHelp(bool isOpen);
    /// Once per entry into a spot, with effects on.
    void PlayParkSpotClip();
    /// `clip` once on the controller's source, with effects on.
    void PlayGearClips(const std::shared_ptr<engine::AudioClip>& clip);
    /// The preference int "Effects" is 1.
    bool isEffectsOpen() const;
    /// After the ignition: the vehicle's engine sound on, the controller's source at full volume.
    void OpenCarSound();
    /// Lifts the global audio pause.
    void OpenListener();

    // ---- clock -----------------------------------------------------------------------------------
    /// Season star bar from catalogue entry `entry`.
    void SetUpStarBar(const Levels& entry);
    /// Hell countdown from catalogue entry `entry`.
    void SetUpHellCountdown(const Levels& entry);
    /// One frame of the clock (only while it runs).
    void AdvanceClock(float dt);
    /// 3, 2, 1 or 0 from the star bar.
    int StarCount() const;

    // ---- finish ------------------------------------------------------------------------------------
    /// Called by a spot once the vehicle was held in P inside it for a second.
    void FinishGame(ParkOnay& spot);
    /// The end of a bonus level: its unlock key, and the licence of its vehicle kind if still due.
    void WriteBonusTexts();
    /// The car licence, without asking whether it is due (the in-level tutorial).
    void OpenCarLicense();
    void CloseGoToNextSpot();

    // ---- failure and continue ----------------------------------------------------------------------
    /// Crash entry point of the vehicle and the trailer: the first hit offers a continue, the
    /// second fails the level.
    void OpenRetryPanel();
    /// The continue panel's video button.
    void ShowRewardedForContinue();
    /// Back on the trail and driving again; called when the continue video was watched.
    void OnContinue();
    /// The level is lost: second hit, countdown end, or the continue declined.
    void OpenFailScreen();
    void SetCameraFail();
    void SetCameraContiune();
    /// The end of a level, won or lost: the rigs retarget on the car's "CamRig" and the view orbits.
    void EndOfLevelCameras();

    // ---- season-finish rerouting ----------------------------------------------------------------------
    void OnSeasonFinished();
    void AddCompButton();
    void OpenSeasonFinishPanelRetryButton();
    void OpenSeasonFinishPanelNextButton();
    void OpenSeasonFinishPanelBackButton();
    void OpenSeasonFinishPanelBonusButton();
    void CloseSeasonFinishObject();
    void AddNext();
    void AddBonusLevel();

    // ---- fuel ----------------------------------------------------------------------------------------
    engine::Ref<CarGasoline> carGasoline;  ///< the tank of the player's car, added when it is placed
    engine::Ref<engine::GameObject> fuelEmptyPanel;
    engine::Ref<engine::GameObject> enoughMoneyForGasPanel;
    float gasPrice = 0.0f;    ///< coins of the last full tank offered
    float playerCoin = 0.0f;  ///< coins as read by the last purchase of a tank
    bool isGasolineEmpty = false;
    static constexpr float kGasCoinsPerLitre = 10.0f;  ///< coins per litre of tank size, however little is missing

    /// The tank ran dry: the panel shows, the clock stops.
    void OpenGasolineEmptyPanel();
    /// The panel's buy button: a full tank for kGasCoinsPerLitre a litre of tank, from the stored coins.
    void BuyGasoline();
    /// The panel's video button: a rewarded video of kind Gas for this level.
    void ShowRewardedForGasoline();
    /// A full tank, and the car and the clock run again (the purchase and the video reward).
    void RefillGasoline();
    void OpenEnoughMoneyForGasPanel();
    /// No more burn and no empty check.
    void DisableCarGasoline();

    // ---- double coins -------------------------------------------------------------------------------
    void ShowRewardedForDoubleGain();
    /// The video was watched: count the coin text up to `DoubledValue`.
    void WriteDoubledValues(float DoubledValue);
    void CloseDoubleCoinEffect();

    static constexpr float kNextSpotHintSeconds = 2.0f;
    static constexpr float kRebuildButtonsDelay = 0.6f;   ///< s before the rerouted buttons exist
    static constexpr float kSeasonPanelSeconds = 2.5f;    ///< s the season-finish panel shows first
    static constexpr float kDoubleCoinSeconds = 3.3f;     ///< s of the coin count-up
    static constexpr float kLicenseDelay = 1.5f;          ///< s before the licence card opens
    static constexpr float kFailConsolation = 50.0f;      ///< coins for a lost level

    // ---- ways out of the level (bound to the finish screen and the pause panel) ---------------------
    /// The next campaign level, or the menu after a tenth level or a bonus level; once per screen.
    void NextLevel();
    /// The same level again (this controller's scene), through the loading scene.
    void RetryLevel();
    /// The menu, leaving it the panel to reopen (and the season page) for this level.
    void ReturnToMenu();
    /// The bonus level named by `BonusLevel`.
    void OpenBonusLevel();

    std::string BonusLevel;  ///< scene name of the bonus level this finish unlocked
    int openedClass = 0;     ///< car class unlocked by a season end

    static constexpr float kReverseShiftSpeed = 0.6f;  ///< m/s forward above which R lands on N
    static constexpr float kBrakeClipSpeed = 2.0f;     ///< m/s above which braking is heard
    static constexpr float kPauseTimeScale = 0.00001f;  ///< the timer panel's near-freeze
    static constexpr float kMinSteerUpgrade = 40.0f;    ///< degrees; a stored steering upgrade is never below it

private:
    void SetLever(int value);
    void ApplyGear(int value);
    void ShowGearHighlight();
    /// The vehicle's own source (its engine loop); null without a placed vehicle.
    engine::AudioSource* VehicleAudio() const;
    void MuteCarSound(bool mute);
    void CollectSpots();
    void SetUpSpotTicks();
    void SpawnCar(int carIndex);
    /// Number plates of the car: shown with the player's text when "PlayerPlateStatus" is not 0.
    void PlateWorks();
    void PlateStatus(bool status);
    void CountDown(float dt);
    void Rewards(int sel, bool bonus);
    void SeasonEnd(const SeasonEndRow& row);
    void HellSeasonEnd(const HellSeasonEndRow& row);
    void ShowBonusPicture(int picture);
    void TintNextButton();
    void FirstPlayMarker(int sel, bool hell);
    void SeasonProgress();
    void HellProgress();
    void HideSeasonImages();
    void ShowStars(bool visible);
    void ShowStarOffs(bool visible);
    void SetTickGroupAlpha(float alpha);
    void OpenSeasonFinishPanel(EndGameBehaviour choice);
    void SetButtonAction(const engine::Ref<engine::GameObject>& button, void (GameManagement::*action)());
    void RebuildButton(const engine::Ref<engine::GameObject>& button, void (GameManagement::*action)());
    void OpenLicenseLater(const std::string& key);
    void AdvanceDoubleCoins(float dt);
    /// Stores the fuel left in the car's tank (every way out of the level, and a quit).
    void SaveFuel();
    static bool IsBonusLevel();
    const Levels* LevelEntry(int index) const;
    /// The rush map entry of "SelectedLevel" (a RushLevelMode value).
    const Levels* RushEntry() const;
    /// The bonus level entry of "SelectedLevel" (a bonus index 0 … 4).
    const Levels* BonusEntry() const;
    static void Show(const engine::Ref<engine::GameObject>& object, bool visible);
    static void SetText(const engine::Ref<engine::Text>& text, const std::string& value);

    bool goPhaseSeen_ = false;
};
