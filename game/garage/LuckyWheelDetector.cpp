/*
 * Turns the pointer's trigger contacts into ticks during a spin and into one prize after it.
 * OnTriggerEnter2D looks the collider's name up in the wheel's rewards, records the prize in
 * Amount or CarIndex and opens the panel; GetRewardCoin or GetRewardCar later hands it over and
 * clears the record. CarIndex is a position in availableCars, not in the catalogue, so the pool
 * must keep its order between the draw and the claim. CheckCar builds that pool from the profile,
 * and Start runs it first.
 */
#include "game/garage/LuckyWheelDetector.h"

#include "game/data/CarType.h"
#include "game/data/CoinFeedback.h"
#include "game/data/DataManager.h"
#include "game/data/Keys.h"
#include "game/data/Prefs.h"
#include "game/garage/CarUpgradesAndPurchase.h"
#include "game/garage/LuckyWheel.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/input/Input.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

namespace {

// "500", "2.5": whole amounts without a fraction, as the prize panel shows them.
std::string CoinText(float coins) {
    // The whole-number branch is needed because %g would write 1000000 as "1e+06". The upper bound
    // also keeps the cast within the range of long long.
    char text[32];
    if (std::floor(coins) == coins && std::fabs(coins) < 1e9f)
        std::snprintf(text, sizeof text, "%lld", static_cast<long long>(coins));
    else
        std::snprintf(text, sizeof text, "%g", static_cast<double>(coins));
    return text;
}

}  // namespace

void LuckyWheelDetector::Start() {
    // A reference that was already set is kept; the shared instance just fills a gap.
    if (!luckyWheel) luckyWheel = LuckyWheel::instance;
    if (!dataManager) dataManager = DataManager::instance;
    CheckCar();
}

void LuckyWheelDetector::Update() {
    // This shortcut needs no wheel and leaves isButtonPressed as it is.
    if (!developerKeys || !engine::Input::GetKeyDown(engine::KeyCode::G)) return;
    if (availableCars.empty()) return;
    const int index = DrawCar();
    CarIndex = index;
    OpenRewardPanel(true, &availableCars[static_cast<std::size_t>(index)], index, 0.0f);
}

int LuckyWheelDetector::DrawCar() const {
    // 0 … count − 2: the pool's last car stays out of the draw, and one car is drawn as 0.
    return engine::Random::Range(0, static_cast<int>(availableCars.size()) - 1);
}

void LuckyWheelDetector::OnTriggerEnter2D(engine::Collider2D& other) {
    LuckyWheel* wheel = luckyWheel.get();
    if (!wheel) return;
    const std::string& name = other.gameObject().name;
    if (wheel->isStart) {
        if (name.find("dot") != std::string::npos) {
            wheel->lerpValue = LuckyWheel::kFlickDegrees;
            Tick();
        }
        // Prize colliders sweeping past during the spin end here and win nothing.
        return;
    }
    if (!wheel->isButtonPressed) return;
    const LuckyWheel::Rewards* prize = wheel->UserEarnedReward(name);
    // A collider that names no prize leaves isButtonPressed set, so the next contact can still be
    // read.
    if (!prize) return;
    if (prize->rewardType == LuckyWheel::Rewards::RewardType::Car) {
        if (!availableCars.empty()) {
            CarIndex = DrawCar();
            OpenRewardPanel(true, &availableCars[static_cast<std::size_t>(CarIndex)], CarIndex, 0.0f);
        } else if (const LuckyWheel::Rewards* fallback = wheel->UserEarnedReward("5000")) {
            Amount = static_cast<float>(fallback->rewardAmount);
            OpenRewardPanel(false, nullptr, -1, Amount);
        } else {
            engine::Log::Error("Lucky wheel: no car is left and there is no \"5000\" prize; nothing is won.");
        }
    } else {
        Amount = static_cast<float>(prize->rewardAmount);
        OpenRewardPanel(false, nullptr, -1, Amount);
    }
    RefreshCoins();
    // One press of the spin button gives at most one prize: further contacts stop at the check
    // above until the next spin.
    wheel->isButtonPressed = false;
}

void LuckyWheelDetector::OpenRewardPanel(bool isCar, const Car* car, int carIndex, float coins) {
    (void)carIndex;  // the pending prize is CarIndex, already set by the caller
    Show(rewardPanel, true);
    if (isCar && car) {
        Show(coinRewardPanel, false);
        Show(carRewardPanel, true);
        if (carRewardImage) carRewardImage->sprite = car->carSprite;
        if (carRewardText) carRewardText->text = car->carName + " Unlocked And Purchased!";
        // This must come after the last use of car, which may point into availableCars: CheckCar
        // clears and refills that vector. Nothing has been bought yet, so the same cars return in
        // the same order and CarIndex still fits.
        CheckCar();
    } else {
        Show(carRewardPanel, false);
        Show(coinRewardPanel, true);
        if (coinRewardText) coinRewardText->text = "You earned " + CoinText(coins) + " C !";
    }
}

