#include "game/level/GameManagement.h"

#include "game/data/DataManager.h"
#include "game/data/Keys.h"
#include "game/data/Prefs.h"
#include "game/level/MenuReturnFlags.h"
#include "game/level/ParkOnay.h"
#include "game/services/AsyncLoad.h"
#include "game/services/languageManager.h"
#include "game/vehicle/WheelDrive.h"

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

engine::Ref<GameManagement> GameManagement::instance;

namespace {

constexpr int kLeverD = 0;
constexpr int kLeverN = 1;
constexpr int kLeverR = 2;
constexpr int kLeverP = 3;

std::string Translate(const std::string& key) {
    if (auto words = languageManager::Instance()) return words->Translate(key);
    return key;
}

std::string Whole(float value) { return std::to_string(static_cast<int>(std::lround(value))); }

}  // namespace

void GameManagement::Awake() {
    if (!instance) instance = engine::Ref<GameManagement>(this);
}

void GameManagement::OnDestroy() {
    if (instance.get() == this) instance = {};
}

void GameManagement::Show(const engine::Ref<engine::GameObject>& object, bool visible) {
    if (object) object->SetActive(visible);
}

void GameManagement::SetText(const engine::Ref<engine::Text>& text, const std::string& value) {
    if (text) text->text = value;
}

const Levels* GameManagement::LevelEntry(int index) const {
    if (!dataManager || index < 0) return nullptr;
    const auto& list = dataManager->levelData.levelList;
    if (static_cast<std::size_t>(index) >= list.size()) return nullptr;
    return &list[static_cast<std::size_t>(index)];
}

// ---- level start -----------------------------------------------------------------------------

void GameManagement::Start() {
    dataManager = DataManager::instance;
    selectedCarIndex = Prefs::Get(Keys::SelectedCar);
    selectedLevelIndex = Prefs::Get(Keys::SelectedLevel);
    if (fadePanel) fadePanel->alpha = 1.0f;
    if (gearSlider) {
        gearSlider->onValueChanged.AddListener([this](float) { OnGearChanged(); });
        gearValue = static_cast<int>(gearSlider->value());
    }

    CollectSpots();
    spawnPoint = engine::Ref<engine::GameObject>(engine::GameObject::Find("SpawnPoint"));

    const Levels* entry = LevelEntry(selectedLevelIndex - 1);
    if (!entry) {
        engine::Log::Error("GameManagement: the level catalogue has no entry for level " +
                           std::to_string(selectedLevelIndex));
    } else if (currentGameMode == 1) {
        SetUpHellCountdown(*entry);
    } else if (currentGameMode == 0) {
        SetUpStarBar(*entry);
    }
    SpawnCar(selectedCarIndex);

    SetText(levelText, std::to_string(selectedLevelIndex));
    Show(countDownObject, true);
    isFirstPlay = currentGameMode == 1 ? Prefs::Get(Keys::IsFirstPlayHell(selectedLevelIndex)) == 0
                                       : Prefs::Get(Keys::IsFirstPlay(selectedLevelIndex)) == 0;
    if (!controllerList.empty()) ChangeController(Prefs::Get(Keys::ControllerIndex));
    ileriVites();
    Show(starBar, currentGameMode == 0);
    if (hellModeTimer) hellModeTimer->gameObject().SetActive(currentGameMode == 1);
}

void GameManagement::CollectSpots() {
    parkSpots.clear();
    for (ParkOnay* spot : engine::Object::FindObjectsOfType<ParkOnay>(true))
        parkSpots.emplace_back(spot);
    std::sort(parkSpots.begin(), parkSpots.end(),
              [](const auto& a, const auto& b) { return a->gameObject().name < b->gameObject().name; });
    arrowList.clear();
    for (auto& spot : parkSpots) {
        if (!engine::Resources::HasTemplate("SceneElements/Arrow")) break;
        engine::Transform& t = spot->transform();
        engine::GameObject* arrow = engine::Resources::Instantiate("SceneElements/Arrow", t.position(), t.rotation());
        arrowList.emplace_back(arrow);
        spot->arrow = engine::Ref<engine::GameObject>(arrow);
    }
    for (auto& spot : parkSpots) spot->gameObject().SetActive(false);
    parkSpotCount = static_cast<int>(parkSpots.size());
    if (parkSpots.empty()) {
        engine::Log::Error("GameManagement: the level has no parking spot");
        return;
    }
    parkSpots.front()->gameObject().SetActive(true);
}

