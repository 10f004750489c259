/*
 * Runs a rush by changing the level controller's fields; the class keeps no state of its own.
 * SetUp fixes the map's vehicle kind, fills the countdown and opens a drawn spot, Park then moves
 * the run from spot to spot while count and score grow, and End turns those totals into the stored
 * record and the coins. level.randomNext ties the steps together: it names the open spot, and the
 * direction arrow gets a copy after each draw.
 */
#include "game/level/RushMode.h"

#include "game/data/DataManager.h"
#include "game/data/Keys.h"
#include "game/data/Prefs.h"
#include "game/level/GameManagement.h"
#include "game/level/LookAtTarget.h"
#include "game/level/ParkOnay.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

#include <string>

namespace {

void Show(const engine::Ref<engine::GameObject>& object, bool visible) {
    if (object) object->SetActive(visible);
}

void SetText(const engine::Ref<engine::Text>& text, const std::string& value) {
    if (text) text->text = value;
}

// Null for -1, for an index past the end and for a level without spots, so callers can pass a draw
// straight in and test the result.
ParkOnay* SpotAt(GameManagement& level, int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= level.parkSpots.size()) return nullptr;
    return level.parkSpots[static_cast<std::size_t>(index)].get();
}

// The marker is kept per vehicle kind and written once; Park and End both call this, so a run
// without a park counts as played too.
void MarkFirstPlay(const GameManagement& level) {
    const IntKey marker = Keys::RushFirstPlay(RushMode::Kind(level));
    if (Prefs::Get(marker) == 0) Prefs::Set(marker, 1);
}

}  // namespace

// The upper bound of Range is exclusive: five spots give Range(0, 4), so 0 to 3.
int RushMode::Draw(int spotCount) { return spotCount < 2 ? 0 : engine::Random::Range(0, spotCount - 1); }

int RushMode::DrawNext(int spotCount, int parked) {
    int next = Draw(spotCount);
    const int drawable = spotCount - 1;
    // With two spots only index 0 can be drawn, so there is no other spot to move to and the
    // parked one is returned again.
    if (next == parked && drawable > 1) {
        engine::Log::Info("eskisiyle eşit oldu yeni generate edilcek.");
        // Drawing again could land on the parked spot once more and leave the run without an
        // open spot; one of the other drawable spots keeps the run going.
        next = engine::Random::Range(0, drawable - 1);
        // Skips over the parked index. With five spots and parked 2, the draw gives 0, 1 or 2,
        // which become 0, 1 or 3.
        if (next >= parked) ++next;
    }
    engine::Log::Info("open next: " + std::to_string(next));
    return next;
}

int RushMode::Multiplier(const DataManager* data, int selectedCar, int levelCarType) {
    if (levelCarType < 0 || levelCarType > 3 || !data) return 0;
    const auto& cars = data->carData.cars;
    if (selectedCar < 0 || static_cast<std::size_t>(selectedCar) >= cars.size()) return 0;
    const int m = cars[static_cast<std::size_t>(selectedCar)].carRushBonusMultiplier;
    return levelCarType == static_cast<int>(LevelCarType::Trailer) ? m * 2 : m;
}

// A kind outside the enumeration also falls to the default and keeps the player's car.
int RushMode::VehicleFor(int levelCarType, int selectedCar) {
    switch (static_cast<LevelCarType>(levelCarType)) {
        case LevelCarType::Bus: return kBusIndex;
        case LevelCarType::Truck: return kTruckIndex;
        default: return selectedCar;  // the car itself, or the car that pulls the trailer
    }
}

LevelCarType RushMode::Kind(const GameManagement& level) { return static_cast<LevelCarType>(level.levelCarType); }

