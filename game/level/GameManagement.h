#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

#include <string>
#include <vector>

namespace engine {
class CanvasGroup;
class Slider;
class Text;
}  // namespace engine

class DataManager;
class ParkOnay;
class WheelDrive;
struct Levels;

// The controller of a level scene: reads the hand-off of the menu, places the player's vehicle at
// "SpawnPoint", counts "Ready"/"Go", turns the lever and pedals into drive-model inputs, keeps the
// clock and its star bar, and ends the level when the last spot is parked.
//
// Interface objects are wired by the scene author; every one of them may be missing (a unit test
// builds only what it looks at), and a missing one is simply not updated.
class GameManagement : public engine::Behaviour {
public:
    // The camera director; for now it only keeps the re-centring switch the drive model flips.
    class CameraManager {
    public:
        void DisableReCentering() { reCentering = false; }
        void EnableReCentering() { reCentering = true; }
        bool isReCenteringEnabled() const { return reCentering; }

    private:
        bool reCentering = true;
    };

    static engine::Ref<GameManagement> instance;
    /// Season=0, HellSeason=1, Rush=2; survives scene loads.
    static inline int currentGameMode = 0;

    static constexpr float TIMER_ADD = 5.0f;  ///< s added to every catalogue time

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
    int crashCount = 0;  ///< hits in this level run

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
    int failScreenCount = 0;  ///< time-outs; the fail screen itself arrives with the failure flow

    // ---- lever, pedals, controls -----------------------------------------------------------------
    engine::Ref<engine::Slider> gearSlider;  ///< D=0, N=1, R=2, P=3
    /// Mirror of the lever's whole value, kept by the gear logic; also the lever of a scene
    /// without a lever bar (the drive-model tests set it directly).
    int gearValue = 0;
    std::vector<engine::Ref<engine::GameObject>> gearActiveImages;  ///< highlight per lever value
    bool gearBrake = false;   ///< D, R or P was chosen; read and cleared by the drive model
    bool isFirstGas = false;  ///< the gas pedal has been pressed in this run
    bool isGasPedalPushing = false;
    bool isBrakePedalPushing = false;
    bool isParkSpotClipPlayed = false;
    std::vector<engine::Ref<engine::GameObject>> controllerList;
    engine::Ref<engine::Slider> sliderUi;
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

    bool isGearD() const { return gearValue == 0; }
    bool isGearN() const { return gearValue == 1; }
    bool isGearR() const { return gearValue == 2; }
    bool isGearP() const { return gearValue == 3; }

    /// Registers unless a live controller is already registered.
    void Awake() override;
    /// The level start: hand-off, spots, clock set-up, vehicle, count-down, forward gear.
    void Start() override;
    /// Fade-in, back key, count-down, slider steering, clock — in that order.
    void Update() override;
    void OnDestroy() override;

    // ---- lever and pedals (bound to the level's controls) ---------------------------------------
    void SetGearD() { SetLever(0); }
    void SetGearN() { SetLever(1); }
    void SetGearR() { SetLever(2); }
    /// P, then the brake pedal is let go (the lever's own brake holds the car).
    void SetGearP();
    /// The lever's change event.
    void OnGearChanged();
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
    void PlayParkSpotClip();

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
    /// Crash entry point of the vehicle and the trailer. For now it only counts the hit; the
    /// continue panel and the fail screen come with the failure flow.
    void OpenRetryPanel() { ++crashCount; }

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
    void CollectSpots();
    void SpawnCar(int carIndex);
    void CountDown(float dt);
    void Rewards(int sel, bool bonus);
    const Levels* LevelEntry(int index) const;
    static void Show(const engine::Ref<engine::GameObject>& object, bool visible);
    static void SetText(const engine::Ref<engine::Text>& text, const std::string& value);

    bool goPhaseSeen_ = false;
};