void GameManagement::SpawnCar(int) {
    if (!dataManager || !spawnPoint) {
        engine::Log::Error("GameManagement: no catalogue or no \"SpawnPoint\" to place the car");
        return;
    }
    const auto& cars = dataManager->carData.cars;
    if (selectedCarIndex < 0 || static_cast<std::size_t>(selectedCarIndex) >= cars.size()) {
        engine::Log::Error("GameManagement: the car catalogue has no car " + std::to_string(selectedCarIndex));
        return;
    }
    const Car& car = cars[static_cast<std::size_t>(selectedCarIndex)];
    engine::Transform& at = spawnPoint->transform();
    engine::GameObject* vehicle = engine::Resources::Instantiate("CarPrefabs/" + car.carName, at.position(), at.rotation());
    if (!vehicle) return;  // the template lookup has logged it
    vehicle->name = car.carName;
    carObjectP = engine::Ref<engine::GameObject>(vehicle);
    WheelDrive* drive = vehicle->GetComponent<WheelDrive>();
    if (!drive) {
        engine::Log::Error("GameManagement: the template of " + car.carName + " has no drive model");
        return;
    }
    wheelDrive = engine::Ref<WheelDrive>(drive);
    drive->carType = car.carType;
    drive->isMobile = true;  // the on-screen controls drive it; the keys press those controls
    if (car.carType == CarType::Normal) {
        drive->OpenRim(Prefs::Get(Keys::CarRim(car.carName)));
        drive->OpenCaliper(Prefs::Get(Keys::CarCaliper(car.carName)));
    }
    const float engineTorque = Prefs::Get(Keys::EngineTorque(car.carName));
    const float brake = Prefs::Get(Keys::BrakeTorque(car.carName));
    const float steer = Prefs::Get(Keys::SteerAngle(car.carName));
    drive->maxTorque = engineTorque != 0.0f ? engineTorque : car.currentEngineTorque;
    drive->brakeTorque = brake != 0.0f ? brake : car.currentBrakePower;
    drive->maxAngle = steer != 0.0f ? std::max(steer, kMinSteerUpgrade) : car.currentSteerAngle;
    bosVites();
}

void GameManagement::CountDown(float dt) {
    gameStartTimer -= dt;
    if (gameStartTimer > 1.0f) {
        SetText(countDownText, Translate("Ready"));
    } else if (gameStartTimer > 0.0f && gameStartTimer < 1.0f) {
        SetText(countDownText, Translate("Go"));
        goPhaseSeen_ = true;  // the ignition sound hooks in here once audio exists
    } else if (gameStartTimer <= 0.0f) {
        Show(countDownObject, false);  // StartGame
        gameStartTimer = 2.0f;
        isGameStart = true;
    }
}

// ---- frame work ------------------------------------------------------------------------------

void GameManagement::Update() {
    if (fadePanel && fadePanel->alpha > 0.01f) fadePanel->alpha -= fadeSpeed;
    if (engine::Input::GetBackKeyDown()) EscapeKey();
    if (!isGameStart) CountDown(engine::Time::deltaTime);
    if (controllerIndex == 2 && sliderUi && wheelDrive) {
        sliderUi->SetMinValue(-wheelDrive->maxAngle);
        sliderUi->SetMaxValue(wheelDrive->maxAngle);
        wheelDrive->angleinput = sliderUi->value();
    }
    AdvanceClock(engine::Time::deltaTime);
}

// ---- clock -------------------------------------------------------------------------------------