void LuckyWheelDetector::CheckCar() {
    availableCars.clear();
    if (!dataManager) dataManager = DataManager::instance;
    // The profile's not-owned list keeps a car after it was bought or won (it is a membership
    // list), so ownership is asked of the store: a car already owned is never a prize again.
    if (DataManager* data = dataManager.get())
        for (const Car& car : data->playerData.userNotOwnedCars) {
            if (car.carType != CarType::Normal || Prefs::Get(Keys::Car(car.carName)) == 1) continue;
            // The profile's list may hold a car twice; comparing names keeps a duplicate from
            // raising its chance in the draw.
            const bool listed = std::any_of(availableCars.begin(), availableCars.end(),
                                            [&](const Car& c) { return c.carName == car.carName; });
            if (!listed) availableCars.push_back(car);
        }
    isCarAvailable = !availableCars.empty();
    Show(nonCarObject, !isCarAvailable);
    Show(carObject, isCarAvailable);
    engine::Log::Info(isCarAvailable ? "user can win random car.." : "there is no more car..");
}

void LuckyWheelDetector::GetRewardCoin() {
    // Zero means no coins are pending. Amount is set back to zero below, so a second claim pays
    // nothing.
    if (Amount == 0.0f) return;
    if (DataManager* data = dataManager.get()) data->playerData.GainCoin(Amount);
    RefreshCoins();
    Amount = 0.0f;
}

void LuckyWheelDetector::GetRewardCar() {
    if (CarIndex == -1) return;
    // An index that no longer fits the pool is dropped, so the claim is not tried again with it.
    if (CarIndex < 0 || CarIndex >= static_cast<int>(availableCars.size())) {
        engine::Log::Error("Lucky wheel: the car prize " + std::to_string(CarIndex) + " is not in the pool.");
        CarIndex = -1;
        return;
    }
    // A copy, not a reference, because the name is still needed while the pool is being filtered
    // and replaced.
    const Car prize = availableCars[static_cast<std::size_t>(CarIndex)];
    if (CarUpgradesAndPurchase* dealer = carUpgradesAndPurchase.get()) {
        dealer->GiveCarReward(CarIndex, static_cast<int>(prize.carClass), availableCars);
    } else if (DataManager* data = dataManager.get()) {
        // No garage in this scene: the car is still the player's, with the full tank it comes with.
        data->playerData.BuyCarFromReward(CarIndex, availableCars);
        const auto& catalogue = data->carData.cars;
        // The fuel keys use the catalogue index, while CarIndex counts within the pool, so the car
        // is looked up by name. A car at 1 in the pool may be at 4 in the catalogue, and its keys
        // then use 4.
        for (std::size_t i = 0; i < catalogue.size(); ++i)
            if (catalogue[i].carName == prize.carName) {
                Prefs::Set(Keys::CurrentGasoline(static_cast<int>(i)), prize.currentGasolineTankSize);
                Prefs::Set(Keys::GasolineTank(static_cast<int>(i)), prize.currentGasolineTankSize);
            }
    }
    if (writeCarGasolineValues) writeCarGasolineValues();
    RefreshCoins();
    // The pool is rebuilt from the profile, which now owns the car; by name, in case the profile
    // holds copies of the catalogue's cars.
    std::vector<Car> rest;
    for (const Car& car : availableCars)
        if (car.carName != prize.carName) rest.push_back(car);
    availableCars = std::move(rest);
    if (availableCars.empty()) {
        isCarAvailable = false;
        Show(nonCarObject, true);
        Show(carObject, false);
    }
    // Marks the prize as handed over; another claim returns at the first check.
    CarIndex = -1;
}

void LuckyWheelDetector::RefreshCoins() {
    // The menu's own refresh takes the place of the plain coin text refresh; the two are not run
    // together.
    if (updateUserUI) updateUserUI();
    else CoinFeedback::RefreshCoinText();
}

void LuckyWheelDetector::Tick() {
    // The tick needs a source, a clip and the stored effects setting at exactly 1; otherwise the
    // peg flicks the pointer silently.
    if (!audioSource || !sounds || Prefs::Get(Keys::Effects) != 1) return;
    audioSource->PlayOneShot(sounds);
}

void LuckyWheelDetector::Show(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}
