/*
 * Runs one level from spawn to end screen and on to the next scene, in three modes held in
 * currentGameMode: 0 counts up against star limits, 1 is the hell countdown and 2 the rush run.
 * Start builds the spots, the clock and the vehicle in that order, and Update then drives the
 * fade, the opening countdown and the clock. Lever and pedal methods write their input into
 * wheelDrive. FinishGame and OpenFailScreen end the level through isFinished, which blocks a
 * second ending until OnContinue clears it. The ways out set AsyncLoad::levelName and load the
 * loading scene.
 */
#include "game/level/GameManagement.h"

#include "game/data/BonusScenes.h"
#include "game/data/DataManager.h"
#include "game/garage/CarGasoline.h"
#include "game/data/Keys.h"
#include "game/data/Prefs.h"
#include "game/cameras/CameraRotate.h"
#include "game/cameras/DriftCamera.h"
#include "game/garage/CarLooks.h"
#include "game/level/CaravanHitch.h"
#include "game/level/InGameTutorial.h"
#include "game/level/LicenseCardRequests.h"
#include "game/level/LookAtTarget.h"
#include "game/level/MenuReturnFlags.h"
#include "game/level/ParkOnay.h"
#include "game/level/RewardedVideoRequests.h"
#include "game/level/RushMode.h"
#include "game/level/SeasonEndRows.h"
#include "game/services/AsyncLoad.h"
#include "game/services/languageManager.h"
#include "game/vehicle/CarSoundManager.h"
#include "game/vehicle/ParkSensorManager.h"
#include "game/vehicle/SteeringWheel.h"
#include "game/vehicle/WaypointCreator.h"
#include "game/vehicle/WheelDrive.h"

#include "engine/anim/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

engine::Ref<GameManagement> GameManagement::instance;

namespace {

// The swipe orbit sits on the chase camera's object.
CameraRotate* OrbitOf(const engine::Ref<DriftCamera>& drift) { return drift ? drift->GetComponent<CameraRotate>() : nullptr; }

// These numbers are the positions of gearSlider and also the indices into gearActiveImages, so the
// slider, the image list and these constants have to keep one order.
constexpr int kLeverD = 0;
constexpr int kLeverN = 1;
constexpr int kLeverR = 2;
constexpr int kLeverP = 3;

// Without a languageManager the key itself is shown, so a text field still gets something to read.
std::string Translate(const std::string& key) {
    if (auto words = languageManager::Instance()) return words->Translate(key);
    return key;
}

// Rounds to the nearest whole number, halves away from zero: 12.4 gives "12" and 12.5 gives "13".
std::string Whole(float value) { return std::to_string(static_cast<int>(std::lround(value))); }

}  // namespace

// The first object to wake keeps the static reference; a later one leaves it alone.
void GameManagement::Awake() {
    if (!instance) instance = engine::Ref<GameManagement>(this);
}

void GameManagement::OnDestroy() {
    // Clears the reference only for the object that holds it, so a second one being destroyed
    // doesn't unhook the first.
    if (instance.get() == this) instance = {};
}

// Skipping an empty reference here lets callers name panels and images that a scene may not have.
void GameManagement::Show(const engine::Ref<engine::GameObject>& object, bool visible) {
    if (object) object->SetActive(visible);
}

void GameManagement::SetText(const engine::Ref<engine::Text>& text, const std::string& value) {
    if (text) text->text = value;
}

// Takes a zero-based index. No catalogue, a negative index and one past the end all come back as
// null, so callers have a single case to test.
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
        // The listener is attached first and gearValue then read straight from the slider, because
        // the position it already has raises no change event.
        gearSlider->onValueChanged.AddListener([this](float) { OnGearChanged(); });
        gearValue = static_cast<int>(gearSlider->value());
    }
    if (tutorialGear) tutorialGear->onValueChanged.AddListener([this](float) { OnTutorialGear(); });
    if (!audioSource) audioSource = engine::Ref<engine::AudioSource>(GetComponent<engine::AudioSource>());
    const engine::Scene* active = engine::SceneManager::GetActiveScene();
    if (!active || active->name() != "Menu") {
        // Set either way: a level left from its pause panel would otherwise hand its paused
        // output to the next level, which would then play in silence.
        engine::AudioListener::SetPause(Prefs::Get(Keys::Music) == 0 && Prefs::Get(Keys::Effects) == 0);
    }

    // CollectSpots sets the spot count that SetUpSpotTicks chooses its tick group by, and SpawnCar
    // further down needs the spawn point, so these three stay ahead of the rest.
    CollectSpots();
    SetUpSpotTicks();
    spawnPoint = engine::Ref<engine::GameObject>(engine::GameObject::Find("SpawnPoint"));

    const bool bonus = currentGameMode != 2 && IsBonusLevel();
    // Here the campaign and hell levels are numbered from 1 and their list from 0, so level 7
    // reads entry 6. The bonus and rush lists are indexed by the stored number as it stands.
    const Levels* entry = currentGameMode == 2 ? RushEntry()
                          : bonus              ? BonusEntry()
                                               : LevelEntry(selectedLevelIndex - 1);
    // A bonus level is driven with its own vehicle kind: the bus, the truck, or the player's car
    // with the caravan (attached by SpawnCar).
    if (bonus && entry) {
        // Has to happen before SpawnCar, which reads both members: selectedCarIndex picks the
        // template and levelCarType decides whether a caravan is attached.
        levelCarType = static_cast<int>(entry->levelCarType);
        selectedCarIndex = RushMode::VehicleFor(levelCarType, selectedCarIndex);
    }
    // A missing entry is logged and the level still starts, with its vehicle but without the clock
    // set up for its mode.
    if (!entry) {
        engine::Log::Error("GameManagement: the level catalogue has no entry for level " +
                           std::to_string(selectedLevelIndex));
    } else if (currentGameMode == 1) {
        SetUpHellCountdown(*entry);
    } else if (currentGameMode == 0) {
        SetUpStarBar(*entry);
    } else if (currentGameMode == 2) {
        RushMode::SetUp(*this, *entry);
    }
    SpawnCar(selectedCarIndex);

    SetText(levelText, bonus ? std::string("B") : std::to_string(selectedLevelIndex));
    Show(countDownObject, true);
    // Read once at the start and kept, because winning writes these same keys to 1. Rewards later
    // chooses between the first-win and the replay pay by this stored answer. A rush run counts as
    // no first play.
    isFirstPlay = currentGameMode == 1   ? Prefs::Get(Keys::IsFirstPlayHell(selectedLevelIndex)) == 0
                  : currentGameMode == 0 ? Prefs::Get(Keys::IsFirstPlay(selectedLevelIndex)) == 0
                                         : false;
    if (!controllerList.empty()) ChangeController(Prefs::Get(Keys::ControllerIndex));
    // SpawnCar leaves the drive model in neutral. This puts it into forward and needs the
    // wheelDrive that SpawnCar set, as does PlateWorks.
    ileriVites();
    PlateWorks();
    Show(starBar, currentGameMode == 0);
    if (hellModeTimer) hellModeTimer->gameObject().SetActive(currentGameMode == 1 || currentGameMode == 2);
}

// selectedLevelIndex is a zero-based position in the bonus list here, since OpenBonusLevel stores
// the scene's index as the selected level. The third bonus level is therefore 2.
const Levels* GameManagement::BonusEntry() const {
    if (!dataManager || selectedLevelIndex < 0) return nullptr;
    const auto& list = dataManager->levelData.bonusLevels;
    if (static_cast<std::size_t>(selectedLevelIndex) >= list.size()) return nullptr;
    return &list[static_cast<std::size_t>(selectedLevelIndex)];
}

const Levels* GameManagement::RushEntry() const {
    if (!dataManager || selectedLevelIndex < 0) return nullptr;
    const auto& list = dataManager->levelData.rushLevels;
    if (static_cast<std::size_t>(selectedLevelIndex) >= list.size()) return nullptr;
    return &list[static_cast<std::size_t>(selectedLevelIndex)];
}

int GameManagement::carRushBonusMultiplier() const {
    return RushMode::Multiplier(dataManager.get(), selectedCarIndex, levelCarType);
}

void GameManagement::CloseRushTutorialText() {
    Show(rushTutorialText, false);
    // Stored as well as hidden, so the dismissal outlasts this level.
    Prefs::Set(Keys::RushTut, 1);
}

