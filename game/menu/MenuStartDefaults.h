#pragma once

class DataManager;

// The menu's start-up steps that touch only the store and the profile: the next playable levels,
// the first-ever start (coins, camera view, sound switches, the free first car) and the rebuild of
// the owned-car lists. The menu controller runs them in its start order, around the steps that
// need its interface.
class MenuStartDefaults {
public:
    /// "LastLevel" and "LastLevelHell": a value of 0 becomes 1.
    static void EnsureNextLevels();

    /// On the first start ("FirstOpen" 0): "CameraIndex" 1, "PlayerCoin" 5000, the car of
    /// catalogue index 0 given free, "FirstOpen" 1, "Music" 1, "Effects" 1. Returns whether this
    /// was the first start (the menu then shows its licence panel).
    static bool ApplyFirstOpen(DataManager& data);

    /// Gives catalogue car `index` free of charge, as the first-start gift does: class E opens,
    /// the car is bought for nothing, its tank is filled and its performance values are stored.
    static void GiftCar(DataManager& data, int index);

    static constexpr float kStartingCoins = 5000.0f;
};