void GameManagement::SetUpStarBar(const Levels& entry) {
    oneStarValue = entry.timeForOneStar + TIMER_ADD;
    twoStarValue = entry.timeForTwoStar + TIMER_ADD;
    threeStarValue = entry.timeForThreeStar + TIMER_ADD;
    if (timerParentSlider) timerParentSlider->SetMaxValue(oneStarValue);
    // Each segment covers its own span of the remaining time, so it drains only in its turn.
    auto segment = [](const engine::Ref<engine::Slider>& bar, float min, float max) {
        if (!bar) return;
        bar->SetMinValue(min);
        bar->SetMaxValue(max);
        bar->SetValue(max);
    };
    segment(oneStarSlider, 0.0f, threeStarValue);
    segment(twoStarSlider, threeStarValue, twoStarValue);
    segment(threeStarSlider, twoStarValue, oneStarValue);
    SetText(timerText, "0");
}

void GameManagement::SetUpHellCountdown(const Levels& entry) {
    levelTimer = hellModeSliderValue = entry.timeForThreeStarHell + TIMER_ADD;
    if (hellModeTimer) {
        hellModeTimer->SetMaxValue(hellModeSliderValue);
        hellModeTimer->SetValue(hellModeSliderValue);
    }
    SetText(timerText, Whole(levelTimer));
}

void GameManagement::AdvanceClock(float dt) {
    if (!isTimerStarted) return;
    if (currentGameMode == 0) {
        levelTimer += dt;
        const float v = oneStarValue - levelTimer;
        const Levels* own = LevelEntry(selectedLevelIndex);
        if (own && own->levelMode != LevelMode::NormalPark && oneStarSlider) oneStarSlider->SetValue(v);
        if (twoStarSlider) twoStarSlider->SetValue(v);
        if (threeStarSlider) threeStarSlider->SetValue(v);
        SetText(timerText, Whole(levelTimer));
        if (threeStarSlider && threeStarSlider->value() == threeStarSlider->minValue()) Show(threeStarKayan, true);
        if (twoStarSlider && twoStarSlider->value() == twoStarSlider->minValue()) Show(twoStarKayan, true);
        return;
    }
    if (levelTimer < 0.0f) return;  // expired: the fail screen was asked for once
    if (levelTimer <= 10.0f) Show(lastTenSec, true);
    levelTimer -= dt;
    SetText(timerText, Whole(levelTimer));
    if (hellModeTimer) hellModeTimer->SetValue(levelTimer);
    if (levelTimer <= 0.0f) ++failScreenCount;
}

int GameManagement::StarCount() const {
    auto full = [](const engine::Ref<engine::Slider>& bar) { return bar && bar->value() != bar->minValue(); };
    if (full(threeStarSlider)) return 3;
    if (full(twoStarSlider)) return 2;
    if (full(oneStarSlider)) return 1;
    return 0;
}

// ---- lever and pedals ---------------------------------------------------------------------------

void GameManagement::SetLever(int value) {
    if (gearSlider) {
        gearSlider->SetValue(static_cast<float>(value));  // raises OnGearChanged when it moves
        return;
    }
    if (gearValue == value) return;
    gearValue = value;
    OnGearChanged();
}

void GameManagement::SetGearP() {
    SetLever(kLeverP);
    frenKes();
}

void GameManagement::OnGearChanged() {
    if (gearSlider) gearValue = static_cast<int>(gearSlider->value());
    isTimerStarted = true;
    for (auto& image : gearActiveImages) Show(image, false);
    switch (gearValue) {
        case kLeverD:
            ileriVites();
            frenKes();
            gearBrake = true;
            break;
        case kLeverN:
            bosVites();
            frenKes();
            break;
        case kLeverR:
            geriVites();
            frenKes();
            gearBrake = true;
            break;
        case kLeverP:
            bosVites();
            fren();
            gearBrake = true;
            break;
        default:
            break;
    }
    if (gearSlider) gearValue = static_cast<int>(gearSlider->value());
    if (gearValue >= 0 && static_cast<std::size_t>(gearValue) < gearActiveImages.size())
        Show(gearActiveImages[static_cast<std::size_t>(gearValue)], true);
}

