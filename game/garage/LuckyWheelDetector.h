#pragma once

#include "game/data/Car.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/physics2d/ITriggerHandler2D.h"

#include <functional>
#include <memory>
#include <vector>

namespace engine {
class AudioClip;
class AudioSource;
class GameObject;
class Image;
class Text;
}
class CarUpgradesAndPurchase;
class DataManager;
class LuckyWheel;

// The lucky wheel's pointer: its 2D trigger meets the wheel's pegs (names containing "dot") and
// prize colliders. While the wheel spins a peg flicks the pointer and ticks; once the wheel rests
// with a prize pending, the prize collider under the pointer names the prize, and the prize panel
// offers it: coins, or a car from the pool of cars the player does not own yet.
//
// The car pool is the profile's not-owned cars of the Normal kind that the store does not mark as
// owned, each once, in the profile's order. It is drawn from 0 to its count − 2: the last car of the pool is never the prize
// (with one car left, that car is).
class LuckyWheelDetector : public engine::Behaviour, public engine::ITriggerHandler2D {
public:
    engine::Ref<LuckyWheel> luckyWheel;
    engine::Ref<engine::GameObject> rewardPanel, carRewardPanel, coinRewardPanel;
    engine::Ref<engine::Text> coinRewardText, carRewardText;
    engine::Ref<engine::Image> carRewardImage;
    std::vector<Car> availableCars;  ///< the car pool
    bool isCarAvailable = false;
    engine::Ref<engine::GameObject> carObject, nonCarObject;  ///< the car segment's art, with and without a car to win
    engine::Ref<engine::AudioSource> audioSource;
    std::shared_ptr<engine::AudioClip> sounds;  ///< the tick
    float Amount = 0.0f;  ///< coins of the pending prize
    int CarIndex = -1;    ///< the pending car prize in `availableCars`; −1: none
    engine::Ref<DataManager> dataManager;
    /// Gives the car prize; wired by the menu's builder (the garage's dealer).
    engine::Ref<CarUpgradesAndPurchase> carUpgradesAndPurchase;
    // The menu's coin and fuel displays (the menu sits above the garage in the link graph). Empty:
    // the coin text is refreshed through the profile's coin feedback, the fuel view not at all.
    std::function<void()> updateUserUI;
    std::function<void()> writeCarGasolineValues;
    // The G key's prize panel without a spin is a developer's shortcut: only with --dev.
    static inline bool developerKeys = false;

    void Start() override;
    void Update() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;

    void CheckCar();
    /// isCar: the car panel for availableCars[carIndex] (`car` its catalogue entry), else the coin
    /// panel for `coins`.
    void OpenRewardPanel(bool isCar, const Car* car, int carIndex, float coins);
    void GetRewardCoin();
    void GetRewardCar();

private:
    int DrawCar() const;
    void RefreshCoins();
    void Tick();
    static void Show(const engine::Ref<engine::GameObject>& object, bool shown);
};