void GameManagement::CollectSpots() {
    parkSpots.clear();
    for (ParkOnay* spot : engine::Object::FindObjectsOfType<ParkOnay>(true))
        parkSpots.emplace_back(spot);
    // Spots are played in the text order of their object names, not by number: "Spot10" would come
    // before "Spot2", so names need leading zeros once there are ten.
    std::sort(parkSpots.begin(), parkSpots.end(),
              [](const auto& a, const auto& b) { return a->gameObject().name < b->gameObject().name; });
    arrowList.clear();
    for (auto& spot : parkSpots) {
        // The template is the same for each spot, so without it the loop stops at the first one
        // and no spot gets an arrow.
        if (!engine::Resources::HasTemplate("SceneElements/Arrow")) break;
        engine::Transform& t = spot->transform();
        engine::GameObject* arrow = engine::Resources::Instantiate("SceneElements/Arrow", t.position(), t.rotation());
        arrowList.emplace_back(arrow);
        spot->arrow = engine::Ref<engine::GameObject>(arrow);
    }
    // All spots are closed first and the front one opened below, which leaves a single open spot.
    // FinishGame opens the following ones as the player parks.
    for (auto& spot : parkSpots) spot->gameObject().SetActive(false);
    // Kept apart from the list size, because FinishGame shortens parkSpots while the level is
    // played.
    parkSpotCount = static_cast<int>(parkSpots.size());
    if (parkSpots.empty()) {
        engine::Log::Error("GameManagement: the level has no parking spot");
        return;
    }
    parkSpots.front()->gameObject().SetActive(true);
}

void GameManagement::SetUpSpotTicks() {
    // There are tick rows for two and for three spots. With another count the method leaves here
    // and the rows stay as the scene has them.
    engine::GameObject* group = parkSpotCount == 2 ? twoTickGroup.get() : parkSpotCount == 3 ? threeTickGroup.get() : nullptr;
    if (!group) return;
    Show(twoTickGroup, parkSpotCount == 2);
    Show(threeTickGroup, parkSpotCount == 3);
    // Children come in sibling order, which is the order the ticks are shown and ticked off.
    parkSpotTicks.clear();
    const engine::Transform& ticks = group->transform();
    for (std::size_t i = 0; i < ticks.childCount(); ++i) {
        engine::GameObject& tick = ticks.GetChild(i)->gameObject();
        // Other children of the row, such as a background, are passed over by the tag and keep
        // their state.
        if (!tick.CompareTag("ParkSpotTicks")) continue;
        tick.SetActive(false);
        parkSpotTicks.emplace_back(&tick);
    }
    // Shows as many ticks as there are spots, bounded by both lists, so a row with too few ticks
    // isn't read past its end.
    for (std::size_t i = 0; i < parkSpotTicks.size() && i < parkSpots.size(); ++i) parkSpotTicks[i]->SetActive(true);
    if (currentGameMode != 2 && parkSpots.size() > 1 && parkSpotTickGroup) parkSpotTickGroup->alpha = 1.0f;
}

// Builds the player's vehicle and links it to the level. The argument is ignored: selectedCarIndex
// is what counts, and Start passes that same value. Each early return before the drive model is
// found leaves wheelDrive unset, which is why the lever and pedal methods test it.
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
    // Stored before the drive model is looked for, so a template without one still stands in the
    // level and can be found through carObjectP.
    carObjectP = engine::Ref<engine::GameObject>(vehicle);
    WheelDrive* drive = vehicle->GetComponent<WheelDrive>();
    if (!drive) {
        engine::Log::Error("GameManagement: the template of " + car.carName + " has no drive model");
        return;
    }
    wheelDrive = engine::Ref<WheelDrive>(drive);
    WaypointCreator* trail = vehicle->GetComponent<WaypointCreator>();
    // A trail that the template already carries is reused; a second one on the same vehicle would
    // double the respawn points' source.
    if (!trail) trail = vehicle->AddComponent<WaypointCreator>();
    trail->spawnPointTransform = spawnPoint;
    trail->wheelDrive = wheelDrive;
    waypointCreator = engine::Ref<WaypointCreator>(trail);
    drive->carType = car.carType;
    drive->isMobile = true;  // the on-screen controls drive it; the keys press those controls
    // A paint that is not among the car's bought ones leaves the template's colours.
    CarLooks::PaintFromProfile(drive->bodyObject, car.carName, dataManager->playerData);
    // Rims and calipers are stored per car name and fitted to the Normal type alone; other types
    // keep the parts of their template.
    if (car.carType == CarType::Normal) {
        drive->OpenRim(Prefs::Get(Keys::CarRim(car.carName)));
        drive->OpenCaliper(Prefs::Get(Keys::CarCaliper(car.carName)));
    }
    isFrontSensorPurchased = Prefs::Get(Keys::FrontSensor(car.carName)) == 1;
    isRearSensorPurchased = Prefs::Get(Keys::RearSensor(car.carName)) == 1;
    if (auto* sensors = vehicle->GetComponent<ParkSensorManager>()) {
        sensors->isFrontPurchased = isFrontSensorPurchased;
        sensors->isRearPurchased = isRearSensorPurchased;
    }
    // The three upgrade values are stored per car name, and a stored 0 stands for no upgrade.
    const float engineTorque = Prefs::Get(Keys::EngineTorque(car.carName));
    const float brake = Prefs::Get(Keys::BrakeTorque(car.carName));
    const float steer = Prefs::Get(Keys::SteerAngle(car.carName));
    // With nothing stored the catalogue value is used: a stored 0 and a catalogue torque of 900
    // give 900, while a stored 1100 gives 1100. Brake follows the same rule.
    drive->maxTorque = engineTorque != 0.0f ? engineTorque : car.currentEngineTorque;
    drive->brakeTorque = brake != 0.0f ? brake : car.currentBrakePower;
    // A stored steering angle is lifted to at least kMinSteerUpgrade; the catalogue angle is taken
    // as it is, without that floor.
    drive->maxAngle = steer != 0.0f ? std::max(steer, kMinSteerUpgrade) : car.currentSteerAngle;
    auto* tank = vehicle->AddComponent<CarGasoline>();
    tank->selectedCarIndex = selectedCarIndex;
    tank->wheelDrive = wheelDrive;
    tank->dataManager = dataManager;
    tank->refillKey = developerKeys;  // a free tank on a key is a developer's shortcut, not the player's
    // The tank asks for the pedal and reports an empty tank through these two callbacks. They hold
    // `this`, so the level object has to live as long as the tank can call them.
    tank->gasPedalHeld = [this] { return isGasPedalPushing; };
    tank->tankEmpty = [this] { OpenGasolineEmptyPanel(); };
    carGasoline = engine::Ref<CarGasoline>(tank);
    bosVites();
    // Comes last because the hitch needs carObjectP, wheelDrive and waypointCreator, all set
    // above.
    if (levelCarType == static_cast<int>(LevelCarType::Trailer)) CaravanHitch::Attach(*this);
}

void GameManagement::PlateWorks() { PlateStatus(Prefs::Get(Keys::PlayerPlateStatus) != 0); }

void GameManagement::PlateStatus(bool status) {
    if (!wheelDrive) return;
    // The letters are written before the plates are shown, so they don't appear with other
    // lettering first. Hiding them needs no lettering.
    if (status) CarLooks::LetterPlates(wheelDrive->frontPlate, wheelDrive->backPlate, Prefs::Get(Keys::PlayerPlate));
    CarLooks::ShowPlates(wheelDrive->frontPlate, wheelDrive->backPlate, status);
}

void GameManagement::CountDown(float dt) {
    // Works in three spans of the remaining time: above one second "Ready", in the last second
    // "Go", and at zero or below the level starts.
    gameStartTimer -= dt;
    if (gameStartTimer > 1.0f) {
        SetText(countDownText, Translate("Ready"));
    } else if (gameStartTimer > 0.0f && gameStartTimer < 1.0f) {
        SetText(countDownText, Translate("Go"));
        // The first frame of "Go" turns the key, once; without effects the engine stays silent.
        if (!goPhaseSeen_ && isEffectsOpen() && audioSource && ignitionClip) {
            audioSource->PlayOneShot(ignitionClip);
            audioSource->volume = 0.5f;
            // The engine sound takes over half a second before the ignition clip ends: a clip of
            // 1.8 s gives a delay of 1.3 s. A clip shorter than half a second gives 0 instead of a
            // negative delay. OpenCarSound also puts back the volume halved above.
            Invoke([this] { OpenCarSound(); }, std::max(ignitionClip->length() - 0.5f, 0.0f));
        }
        // Set even when nothing was played, so switching the effects on during "Go" doesn't start
        // the ignition late.
        goPhaseSeen_ = true;
    } else if (gameStartTimer <= 0.0f) {
        Show(countDownObject, false);  // StartGame
        gameStartTimer = 2.0f;
        // Ends the calls from Update. The level clock isn't started here: it waits for
        // isTimerStarted, which the lever or the gas pedal sets.
        isGameStart = true;
    }
}

// ---- frame work ------------------------------------------------------------------------------