void GameManagement::ileriVites() {
    if (!wheelDrive) return;
    wheelDrive->vites = 1;
    wheelDrive->torque = 30.0f;
}

void GameManagement::bosVites() {
    if (!wheelDrive) return;
    wheelDrive->vites = 0;
    wheelDrive->gasinput = 0;
}

void GameManagement::geriVites() {
    const bool rollingForward = wheelDrive && wheelDrive->speed > kReverseShiftSpeed && wheelDrive->vites == 1;
    SetLever(rollingForward ? kLeverN : kLeverR);
    if (wheelDrive) wheelDrive->vites = -1;
}

void GameManagement::gas() {
    isFirstGas = true;
    isGasPedalPushing = true;
    if (!isTimerStarted) isTimerStarted = true;
    if (!wheelDrive) return;
    wheelDrive->isPressedGas = true;
    wheelDrive->gasinput = wheelDrive->vites;
    if (auto* body = wheelDrive->GetComponent<engine::Rigidbody>()) body->SetKinematic(false);
    wheelDrive->timer = wheelDrive->MAX_TIMER;
}

void GameManagement::gasKes() {
    isGasPedalPushing = false;
    if (!wheelDrive) return;
    wheelDrive->gasinput = 0;
    wheelDrive->isPressedGas = false;
}

void GameManagement::fren() {
    isBrakePedalPushing = true;
    if (!wheelDrive) return;
    wheelDrive->handBrake = wheelDrive->brakeTorque;
    wheelDrive->timer = wheelDrive->MAX_TIMER;
}

void GameManagement::frenKes() {
    isBrakePedalPushing = false;
    if (wheelDrive) wheelDrive->handBrake = 0.0f;
}

void GameManagement::sag() {
    if (wheelDrive) wheelDrive->angleinput = wheelDrive->maxAngle;
}

void GameManagement::sol() {
    if (wheelDrive) wheelDrive->angleinput = -wheelDrive->maxAngle;
}

void GameManagement::duz() {
    if (wheelDrive) wheelDrive->angleinput = 0.0f;
}

void GameManagement::ChangeController(int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= controllerList.size()) {
        engine::Log::Error("GameManagement: there is no steering control " + std::to_string(index));
        return;
    }
    for (auto& control : controllerList) Show(control, false);
    Show(controllerList[static_cast<std::size_t>(index)], true);
    Prefs::Set(Keys::ControllerIndex, index);
    controllerIndex = index;
}

void GameManagement::ChangeController() {
    if (controllerList.empty()) return;
    const int next = (controllerIndex + 1) % 3;
    if (wheelDrive) wheelDrive->angleinput = 0.0f;
    ChangeController(next);
}

void GameManagement::PauseGame() {
    engine::Time::timeScale = 0.0f;
    isPaused = true;
}

void GameManagement::ResumeGame() { engine::Time::timeScale = 1.0f; }

void GameManagement::FreezeTimerControlPanel() { engine::Time::timeScale = kPauseTimeScale; }

void GameManagement::ResumeTimerControlPanel() {
    engine::Time::timeScale = 1.0f;
    ResumeGame();
}

void GameManagement::EscapeKey() {
    if (isFinished || (continuePanel && continuePanel->activeSelf())) return;
    isPaused = !isPaused;
    Show(pausedPanel, isPaused);
    if (isPaused) PauseGame();
    else ResumeGame();
}

void GameManagement::OpenParkGearHelp(bool isOpen) { Show(parkGearHelp, isOpen); }

void GameManagement::PlayParkSpotClip() { isParkSpotClipPlayed = true; }

// ---- finish ------------------------------------------------------------------------------------