void RushMode::SetUp(GameManagement& level, const Levels& entry) {
    if (Prefs::Get(Keys::RushTut) == 0) {
        Show(level.rushTutorialText, true);
        // The callback holds the level by reference, so it must not outlive the controller; it is
        // scheduled on the controller itself.
        level.Invoke([&level] { level.CloseRushTutorialText(); }, kTutorialSeconds);
    }
    if (level.hellModeTimer) level.hellModeTimer->gameObject().SetActive(true);
    Show(level.starBar, false);

    // Stored first, because the vehicle choice below and later Kind calls, which select the
    // preference keys, read it from the level.
    level.levelCarType = static_cast<int>(entry.levelCarType);
    level.selectedCarIndex = VehicleFor(level.levelCarType, level.selectedCarIndex);

    level.levelTimer = level.hellModeSliderValue = entry.timeForOneStar + GameManagement::TIMER_ADD;
    if (level.hellModeTimer) {
        level.hellModeTimer->SetMaxValue(level.hellModeSliderValue);
        level.hellModeTimer->SetValue(level.hellModeSliderValue);
    }
    SetText(level.timerText, "0");

    // The common start opened the first spot in name order; a run opens a drawn one instead.
    if (ParkOnay* first = SpotAt(level, 0)) first->gameObject().SetActive(false);
    // The draw can be 0 again, so the first spot is closed before this and reopened if it was
    // picked. Without spots the index is still 0 and SpotAt yields null.
    level.randomNext = Draw(static_cast<int>(level.parkSpots.size()));
    if (ParkOnay* open = SpotAt(level, level.randomNext)) open->gameObject().SetActive(true);
    if (auto* aim = level.GetComponent<LookAtTarget>()) aim->randomNext = level.randomNext;

    if (level.RushScoreGroup) level.RushScoreGroup->alpha = 1.0f;
    SetText(level.rushScoreShowText, "0");
}

void RushMode::Park(GameManagement& level) {
    // randomNext still names the spot just parked; it is saved before the draw overwrites it, and
    // DrawNext needs it to avoid that spot.
    level.currentSpot = level.randomNext;
    level.randomNext = DrawNext(static_cast<int>(level.parkSpots.size()), level.currentSpot);
    Show(level.carArrowObject, true);
    MarkFirstPlay(level);

    level.isTimerStarted = true;  // the park hold had stopped it
    if (ParkOnay* open = SpotAt(level, level.randomNext)) open->gameObject().SetActive(true);
    if (auto* aim = level.GetComponent<LookAtTarget>()) {
        aim->randomNext = level.randomNext;
        aim->StartAiming();
    }

    const int k = ++level.TotalRushModeParkCount;
    // Later parks are worth more: with multiplier 2, three parks add 2, 4 and 6 for a score of 12.
    // The text below shows the count, not this score.
    level.TotalRushModeScore += k * level.carRushBonusMultiplier();
    SetText(level.rushScoreShowText, std::to_string(k));
}

void RushMode::End(GameManagement& level) {
    MarkFirstPlay(level);
    Show(level.successGroup, true);
    Show(level.failGroup, false);
    Show(level.seasonEndImage, false);
    Show(level.seasonEndImageHell, false);
    Show(level.rushModeParentEnd, true);

    const LevelCarType kind = Kind(level);
    const float best = Prefs::Get(Keys::RushHighScore(kind));
    const int parks = level.TotalRushModeParkCount;
    if (level.progressText) {
        level.progressText->gameObject().SetActive(true);
        level.progressText->resizeTextForBestFit = true;
        level.progressText->text = "Park Count: " + std::to_string(parks);
    }
    // Pay grows evenly with the parks, unlike the score: multiplier 2 and three parks give 2 * 3 *
    // 50 = 300 coins.
    level.calculatedCoinForRush = static_cast<float>(level.carRushBonusMultiplier() * parks * kCoinsPerPark);
    // An equal score leaves the record alone. The park count is written only along with a new best
    // score, so it belongs to that run and need not be the highest count reached.
    if (best < static_cast<float>(level.TotalRushModeScore)) {
        Prefs::Set(Keys::RushHighScore(kind), static_cast<float>(level.TotalRushModeScore));
        Prefs::Set(Keys::RushTotalParkSpot(kind), static_cast<float>(parks));
    }

    SetText(level.levelText, "R");
    SetText(level.gameEndScreenText, "RUSH MODE");
    if (level.progressBar) level.progressBar->gameObject().SetActive(false);
    SetText(level.rushModeScoreShowText, std::to_string(parks));

    // The flat amount depends on the park count alone; a run with parks but a multiplier of 0 gets
    // 0 coins.
    const float coins = parks == 0 ? kNoParkCoins : level.calculatedCoinForRush;
    SetText(level.coinText, std::to_string(static_cast<int>(coins)));
    // Each call of End hands the coins over, so it must run once per run.
    if (level.dataManager) level.dataManager->playerData.GainCoin(coins);
    for (auto& star : level.starOffObjects) Show(star, false);
}