void GameManagement::Update() {
    if (fadePanel && fadePanel->alpha > 0.01f) {
        // fadeSpeed is taken off once per frame, not per second: at 0.02 a full panel needs about
        // 50 frames.
        fadePanel->alpha -= fadeSpeed;
        // Where the fade stops it is out of sight; left at up to 1 % it would still be blended over
        // the whole screen every frame.
        if (fadePanel->alpha <= 0.01f) fadePanel->alpha = 0.0f;
    }
    if (engine::Input::GetBackKeyDown()) EscapeKey();
    if (!isGameStart) CountDown(engine::Time::deltaTime);
    if (controllerIndex == 2 && sliderUi && wheelDrive) {
        // The slider's value is used directly as a steering angle, so its range is matched to the
        // vehicle's maxAngle before it is read.
        sliderUi->SetMinValue(-wheelDrive->maxAngle);
        sliderUi->SetMaxValue(wheelDrive->maxAngle);
        wheelDrive->angleinput = sliderUi->value();
    }
    // Developer shortcut: park in the current spot at once. Read once a frame (a key press is a
    // frame's event), not on every physics step of the frame.
    if (developerKeys && !isFinished && engine::Input::GetKeyDown(engine::KeyCode::Alpha1)) {
        // A rush run keeps every spot in the list; the open one is randomNext.
        const std::size_t open = currentGameMode == 2 ? static_cast<std::size_t>(std::max(randomNext, 0)) : 0;
        if (open < parkSpots.size() && parkSpots[open]) {
            ParkOnay& spot = *parkSpots[open];
            FinishGame(spot);
            // After the park the run may have drawn the same spot again as its next one; it then
            // stays open, otherwise it is closed.
            if (currentGameMode == 2) spot.gameObject().SetActive(randomNext == static_cast<int>(open));
        }
    }
    AdvanceClock(engine::Time::deltaTime);
    AdvanceDoubleCoins(engine::Time::deltaTime);
    // An offer that needs a video cannot be kept without the network.
    if (!RewardedVideoRequests::isConnected()) Show(doubleCoinButton, false);
}

void GameManagement::OnApplicationQuit() { SaveFuel(); }

void GameManagement::SaveFuel() {
    if (CarGasoline* tank = carGasoline.get()) tank->SaveCurrentGasoline();
}

// ---- fuel ----------------------------------------------------------------------------------------

void GameManagement::OpenGasolineEmptyPanel() {
    // The not-enough-coins panel replaces this one until a refill; the empty check asks every frame.
    if (!enoughMoneyForGasPanel || !enoughMoneyForGasPanel->activeSelf()) Show(fuelEmptyPanel, true);
    // The pedal and the lever set isTimerStarted again, and the next report of an empty tank stops
    // the clock once more.
    isTimerStarted = false;
    isGasolineEmpty = true;
}

void GameManagement::BuyGasoline() {
    CarGasoline* tank = carGasoline.get();
    if (!tank) return;
    // The price is for a whole tank, whatever is left in it. The balance is then read afresh from
    // the store, and one equal to the price is enough and leaves 0.
    gasPrice = tank->currentGasTankSize * kGasCoinsPerLitre;
    playerCoin = Prefs::Get(Keys::PlayerCoin);
    if (playerCoin >= gasPrice) {
        // A balance the store did not take is no payment: the car stays dry, the coins stay.
        if (!Prefs::Set(Keys::PlayerCoin, playerCoin - gasPrice)) return;
        playerCoin -= gasPrice;
        RefillGasoline();
        return;
    }
    OpenEnoughMoneyForGasPanel();
}

void GameManagement::ShowRewardedForGasoline() {
    RewardedVideoRequests::ShowRewardedByType(RewardedVideoRequests::RewardType::Gas, this, 0.0f);
}

// Takes no coins itself: BuyGasoline has paid before it calls this. It closes both fuel panels,
// since either may be the one showing, and sets the vehicle, the clock and the engine sound going
// again.
void GameManagement::RefillGasoline() {
    if (CarGasoline* tank = carGasoline.get()) tank->RefillGasoline();
    Show(fuelEmptyPanel, false);
    Show(enoughMoneyForGasPanel, false);
    if (wheelDrive) wheelDrive->OnGameRetry();
    isTimerStarted = true;
    isGasolineEmpty = false;
    if (carObjectP)
        if (auto* engineSound = carObjectP->GetComponent<CarSoundManager>()) engineSound->SetSoundAfterGasolineFix();
}

void GameManagement::OpenEnoughMoneyForGasPanel() {
    Show(fuelEmptyPanel, false);
    Show(enoughMoneyForGasPanel, true);
}

void GameManagement::DisableCarGasoline() {
    if (CarGasoline* tank = carGasoline.get()) tank->SetEnabled(false);
}

// ---- clock -------------------------------------------------------------------------------------