void GameManagement::FinishGame(ParkOnay& spot) {
    if (isFinished) return;  // a second finish would pay twice
    const auto it = std::find_if(parkSpots.begin(), parkSpots.end(), [&](const auto& s) { return s.get() == &spot; });
    if (it != parkSpots.end()) parkSpots.erase(it);
    if (!parkSpots.empty()) {
        isTimerStarted = true;
        parkSpots.front()->gameObject().SetActive(true);
        Show(carArrowObject, true);
        Show(goToNextSpot, true);
        Invoke([this] { Show(goToNextSpot, false); }, 2.0f);
        return;
    }

    Show(continuePanel, false);
    const int sel = Prefs::Get(Keys::SelectedLevel);
    Show(successGroup, true);
    Show(finishScreen, true);
    Show(failGroup, false);
    Show(gameScreen, false);
    const Levels* own = LevelEntry(sel);
    if (own && own->levelMode == LevelMode::NormalPark) Rewards(sel, false);

    if (currentGameMode == 0) {
        Prefs::Set(Keys::IsFirstPlay(selectedLevelIndex), 1);
        const int p = Prefs::Get(Keys::TotalStarCount) * 100 / 150;
        SetText(progressText, "%" + std::to_string(p));
        if (progressBar) {
            progressBar->SetMinValue(0.0f);
            progressBar->SetMaxValue(150.0f);
            progressBar->SetValue(static_cast<float>(p));
        }
    } else if (currentGameMode == 1) {
        Prefs::Set(Keys::IsFirstPlayHell(selectedLevelIndex), 1);
        int finished = 0;
        for (int k = 1; k <= 50; ++k) finished += Prefs::Get(Keys::HellModeLevel(k)) == 1 ? 1 : 0;
        const int p = finished * 100 / 50;
        SetText(progressText, "%" + std::to_string(p));
        if (progressBar) {
            progressBar->SetMinValue(0.0f);
            progressBar->SetMaxValue(50.0f);
            progressBar->SetValue(static_cast<float>(p));
        }
        for (auto& star : stars) Show(star, false);
    }

    for (auto& object : gameFinishObjects) Show(object, false);
    if (wheelDrive) wheelDrive->OnGameFinished();
    if (currentGameMode == 0) {
        Prefs::Set(Keys::FinishedLevel(sel), 1);
        if (Prefs::Get(Keys::LastLevel) == sel) Prefs::Set(Keys::LastLevel, sel + 1);
    } else if (currentGameMode == 1) {
        Prefs::Set(Keys::FinishedLevelHell(sel), 1);
        if (Prefs::Get(Keys::LastLevelHell) == sel) Prefs::Set(Keys::LastLevelHell, sel + 1);
    }
    isFinished = true;
}

void GameManagement::Rewards(int sel, bool bonus) {
    isTimerStarted = false;
    const int s = StarCount();
    if (s > 0)
        for (std::size_t i = 0; i < stars.size(); ++i) Show(stars[i], static_cast<int>(i) < s);

    const Levels* entry = LevelEntry(sel);
    const float coins = isFirstPlay ? entry->firstWinCoin + (bonus ? 0.0f : 600.0f)
                                    : entry->secondWinCoin + (bonus ? 0.0f : 250.0f);
    SetText(coinText, Whole(coins));
    endGameWinCoin = coins;
    if (dataManager) dataManager->playerData.GainCoin(coins);

    if (currentGameMode == 0 && isFirstPlay) {
        if (Prefs::Get(Keys::carLicense) == 0 && sel == 1) {
            engine::Log::Info("CARLICENSE SETLENDİ");
            Prefs::Set(Keys::carLicense, 1);
        }
        Prefs::Set(Keys::TotalStarCount, Prefs::Get(Keys::TotalStarCount) + s);
        Prefs::Set(Keys::LevelScore(sel), s);
        Prefs::Set(Keys::SeasonFirstPlay(sel), 1);
    } else if (currentGameMode == 1 && isFirstPlay) {
        Prefs::Set(Keys::HellModeLevel(sel), 1);
        Prefs::Set(Keys::ImpossibleFirstPlay(sel), 1);
    } else if (currentGameMode == 0) {
        const int old = Prefs::Get(Keys::LevelScore(sel));
        if (s > old) {
            engine::Log::Info("adam yeni highscore yapmış.");
            Prefs::Set(Keys::LevelScore(sel), s);
            Prefs::Set(Keys::TotalStarCount, Prefs::Get(Keys::TotalStarCount) + s - old);
        }
    } else if (currentGameMode == 1) {
        Prefs::Set(Keys::HellModeLevel(sel), 1);
    }
}

// ---- ways out of the level -----------------------------------------------------------------------

namespace {

constexpr const char* kLoadingScene = "Loading";
constexpr const char* kMenuScene = "MainMenu";

// Season page of a campaign level n (1 … 49); -1 leaves the stored page alone.
int SeasonPage(int n) { return n >= 50 ? -1 : std::max(0, n / 10); }

// Hell page: the tenth level of a hell season keeps the page where it is.
int HellSeasonPage(int n) { return (n >= 50 || n % 10 == 0) ? -1 : std::max(0, n / 10); }

}  // namespace

void GameManagement::NextLevel() {
    if (isLoading) return;
    const int selected = Prefs::Get(Keys::SelectedLevel);
    if (!MenuReturnFlags::isBonus && selected % 10 != 0) {
        Prefs::Set(Keys::SelectedLevel, selectedLevelIndex + 1);
        AsyncLoad::levelName = "Level" + std::to_string(selectedLevelIndex + 1);
    } else {
        AsyncLoad::levelName = kMenuScene;
    }
    engine::SceneManager::LoadScene(kLoadingScene);
    isLoading = true;
}

void GameManagement::RetryLevel() {
    engine::Time::timeScale = 1.0f;
    Prefs::Set(Keys::SelectedLevel, Prefs::Get(Keys::SelectedLevel));
    // Normally the target is still this scene's own name; a level opened directly (no loading
    // scene before it) would otherwise send a retry to whatever the name last held.
    if (const engine::Scene* own = gameObject().scene()) AsyncLoad::levelName = own->name();
    engine::SceneManager::LoadScene(kLoadingScene);
}

void GameManagement::ReturnToMenu() {
    AsyncLoad::levelName = kMenuScene;
    engine::Time::timeScale = 1.0f;
    engine::SceneManager::LoadScene(kLoadingScene);
    const int n = selectedLevelIndex;
    if (MenuReturnFlags::isBonus) {
        MenuReturnFlags::isBonus = false;
        return;
    }
    if (currentGameMode == 2) {
        engine::Log::Info("Menu dönüşü rush paneli aç.");
        MenuReturnFlags::OpenRushPanel = true;
    } else if (currentGameMode == 0) {
        engine::Log::Info("Menu dönüşü season paneli aç.");
        if (n % 10 != 0) MenuReturnFlags::OpenSeasonPanel = true;
        if (const int page = SeasonPage(n); page >= 0) Prefs::Set(Keys::LastSeason, page);
    } else if (currentGameMode == 1) {
        engine::Log::Info("Menu dönüşü hell season paneli aç.");
        if (n % 10 != 0) MenuReturnFlags::OpenHellSeasonPanel = true;
        if (const int page = HellSeasonPage(n); page >= 0) Prefs::Set(Keys::LastHellSeason, page);
    }
}

void GameManagement::OpenBonusLevel() {
    MenuReturnFlags::Clear();
    MenuReturnFlags::isBonus = true;
    AsyncLoad::levelName = BonusLevel;
    engine::SceneManager::LoadScene(kLoadingScene);
    Prefs::Set(Keys::SelectedCar, selectedCarIndex);
    Prefs::Set(Keys::LastBonusName, BonusLevel);
    static const char* const kBonusScenes[] = {"_levelBus", "_levelRomork", "_levelTruck", "_levelBus2",
                                               "_levelRomork2"};
    for (int i = 0; i < 5; ++i)
        if (BonusLevel == kBonusScenes[i]) Prefs::Set(Keys::SelectedLevel, i);
}