void GameManagement::SetUpStarBar(const Levels& entry) {
    // Turns the three limits into bar segments over the time left, oneStarValue minus the elapsed
    // time. With limits of 100, 70 and 40 for one, two and three stars the segments are 0 to 40,
    // 40 to 70 and 70 to 100. The three-star bar empties after 30 s, the two-star bar after 60 s
    // and the one-star bar after 100 s. The limits must not rise from one star to three, or a
    // segment would have its minimum above its maximum.
    oneStarValue = entry.timeForOneStar + TIMER_ADD;
    twoStarValue = entry.timeForTwoStar + TIMER_ADD;
    threeStarValue = entry.timeForThreeStar + TIMER_ADD;
    if (timerParentSlider) timerParentSlider->SetMaxValue(oneStarValue);
    // Each segment covers its own span of the remaining time, so it drains only in its turn.
    auto segment = [](const engine::Ref<engine::Slider>& bar, float min, float max) {
        if (!bar) return;
        // The range is set before the value, which would otherwise be held within the bar's old
        // limits.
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
    // The clock and the bar start from the same number and fall together. The time has to be
    // filled in before the first tick, because AdvanceClock takes a negative levelTimer as already
    // expired.
    levelTimer = hellModeSliderValue = entry.timeForThreeStarHell + TIMER_ADD;
    if (hellModeTimer) {
        hellModeTimer->SetMaxValue(hellModeSliderValue);
        hellModeTimer->SetValue(hellModeSliderValue);
    }
    SetText(timerText, Whole(levelTimer));
}

void GameManagement::AdvanceClock(float dt) {
    // The lever and the pedals restart the clock; while a continue is offered they must not.
    if (!isTimerStarted || (continuePanel && continuePanel->activeSelf())) return;
    // The campaign clock counts up and has no fail of its own here; the code below this branch
    // counts down for the hell and rush modes.
    if (currentGameMode == 0) {
        levelTimer += dt;
        // One value feeds the star bars, and each holds it within its own range. With a one-star
        // limit of 100 and 45 s gone it is 55, which empties a 70 to 100 segment and leaves a 40
        // to 70 one partly full.
        const float v = oneStarValue - levelTimer;
        const Levels* own = LevelEntry(selectedLevelIndex);
        if (own && own->levelMode != LevelMode::NormalPark && oneStarSlider) oneStarSlider->SetValue(v);
        if (twoStarSlider) twoStarSlider->SetValue(v);
        if (threeStarSlider) threeStarSlider->SetValue(v);
        SetText(timerText, Whole(levelTimer));
        // Comparing for equality works because a slider stops at its minimum when the value given
        // to it lies lower.
        if (threeStarSlider && threeStarSlider->value() == threeStarSlider->minValue()) Show(threeStarKayan, true);
        if (twoStarSlider && twoStarSlider->value() == twoStarSlider->minValue()) Show(twoStarKayan, true);
        return;
    }
    if (levelTimer < 0.0f) return;  // expired: the fail screen was asked for once
    // Shown from ten seconds down, and asked for again on each later tick, which changes nothing
    // once it is visible.
    if (levelTimer <= 10.0f) Show(lastTenSec, true);
    levelTimer -= dt;
    SetText(timerText, Whole(levelTimer));
    if (hellModeTimer) hellModeTimer->SetValue(levelTimer);
    if (levelTimer <= 0.0f) {
        ++failScreenCount;
        // A level that has been won in the meantime isn't turned into a loss: OpenFailScreen
        // leaves at once when isFinished is set.
        OpenFailScreen();
    }
}

int GameManagement::StarCount() const {
    // A segment counts while anything is left in it; a slider the scene doesn't have counts as
    // empty.
    auto full = [](const engine::Ref<engine::Slider>& bar) { return bar && bar->value() != bar->minValue(); };
    // Tested from the best result down, as the three-star segment drains first. In the example of
    // limits 100, 70 and 40, parking after 45 s finds that one empty and the next at 55 above its
    // minimum of 40, so the result is two stars.
    if (full(threeStarSlider)) return 3;
    if (full(twoStarSlider)) return 2;
    if (full(oneStarSlider)) return 1;
    return 0;
}

// ---- lever and pedals ---------------------------------------------------------------------------

void GameManagement::SetLever(int value) {
    // The slider is the master when there is one: moving it raises the event that does the work,
    // and setting it to the position it already has does nothing. The branch below keeps the same
    // rule without a slider by comparing gearValue first.
    if (gearSlider) {
        gearSlider->SetValue(static_cast<float>(value));  // raises OnGearChanged when it moves
        return;
    }
    if (gearValue == value) return;
    gearValue = value;
    OnGearChanged();
}

void GameManagement::SetGearP() {
    // Moving the lever to P puts the brake on through ApplyGear, so frenKes has to follow it; the
    // other way round the brake would stay on.
    SetLever(kLeverP);
    frenKes();
}

void GameManagement::OnGearChanged() {
    // The slider's position is copied before anything reads gearValue. Moving the lever also
    // starts the level clock, even if no pedal was touched.
    if (gearSlider) gearValue = static_cast<int>(gearSlider->value());
    isTimerStarted = true;
    // All highlights go out first and one comes back at the end. ApplyGear may move the lever
    // again, from R to N on a car still rolling forward, so the highlight is chosen after it.
    for (auto& image : gearActiveImages) Show(image, false);
    ApplyGear(gearValue);
    ShowGearHighlight();
}

void GameManagement::OnTutorialGear() {
    for (auto& image : gearActiveImages) Show(image, false);
    // Outside the lesson the tutorial lever changes no gear; the highlight is then simply drawn
    // again from the main lever.
    if (InGameTutorial::isInGameTutorial && tutorialGear) {
        const int value = static_cast<int>(tutorialGear->value());
        ApplyGear(value);
        if (value == kLeverP) {
            // The lesson is closed before the main lever moves to P, so the events of that move
            // find it finished.
            if (InGameTutorial::instance) InGameTutorial::instance->FinishTutorial();
            // The lever's own change event starts the park hold of the spot the car stands in.
            SetLever(kLeverP);
        }
    }
    ShowGearHighlight();
}

// What a lever position asks of the drive model: D and R drive with the brake let go, N rolls
// free, P holds the car on the brake.
void GameManagement::ApplyGear(int value) {
    switch (value) {
        case kLeverD:
            ileriVites();
            frenKes();
            PlayGearClips(DGearClip);
            gearBrake = true;
            break;
        case kLeverN:
            bosVites();
            frenKes();
            PlayGearClips(NGearClip);
            // Unlike the other three positions, N leaves gearBrake as it was.
            break;
        case kLeverR:
            // May send the lever on to N, in which case the change event has already run the N
            // case by the time this call returns.
            geriVites();
            frenKes();
            PlayGearClips(RGearClip);
            gearBrake = true;
            break;
        case kLeverP:
            bosVites();
            fren();
            PlayGearClips(PGearClip);
            gearBrake = true;
            break;
        // A position outside 0 to 3 changes neither gear nor brake.
        default:
            break;
    }
}

void GameManagement::ShowGearHighlight() {
    // Reads the slider again, because ApplyGear can have moved it since gearValue was taken. A
    // position without an image in the list lights nothing.
    if (gearSlider) gearValue = static_cast<int>(gearSlider->value());
    if (gearValue >= 0 && static_cast<std::size_t>(gearValue) < gearActiveImages.size())
        Show(gearActiveImages[static_cast<std::size_t>(gearValue)], true);
}

void GameManagement::ileriVites() {
    if (!wheelDrive) return;
    // vites is the drive direction, 1 forward, 0 neutral and -1 reverse, and the gas input is a
    // copy of it.
    wheelDrive->vites = 1;
    wheelDrive->torque = 30.0f;
    // The gas input follows the drive direction while the pedal is held: a foot already on the
    // gas when the lever reaches D drives at once, without lifting and pressing again.
    if (isGasPedalPushing) wheelDrive->gasinput = wheelDrive->vites;
}

void GameManagement::bosVites() {
    if (!wheelDrive) return;
    wheelDrive->vites = 0;
    // Cleared along with the direction, so a pedal still held down stops driving the car in
    // neutral.
    wheelDrive->gasinput = 0;
}

void GameManagement::geriVites() {
    // Decided before the lever moves: landing on N runs bosVites, which sets vites to 0, and the
    // same test would then no longer see a car in forward gear.
    const bool rollingForward = wheelDrive && wheelDrive->speed > kReverseShiftSpeed && wheelDrive->vites == 1;
    // A car in forward gear above kReverseShiftSpeed gets N in place of R. Called from ApplyGear
    // the lever already stands on R, so asking for R again raises no second event.
    SetLever(rollingForward ? kLeverN : kLeverR);
    if (!wheelDrive) return;
    wheelDrive->vites = -1;
    // As in D; a lever that landed on N does not drive.
    if (isGasPedalPushing && !rollingForward) wheelDrive->gasinput = wheelDrive->vites;
}

void GameManagement::gas() {
    isFirstGas = true;
    isGasPedalPushing = true;
    // The first press of the pedal starts the level clock, and so does a press after something has
    // stopped it.
    if (!isTimerStarted) isTimerStarted = true;
    if (!wheelDrive) return;
    wheelDrive->isPressedGas = true;
    // The pedal carries no direction of its own: it hands on 1 in D, 0 in N and -1 in R.
    wheelDrive->gasinput = wheelDrive->vites;
    // A kinematic body doesn't answer to forces, so a car that was held that way would not move
    // off.
    if (auto* body = wheelDrive->GetComponent<engine::Rigidbody>()) body->SetKinematic(false);
    wheelDrive->timer = wheelDrive->MAX_TIMER;
}

void GameManagement::gasKes() {
    isGasPedalPushing = false;
    if (!wheelDrive) return;
    // vites stays as it is, so the next press drives in the same direction.
    wheelDrive->gasinput = 0;
    wheelDrive->isPressedGas = false;
}

void GameManagement::fren() {
    // Set before the drive model is tested, so the pedal's state is right even without a vehicle.
    isBrakePedalPushing = true;
    if (!wheelDrive) return;
    // A squeal tells the player the car was really braked; it does not follow the effects switch.
    if (wheelDrive->speed > kBrakeClipSpeed && audioSource && brakeSound) audioSource->PlayOneShot(brakeSound);
    // The full brake torque is applied at once, taken from the upgrade or the catalogue value that
    // SpawnCar chose. frenKes sets it back to 0.
    wheelDrive->handBrake = wheelDrive->brakeTorque;
    wheelDrive->timer = wheelDrive->MAX_TIMER;
}

void GameManagement::frenKes() {
    isBrakePedalPushing = false;
    if (wheelDrive) wheelDrive->handBrake = 0.0f;
}

// The three steering buttons write an end position, not a step: with a maxAngle of 35, sag gives
// 35, sol gives -35 and duz returns to 0.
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
    // A number that doesn't fit the list, such as an old stored one, is refused before anything is
    // hidden, so the present control stays in use.
    if (index < 0 || static_cast<std::size_t>(index) >= controllerList.size()) {
        engine::Log::Error("GameManagement: there is no steering control " + std::to_string(index));
        return;
    }
    for (auto& control : controllerList) Show(control, false);
    Show(controllerList[static_cast<std::size_t>(index)], true);
    // Stored with each change, because Start reads this key to bring back the player's control in
    // the next level.
    Prefs::Set(Keys::ControllerIndex, index);
    controllerIndex = index;
}

void GameManagement::ChangeController() {
    if (controllerList.empty()) return;
    // Steps through 0, 1, 2 and back to 0. The overload with an index checks the result against
    // the list.
    const int next = (controllerIndex + 1) % 3;
    // Steering is centred before the switch, as the control being hidden can no longer bring its
    // last angle back to 0.
    if (wheelDrive) wheelDrive->angleinput = 0.0f;
    // A wheel left turned would steer again the next time it is chosen.
    if (steeringWheel) steeringWheel->wheelAngle = 0.0f;
    ChangeController(next);
}

void GameManagement::PauseGame() {
    engine::Time::timeScale = 0.0f;
    isPaused = true;
    // Mutes the car's own audio source alone; EscapeKey adds the pause of the whole audio output.
    MuteCarSound(true);
}

void GameManagement::ResumeGame() {
    engine::Time::timeScale = 1.0f;
    MuteCarSound(false);
}

// Unlike PauseGame this changes the time scale and nothing else: isPaused and the car's sound stay
// as they are.
void GameManagement::FreezeTimerControlPanel() { engine::Time::timeScale = kPauseTimeScale; }

void GameManagement::ResumeTimerControlPanel() {
    engine::Time::timeScale = 1.0f;
    ResumeGame();
}

void GameManagement::EscapeKey() {
    // With the level over or a continue on offer, another panel holds the screen and the back key
    // is ignored.
    if (isFinished || (continuePanel && continuePanel->activeSelf())) return;
    // The lesson's parked panel asks for the tutorial lever; a pause over it would hide the ask.
    if (InGameTutorial::instance && InGameTutorial::instance->IsParkedPanelShown()) return;
    // The same key opens and closes the pause, so the flag is flipped first and the panel, the
    // time scale and the audio output all follow its new value.
    isPaused = !isPaused;
    Show(pausedPanel, isPaused);
    if (isPaused) PauseGame();
    else ResumeGame();
    engine::AudioListener::SetPause(isPaused);
}

void GameManagement::OpenParkGearHelp(bool isOpen) { Show(parkGearHelp, isOpen); }

void GameManagement::PlayParkSpotClip() {
    if (isParkSpotClipPlayed) return;
    if (isEffectsOpen() && audioSource && parkSpotClip) audioSource->PlayOneShot(parkSpotClip);
    // Set even if the effects are off, so the clip isn't made up for later while the flag stands.
    isParkSpotClipPlayed = true;
}

void GameManagement::PlayGearClips(const std::shared_ptr<engine::AudioClip>& clip) {
    if (isEffectsOpen() && audioSource && clip) audioSource->PlayOneShot(clip);
}

bool GameManagement::isEffectsOpen() const { return Prefs::Get(Keys::Effects) == 1; }

void GameManagement::OpenCarSound() {
    if (carObjectP)
        if (auto* engineSound = carObjectP->GetComponent<CarSoundManager>()) engineSound->SetEnabled(true);
    // Undoes the half volume that CountDown set for the ignition clip.
    if (audioSource) audioSource->volume = 1.0f;
}

void GameManagement::OpenListener() { engine::AudioListener::SetPause(false); }

engine::AudioSource* GameManagement::VehicleAudio() const {
    return carObjectP ? carObjectP->GetComponent<engine::AudioSource>() : nullptr;
}

void GameManagement::MuteCarSound(bool mute) {
    if (engine::AudioSource* source = VehicleAudio()) source->mute = mute;
}

// ---- finish ------------------------------------------------------------------------------------

namespace {

void SetBar(const engine::Ref<engine::Slider>& bar, float max, int value) {
    if (!bar) return;
    // The range comes before the value, as in SetUpStarBar, so the value isn't cut to the old
    // range.
    bar->SetMinValue(0.0f);
    bar->SetMaxValue(max);
    bar->SetValue(static_cast<float>(value));
}

}  // namespace

// The flag is static and so survives the change of scene: OpenBonusLevel sets it in one level, the
// next one reads it, and ReturnToMenu takes it back.
bool GameManagement::IsBonusLevel() { return MenuReturnFlags::isBonus; }

void GameManagement::ShowStars(bool visible) {
    for (auto& star : stars) Show(star, visible);
}

void GameManagement::ShowStarOffs(bool visible) {
    for (auto& star : starOffObjects) Show(star, visible);
}

void GameManagement::SetTickGroupAlpha(float alpha) {
    if (parkSpotTickGroup) parkSpotTickGroup->alpha = alpha;
}

// Meant to run after SeasonProgress or HellProgress, which show these images; in the other order
// they would come back.
void GameManagement::HideSeasonImages() {
    Show(seasonEndImageHell, false);
    ShowStars(false);
    ShowStarOffs(false);
    Show(seasonEndImageParent, false);
    Show(seasonEndImage, false);
}

void GameManagement::SeasonProgress() {
    Show(seasonEndImageParent, true);
    Show(seasonEndImage, true);
    Show(seasonEndImageHell, false);
    // Whole percent of 150 stars, with the remainder dropped: 45 stars give 4500 / 150 = 30, and
    // 46 stars still give 30. Rewards has to have added this level's stars before.
    const int p = Prefs::Get(Keys::TotalStarCount) * 100 / 150;
    SetText(progressText, "%" + std::to_string(p));
    SetBar(progressBar, 150.0f, p);
}

void GameManagement::HellProgress() {
    Show(seasonEndImageParent, true);
    Show(seasonEndImageHell, true);
    Show(seasonEndImage, false);
    int finished = 0;
    // Counts finished levels one by one from their own keys, 1 to 50, so no separate total has to
    // be kept in step. 13 finished levels give 1300 / 50 = 26 percent.
    for (int k = 1; k <= 50; ++k) finished += Prefs::Get(Keys::HellModeLevel(k)) == 1 ? 1 : 0;
    const int p = finished * 100 / 50;
    SetText(progressText, "%" + std::to_string(p));
    SetBar(progressBar, 50.0f, p);
}

void GameManagement::FirstPlayMarker(int sel, bool hell) {
    if (IsBonusLevel()) {
        // A bonus level is marked by its scene name and neither `sel` nor `hell` matters. List
        // positions start at 0 and the keys at 1, so the first scene marks number 1; a name not in
        // the list marks nothing.
        if (const int i = BonusScenes::IndexOf(AsyncLoad::levelName); i >= 0) Prefs::Set(Keys::BonusFirstPlay(i + 1), 1);
        return;
    }
    Prefs::Set(hell ? Keys::ImpossibleFirstPlay(sel) : Keys::SeasonFirstPlay(sel), 1);
}

void GameManagement::FinishGame(ParkOnay& spot) {
    if (isFinished) return;  // a second finish would pay twice
    cameraManager.SetCollisionAvoidance(false);
    if (currentGameMode == 2) {
        RushMode::Park(*this);  // a run never ends on a park; it picks its own next spot
        return;
    }
    // The position is looked up before anything is removed, since both the tick row and the spot
    // list are cut by it below.
    auto it = std::find_if(parkSpots.begin(), parkSpots.end(), [&](const auto& s) { return s.get() == &spot; });
    if (!parkSpotTicks.empty() && it != parkSpots.end()) {
        // One index serves both lists because a finished spot and its tick are taken out together,
        // which keeps spot i and tick i a pair.
        const auto i = static_cast<std::size_t>(it - parkSpots.begin());
        if (i < parkSpotTicks.size()) {
            if (parkSpotTicks[i])
                if (engine::Transform* tick = parkSpotTicks[i]->transform().Find("ParkTick"))
                    tick->gameObject().SetActive(true);
            // The tick after the finished one is recoloured here, while the indices still match;
            // after the erase it would stand at i.
            if (i + 1 < parkSpots.size() && i + 1 < parkSpotTicks.size() && parkSpotTicks[i + 1])
                if (auto* image = parkSpotTicks[i + 1]->GetComponent<engine::Image>()) image->colour = finishedTickColor;
            parkSpotTicks.erase(parkSpotTicks.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
    // Brings the next spot to the front of the list. An empty list after this means that the last
    // spot is done and the end screen follows.
    if (currentGameMode != 2 && it != parkSpots.end()) parkSpots.erase(it);
    if (!parkSpots.empty()) {
        // Parking with spots left isn't an end: the clock runs on, the next spot opens, and the
        // arrow and the hint point to it. The hint closes itself after kNextSpotHintSeconds.
        isTimerStarted = true;
        if (auto* aim = GetComponent<LookAtTarget>()) aim->StartAiming();
        if (currentGameMode == 2) return;  // the rush run picks its own next spot
        parkSpots.front()->gameObject().SetActive(true);
        Show(carArrowObject, true);
        Show(goToNextSpot, true);
        Invoke([this] { CloseGoToNextSpot(); }, kNextSpotHintSeconds);
        return;
    }

    Show(continuePanel, false);
    const int sel = Prefs::Get(Keys::SelectedLevel);
    Show(successGroup, true);
    Show(finishScreen, true);
    Show(failGroup, false);
    Show(gameScreen, false);
    const bool bonus = IsBonusLevel();
    // The campaign list decides the mode for a bonus level too; the coins then come from its own entry.
    const Levels* own = LevelEntry(sel);
    // Comes before SeasonProgress and HellProgress because these read the star total and the level
    // flags that it writes; later, they would leave this win out. The null test also covers
    // Rewards, which looks up the same entry again.
    if (own && own->levelMode == LevelMode::NormalPark) Rewards(sel, bonus);

    if (currentGameMode == 0) {
        if (progressText) progressText->gameObject().SetActive(false);
        // From the next start of this level on, isFirstPlay is false and the smaller replay pay
        // applies. The value held for this run stays as it was.
        Prefs::Set(Keys::IsFirstPlay(selectedLevelIndex), 1);
        SeasonProgress();
    } else if (currentGameMode == 1) {
        Prefs::Set(Keys::IsFirstPlayHell(selectedLevelIndex), 1);
        HellProgress();
        // The hell mode gives no stars, so neither the won nor the missing ones are shown.
        ShowStars(false);
        ShowStarOffs(false);
    }

    for (auto& object : gameFinishObjects) Show(object, false);
    if (wheelDrive) wheelDrive->OnGameFinished();
    if (currentGameMode == 0) {
        Prefs::Set(Keys::FinishedLevel(sel), 1);
        // The furthest level moves on only if it is the one just won: with LastLevel 7, winning 7
        // makes it 8, while winning 3 again leaves it at 7.
        if (Prefs::Get(Keys::LastLevel) == sel) Prefs::Set(Keys::LastLevel, sel + 1);
        if (bonus) {
            WriteBonusTexts();
            // SeasonProgress has just shown these images for mode 0, and a bonus level belongs to
            // no season, so they go away again here.
            HideSeasonImages();
        }
    } else if (currentGameMode == 1) {
        Prefs::Set(Keys::FinishedLevelHell(sel), 1);
        if (Prefs::Get(Keys::LastLevelHell) == sel) Prefs::Set(Keys::LastLevelHell, sel + 1);
        if (bonus) HideSeasonImages();
    }
    SetTickGroupAlpha(0.0f);
    EndOfLevelCameras();
    if (driftCamera) driftCamera->ChangeCameraForFinish();
    // From here on a late time-out or another park is turned away at the top of OpenFailScreen and
    // FinishGame.
    isFinished = true;
    MuteCarSound(true);
}

void GameManagement::Rewards(int sel, bool bonus) {
    // The clock is stopped before the stars are counted, so the result can't drain further on the
    // end screen.
    isTimerStarted = false;
    const int s = StarCount();
    // Two stars show the objects 0 and 1 and hide the rest. With none the objects are left as they
    // are.
    if (s > 0)
        for (std::size_t i = 0; i < stars.size(); ++i) Show(stars[i], static_cast<int>(i) < s);

    // Not null when FinishGame calls, as it has tested the same lookup. A bonus level then swaps
    // in its own entry, or keeps this one after logging that it has none.
    const Levels* entry = LevelEntry(sel);
    if (bonus && dataManager) {
        const auto& list = dataManager->levelData.bonusLevels;
        if (sel >= 0 && static_cast<std::size_t>(sel) < list.size()) entry = &list[static_cast<std::size_t>(sel)];
        else engine::Log::Error("GameManagement: the catalogue has no bonus level " + std::to_string(sel));
    }
    // Campaign and hell wins add a fixed extra, bonus levels don't: an entry of 400 pays 1000 for
    // a first win and one of 100 pays 350 for a replay, while a bonus entry of 400 pays 400.
    const float coins = isFirstPlay ? entry->firstWinCoin + (bonus ? 0.0f : 600.0f)
                                    : entry->secondWinCoin + (bonus ? 0.0f : 250.0f);
    SetText(coinText, Whole(coins));
    // Kept for ShowRewardedForDoubleGain, which offers to double this amount.
    endGameWinCoin = coins;
    // With nothing won there is nothing to double, so the offer goes.
    if (coins == 0.0f) Show(doubleCoinButton, false);
    if (dataManager) dataManager->playerData.GainCoin(coins);

    auto hideBar = [this] {
        if (progressBar) progressBar->gameObject().SetActive(false);
    };
    if (currentGameMode == 0 && isFirstPlay) {
        // The car licence is the first campaign level's; a bonus level numbered 1 (the trailer
        // level) is another vehicle's and awards its own licence.
        if (Prefs::Get(Keys::carLicense) == 0 && sel == 1 && !bonus) {
            engine::Log::Info("CARLICENSE SETLENDİ");
            Prefs::Set(Keys::carLicense, 1);
        }
        hideBar();
        // A first win has no earlier score to take off, so all its stars go into the total. The
        // score stored next is what a later replay is compared with.
        Prefs::Set(Keys::TotalStarCount, Prefs::Get(Keys::TotalStarCount) + s);
        Prefs::Set(Keys::LevelScore(sel), s);
        // Levels 10, 20, 30 and so on close a season. A level without a row in the table skips the
        // season screen, but the return flags are cleared in both cases.
        if (sel % 10 == 0) {
            if (const SeasonEndRow* row = SeasonEndRows::Season(sel)) SeasonEnd(*row);
            MenuReturnFlags::Clear();
        }
        FirstPlayMarker(sel, false);
    } else if (currentGameMode == 1 && isFirstPlay) {
        // HellProgress counts these keys right after Rewards, so this win is already in the
        // percentage shown.
        Prefs::Set(Keys::HellModeLevel(sel), 1);
        FirstPlayMarker(sel, true);
        if (sel % 10 == 0) {
            if (const HellSeasonEndRow* row = SeasonEndRows::Hell(sel)) {
                HellSeasonEnd(*row);
                // SeasonEnd picks its picture itself, whereas HellSeasonEnd leaves the picture and
                // the button colour to this caller.
                ShowBonusPicture(row->picture);
                TintNextButton();
            }
            MenuReturnFlags::Clear();
        }
    } else if (currentGameMode == 0) {
        hideBar();
        // A replay adds only what it improves: an old score of 1 and a new one of 3 raise the
        // total by 2. An equal or lower result changes neither the score nor the total.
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

namespace {

engine::Ref<engine::GameObject> ClassObject(const GameManagement& level, int carClass) {
    switch (carClass) {
        case 0: return level.carClassA;
        case 1: return level.carClassB;
        case 2: return level.carClassC;
        case 3: return level.carClassD;
        // An unknown class gives an empty reference, which Show passes over.
        default: return {};
    }
}

}  // namespace

void GameManagement::SeasonEnd(const SeasonEndRow& row) {
    // Applies one table row: it stores what the season unlocks and fills the end screen to match.
    // The row holds its keys as text, so they are wrapped into an IntKey here, and a wrong name in
    // the table would write a key that nobody reads.
    Prefs::Set(Keys::LastSeason, row.lastSeason);
    SetText(seasonFinishText, Translate(std::string(row.seasonText)));
    Prefs::Set(IntKey(std::string(row.classKey)), 1);
    openedClass = row.openedClass;
    Show(ClassObject(*this, row.openedClass), true);
    SetText(openedClassText, Translate(std::string(row.classLabel)));
    Prefs::Set(IntKey(std::string(row.bonusValueKey)), 1);
    // One name does two jobs here: it is the key that is set to 1 and, kept in BonusLevel, the
    // scene that OpenBonusLevel loads.
    Prefs::Set(IntKey(std::string(row.bonusLevel)), 1);
    BonusLevel = std::string(row.bonusLevel);
    ShowBonusPicture(row.picture);

    if (!row.bonusText.empty()) SetText(firstPlayBonusText, std::string(row.bonusText));
    // Due only if the row names a licence and the store holds 0 for it.
    const bool licenceDue = !row.licenseKey.empty() && Prefs::Get(IntKey(std::string(row.licenseKey))) == 0;
    if (licenceDue) {
        // Replaces the row's own bonus text written just above. Without a licence due that text is
        // hidden and the second one shown in its place.
        SetText(firstPlayBonusText, Translate(std::string(row.licenseWord)));
    } else {
        if (firstPlayBonusText) firstPlayBonusText->gameObject().SetActive(false);
        Show(secondPlayBonusText, true);
    }
    if (row.opensHell) Prefs::Set(Keys::HellOpen, 1);
    Show(playBonusButton, true);
    // With this set, the first press on an end-screen button leads to the season panel before it
    // leads out of the level.
    if (row.reroutesButtons) {
        TintNextButton();
        OnSeasonFinished();
    }
}

void GameManagement::HellSeasonEnd(const HellSeasonEndRow& row) {
    const IntKey classKey{std::string(row.classKey)};
    // The class is announced a single time: with its key already at 1, the texts, the class object
    // and the rerouted buttons are skipped and the bonus level below is still unlocked.
    if (Prefs::Get(classKey) == 0) {
        engine::Log::Info(std::string(row.log));
        SetText(seasonFinishText, Translate(std::string(row.seasonText)));
        Show(ClassObject(*this, row.openedClass), true);
        openedClass = row.openedClass;
        Prefs::Set(classKey, 1);
        SetText(openedClassText, Translate(std::string(row.classLabel)));
        OnSeasonFinished();
    }
    Prefs::Set(IntKey(std::string(row.bonusValueKey)), 1);
    // Here the key to unlock and the scene to load are separate fields of the row, unlike in
    // SeasonEnd, where one name serves for both.
    Prefs::Set(IntKey(std::string(row.bonusUnlockKey)), 1);
    BonusLevel = std::string(row.bonusLevel);
    Show(playBonusButton, true);
}

// Shows the picture with this index and hides the others; an index that fits none, such as -1,
// hides them all.
void GameManagement::ShowBonusPicture(int picture) {
    for (std::size_t i = 0; i < bonusButtonPictures.size(); ++i)
        Show(bonusButtonPictures[i], static_cast<int>(i) == picture);
}

void GameManagement::TintNextButton() {
    if (!nextButton) return;
    if (auto* image = nextButton->GetComponent<engine::Image>()) image->colour = bonusNextButtonColor;
}

void GameManagement::CloseGoToNextSpot() { Show(goToNextSpot, false); }

void GameManagement::WriteBonusTexts() {
    // Writes a key named after the running scene, and only for a name in the bonus list, so other
    // scene names don't end up in the store.
    if (BonusScenes::IndexOf(AsyncLoad::levelName) >= 0) Prefs::Set(IntKey(AsyncLoad::levelName), 1);
    // Indexed by levelCarType from 0 to 3, so the order of these keys has to follow the vehicle
    // kinds. A new kind needs an entry here and a wider range test below.
    static const IntKey* const kLicences[] = {&Keys::carLicense, &Keys::busLicense, &Keys::romorkLicense,
                                              &Keys::truckLicense};
    if (levelCarType < 0 || levelCarType > 3) {
        engine::Log::Error("GameManagement: no licence for vehicle kind " + std::to_string(levelCarType));
        return;
    }
    const IntKey& key = *kLicences[levelCarType];
    // A licence already held brings up no card a second time.
    if (Prefs::Get(key) != 0) return;
    OpenLicenseLater(key.name());
}

void GameManagement::OpenCarLicense() { OpenLicenseLater(Keys::carLicense.name()); }

void GameManagement::OpenLicenseLater(const std::string& key) {
    Show(bonusFinishPanel, true);
    Show(driverLicensePanel, true);
    // The lambda takes a copy of the key, because the caller's string may be gone when the delay
    // ends.
    Invoke([key] { LicenseCardRequests::OpenLicense(key); }, kLicenseDelay);
}

// ---- failure and continue ----------------------------------------------------------------------

void GameManagement::OpenRetryPanel() {
    // The count is compared before it is raised: the first crash sees 0 and gets the offer to
    // continue, the second sees 1 and fails the level. OnContinue doesn't reset it, so there is
    // one offer per level.
    if (crashCount++ >= 1) {
        OpenFailScreen();
        return;
    }
    if (wheelDrive) wheelDrive->OnGameFinished();
    Show(continuePanel, true);
    // Stops the clock while the player decides; AdvanceClock also checks for the open panel, as
    // the lever and the pedal could start it again.
    isTimerStarted = false;
}

void GameManagement::ShowRewardedForContinue() {
    RewardedVideoRequests::ShowRewardedByType(RewardedVideoRequests::RewardType::Chance, this, 0.0f);
}

void GameManagement::OnContinue() {
    // Reverses what the end of the level did: the car goes back on its trail, the driving screen
    // returns and the clock runs again, while the time already used stays used.
    if (waypointCreator) waypointCreator->Respawn();
    Show(continuePanel, false);
    if (wheelDrive && !wheelDrive->isEnabled()) {
        // Steering and gas are cleared before the drive model is switched on, so the car doesn't
        // start with the input held at the moment it stopped.
        wheelDrive->angleinput = 0.0f;
        wheelDrive->gasinput = 0;
        wheelDrive->SetEnabled(true);
    }
    for (auto& object : gameFinishObjects) Show(object, true);
    Show(successGroup, true);
    Show(failGroup, false);
    Show(finishScreen, false);
    Show(gameScreen, true);
    if (nextButton)
        if (auto* button = nextButton->GetComponent<engine::Button>()) button->interactable = true;
    ShowStars(true);
    if (driftCamera) driftCamera->cameraIndex = Prefs::Get(Keys::CameraIndex);
    // Driving again: the rigs look at the car again, not at the finish pivot, and keep out of walls.
    cameraManager.ChangeTargetComplete();
    cameraManager.SetCollisionAvoidance(true);
    // Ends the slow orbit that EndOfLevelCameras started.
    if (CameraRotate* rotate = OrbitOf(driftCamera)) rotate->y = 0.0f;
    // Opens the way for the next ending; while it is set, FinishGame and OpenFailScreen return at
    // once.
    isFinished = false;
    SetText(coinText, "0");
    SetText(progressText, "0");
    SetTickGroupAlpha(1.0f);
    if (wheelDrive) wheelDrive->OnGameRetry();
    isTimerStarted = true;
    if (carObjectP)
        if (auto* engineSound = carObjectP->GetComponent<CarSoundManager>()) engineSound->SetSoundAfterGasolineFix();
    rewardedIsWatched = true;
}

void GameManagement::OpenFailScreen() {
    // A level already won or lost keeps its screen: a late time-out must not pay the consolation
    // on top of a win.
    if (isFinished) return;
    cameraManager.SetCollisionAvoidance(false);
    Show(doubleCoinButton, false);
    if (wheelDrive) wheelDrive->OnGameFinished();
    Show(carArrowObject, false);
    for (auto& object : gameFinishObjects) Show(object, false);
    Show(continuePanel, false);  // a declined continue leaves through here
    Show(successGroup, false);
    Show(failGroup, true);
    Show(finishScreen, true);
    Show(gameScreen, false);

    // Without a next level the two remaining buttons close up into its places.
    auto rect = [](const engine::Ref<engine::GameObject>& o) -> engine::RectTransform* {
        return o ? o->GetComponent<engine::RectTransform>() : nullptr;
    };
    engine::RectTransform* back = rect(backButton);
    engine::RectTransform* retry = rect(retryButton);
    engine::RectTransform* next = rect(nextButton);
    // Order matters: the back button takes the retry button's place before that one moves on to
    // the next button's place. The other way round both would end up on the same spot.
    if (back && retry) {
        back->anchorMin = retry->anchorMin;
        back->anchorMax = retry->anchorMax;
        back->anchoredPosition = retry->anchoredPosition;
    }
    if (retry && next) {
        retry->anchorMin = next->anchorMin;
        retry->anchorMax = next->anchorMax;
        retry->anchoredPosition = next->anchoredPosition;
        retry->sizeDelta = next->sizeDelta;
        // Both objects are known to exist here, since their rects were found. The retry button
        // takes over colour and size as well, so it looks like the button it replaces.
        auto* from = nextButton->GetComponent<engine::Image>();
        auto* to = retryButton->GetComponent<engine::Image>();
        if (from && to) to->colour = from->colour;
    }
    // Hidden after its place, size and colour have been copied.
    Show(nextButton, false);
    ShowStars(false);

    if (driftCamera) driftCamera->ChangeCameraForFinish();
    isFinished = true;
    // A zero to start from; the campaign and hell branches below write the consolation over it.
    SetText(coinText, "0");
    SetText(progressText, "0");

    const int sel = Prefs::Get(Keys::SelectedLevel);
    // Shows and pays the same amount, for the campaign and hell modes; the rush run settles its
    // end in RushMode::End.
    auto consolation = [this] {
        SetText(coinText, Whole(kFailConsolation));
        if (dataManager) dataManager->playerData.GainCoin(kFailConsolation);
    };
    if (currentGameMode == 0) {
        // Shows the season image, while the bar and the percentage it filled are hidden again
        // right after.
        SeasonProgress();
        if (progressBar) progressBar->gameObject().SetActive(false);
        if (progressText) progressText->gameObject().SetActive(false);
        consolation();
        // Marks the level as tried, not as won: IsFirstPlay isn't written in this branch, so a
        // later win still gets the first-win pay.
        FirstPlayMarker(sel, false);
    } else if (currentGameMode == 1) {
        Prefs::Set(Keys::ImpossibleFirstPlay(sel), 1);
        HellProgress();
        consolation();
        ShowStarOffs(false);
        FirstPlayMarker(sel, true);
    } else if (currentGameMode == 2) {
        RushMode::End(*this);
    }
    // Placed after the mode branches because SeasonProgress and HellProgress show these images,
    // which a bonus level doesn't use.
    if (IsBonusLevel()) {
        engine::Log::Info("u failed Bonus");
        Show(seasonEndImageHell, false);
        ShowStarOffs(false);
        Show(seasonEndImageParent, false);
        Show(seasonEndImage, false);
    }
    SetTickGroupAlpha(0.0f);
    SaveFuel();
    SetCameraFail();
    MuteCarSound(true);
    // Lifts a pause of the whole audio output; the car itself stays silent through its own mute
    // above.
    OpenListener();
    EndOfLevelCameras();
}

namespace {

// The four switches are written together, so the view left behind is turned off in the same step.
// The callers here set one of them to true.
void SetViews(engine::Animator& animator, bool topDown, bool freeLook, bool longLook, bool closerLook) {
    animator.SetBool("TopDown", topDown);
    animator.SetBool("FreeLook", freeLook);
    animator.SetBool("LongLook", longLook);
    animator.SetBool("CloserLook", closerLook);
}

}  // namespace

void GameManagement::EndOfLevelCameras() {
    cameraManager.ChangeTargetComplete();
    // Both calls aim the same four rigs, so the later one decides: they follow and look at the
    // vehicle's "CamRig". The first one's look target stands only if that child is missing.
    cameraManager.ChangeTargetForFinish();
    // A slow orbit around the car on the end screens.
    if (CameraRotate* rotate = OrbitOf(driftCamera)) rotate->y = CameraRotate::kEndScreenOrbit;
}

void GameManagement::SetCameraFail() {
    if (cameraAnimator) SetViews(*cameraAnimator, false, false, true, false);
}

void GameManagement::SetCameraContiune() {
    if (!cameraAnimator) return;
    // The stored view numbers mean 0 top-down, 1 free look, 2 long look and 3 closer look.
    switch (Prefs::Get(Keys::CameraIndex)) {
        case 0: SetViews(*cameraAnimator, true, false, false, false); break;
        case 1: SetViews(*cameraAnimator, false, true, false, false); break;
        case 2: SetViews(*cameraAnimator, false, false, true, false); break;
        case 3: SetViews(*cameraAnimator, false, false, false, true); break;
        default: break;  // an unknown view leaves the camera where it is
    }
}

// ---- season-finish rerouting ----------------------------------------------------------------------

void GameManagement::OnSeasonFinished() {
    // The buttons are rebuilt rather than re-listened so no click queued on the old ones lands.
    for (auto* button : {&retryButton, &nextButton, &backButton, &playBonusButton})
        if (*button)
            if (auto* old = (*button)->GetComponent<engine::Button>()) engine::Object::Destroy(old);
    // Starts a chain: AddCompButton puts on new buttons that open the season panel, and AddNext
    // later gives them their direct ways out of the level.
    Invoke([this] { AddCompButton(); }, kRebuildButtonsDelay);
}

void GameManagement::RebuildButton(const engine::Ref<engine::GameObject>& button, void (GameManagement::*action)()) {
    // A scene may lack one of the buttons; the others are still rebuilt.
    if (!button) return;
    auto* component = button->AddComponent<engine::Button>();
    component->onClick.AddListener([this, action] { (this->*action)(); });
}

void GameManagement::AddCompButton() {
    RebuildButton(retryButton, &GameManagement::OpenSeasonFinishPanelRetryButton);
    RebuildButton(nextButton, &GameManagement::OpenSeasonFinishPanelNextButton);
    RebuildButton(backButton, &GameManagement::OpenSeasonFinishPanelBackButton);
    RebuildButton(playBonusButton, &GameManagement::OpenSeasonFinishPanelBonusButton);
}

void GameManagement::OpenSeasonFinishPanel(EndGameBehaviour choice) {
    Show(seasonFinishPanel, true);
    // AddNext runs after the delay and reads gameBehaviour then, so the value set on the next line
    // is in time, and of several presses the last one counts.
    Invoke([this] { AddNext(); }, kSeasonPanelSeconds);
    gameBehaviour = choice;
}

void GameManagement::OpenSeasonFinishPanelRetryButton() { OpenSeasonFinishPanel(EndGameBehaviour::Retry); }
void GameManagement::OpenSeasonFinishPanelNextButton() { OpenSeasonFinishPanel(EndGameBehaviour::Next); }
void GameManagement::OpenSeasonFinishPanelBackButton() { OpenSeasonFinishPanel(EndGameBehaviour::Back); }
void GameManagement::OpenSeasonFinishPanelBonusButton() { OpenSeasonFinishPanel(EndGameBehaviour::Bonus); }

void GameManagement::CloseSeasonFinishObject() { Show(seasonFinishPanel, false); }

void GameManagement::SetButtonAction(const engine::Ref<engine::GameObject>& button, void (GameManagement::*action)()) {
    if (!button) return;
    auto* component = button->GetComponent<engine::Button>();
    if (!component) return;
    // Old listeners go first, or one press would both open the season panel and leave the level. A
    // null action stops there and leaves a button that does nothing.
    component->onClick.RemoveAllListeners();
    if (action) component->onClick.AddListener([this, action] { (this->*action)(); });
}

void GameManagement::AddNext() {
    // After the season panel has had its time, the four end-screen buttons lead straight to their
    // actions, and the panel's own button gets the action the player had first pressed.
    SetButtonAction(playBonusButton, &GameManagement::OpenBonusLevel);
    SetButtonAction(retryButton, &GameManagement::RetryLevel);
    SetButtonAction(nextButton, &GameManagement::NextLevel);
    SetButtonAction(backButton, &GameManagement::ReturnToMenu);
    void (GameManagement::*chosen)() = nullptr;
    switch (gameBehaviour) {
        case EndGameBehaviour::Retry: chosen = &GameManagement::RetryLevel; break;
        case EndGameBehaviour::Next: chosen = &GameManagement::NextLevel; break;
        case EndGameBehaviour::Back: chosen = &GameManagement::ReturnToMenu; break;
        case EndGameBehaviour::Bonus: chosen = &GameManagement::OpenBonusLevel; break;
        case EndGameBehaviour::None: break;
    }
    // With no choice made this passes null, which leaves the panel's button without an action.
    SetButtonAction(seasonFinishButton, chosen);
    // Left in the store for the next scene: the garage is to be opened, at the class this season
    // unlocked.
    Prefs::Set(Keys::OpenGarage, 1);
    Prefs::Set(Keys::ShowingCarClass, openedClass);
}

void GameManagement::AddBonusLevel() {
    if (!playBonusButton) return;
    if (auto* button = playBonusButton->GetComponent<engine::Button>())
        button->onClick.AddListener([this] { OpenBonusLevel(); });
}

// ---- double coins -------------------------------------------------------------------------------

void GameManagement::ShowRewardedForDoubleGain() {
    // Hidden before the video is asked for, so a second press can't ask for the same reward again.
    Show(doubleCoinButton, false);
    const float amount = currentGameMode == 2 ? calculatedCoinForRush : endGameWinCoin;
    RewardedVideoRequests::ShowRewardedByType(RewardedVideoRequests::RewardType::DoubleBonus, this, amount);
}

void GameManagement::WriteDoubledValues(float DoubledValue) {
    doubleCoin = DoubledValue;
    // The value passed in is the full doubled sum, so the count starts at half of it: 1000 runs
    // from 500 up to 1000.
    lerpedCoin = DoubledValue * 0.5f;
    Show(doubleCoinButton, false);
    Show(coinEffect, true);
    Invoke([this] { CloseDoubleCoinEffect(); }, kDoubleCoinSeconds);
}

// Moves the shown number part of the way to its target each frame, faster while the gap is wide.
// With a target of 1000 and a frame of 0.02 s, 500 becomes 500 + 500 * 0.01 = 505. Once the gap is
// under 100 the step is less than one coin and is cut off. A doubleCoin of 0 means that no count
// is running.
void GameManagement::AdvanceDoubleCoins(float dt) {
    if (doubleCoin == 0.0f || lerpedCoin == doubleCoin) return;
    // Whole coins only: the count may stall short of the target, which the close then sets.
    lerpedCoin = std::trunc(lerpedCoin + (doubleCoin - lerpedCoin) * std::min(1.0f, dt * 0.5f));
    SetText(coinText, Whole(lerpedCoin));
}

void GameManagement::CloseDoubleCoinEffect() {
    Show(coinEffect, false);
    // Makes both values equal, which also ends the counting in AdvanceDoubleCoins.
    lerpedCoin = doubleCoin;
    SetText(coinText, Whole(lerpedCoin));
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
    // A second press would read the level stored by the first: from level 9 the first press stores
    // 10, and the second would take that for the end of a season and head for the menu.
    if (isLoading) return;
    const int selected = Prefs::Get(Keys::SelectedLevel);
    // Level 7 goes on to "Level8". A tenth level and a bonus level have no direct successor and
    // lead to the menu.
    if (!MenuReturnFlags::isBonus && selected % 10 != 0) {
        Prefs::Set(Keys::SelectedLevel, selectedLevelIndex + 1);
        AsyncLoad::levelName = "Level" + std::to_string(selectedLevelIndex + 1);
    } else {
        AsyncLoad::levelName = kMenuScene;
    }
    engine::SceneManager::LoadScene(kLoadingScene);
    isLoading = true;
    SaveFuel();
}

void GameManagement::RetryLevel() {
    // Retry can be pressed from the pause, and the time scale of 0 would otherwise carry over into
    // the next scene.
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
    SaveFuel();
    engine::SceneManager::LoadScene(kLoadingScene);
    const int n = selectedLevelIndex;
    // After a bonus level the flag is taken back and no panel is asked for. The stored season page
    // stays as well, because the level number counts bonus scenes here.
    if (MenuReturnFlags::isBonus) {
        MenuReturnFlags::isBonus = false;
        return;
    }
    if (currentGameMode == 2) {
        engine::Log::Info("Menu dönüşü rush paneli aç.");
        MenuReturnFlags::OpenRushPanel = true;
    } else if (currentGameMode == 0) {
        engine::Log::Info("Menu dönüşü season paneli aç.");
        // A tenth level doesn't ask for the season panel, while its page is still stored: level 23
        // gives page 2, level 20 also gives 2, and from 50 on nothing is written.
        if (n % 10 != 0) MenuReturnFlags::OpenSeasonPanel = true;
        if (const int page = SeasonPage(n); page >= 0) Prefs::Set(Keys::LastSeason, page);
    } else if (currentGameMode == 1) {
        engine::Log::Info("Menu dönüşü hell season paneli aç.");
        if (n % 10 != 0) MenuReturnFlags::OpenHellSeasonPanel = true;
        // Differs from the campaign at the tenth levels: 23 stores page 2, but 20 gives -1 and
        // keeps the page stored before.
        if (const int page = HellSeasonPage(n); page >= 0) Prefs::Set(Keys::LastHellSeason, page);
    }
}

void GameManagement::OpenBonusLevel() {
    MenuReturnFlags::Clear();
    // Set after Clear, so the flag stands whatever Clear resets. The next scene reads it to pick
    // its entry from the bonus list.
    MenuReturnFlags::isBonus = true;
    AsyncLoad::levelName = BonusLevel;
    engine::SceneManager::LoadScene(kLoadingScene);
    Prefs::Set(Keys::SelectedCar, selectedCarIndex);
    Prefs::Set(Keys::LastBonusName, BonusLevel);
    // From here the selected level is a zero-based position in the bonus list, the form BonusEntry
    // reads. A name not in the list leaves the stored level as it was.
    if (const int i = BonusScenes::IndexOf(BonusLevel); i >= 0) Prefs::Set(Keys::SelectedLevel, i);
}
