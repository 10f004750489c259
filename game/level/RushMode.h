#pragma once

#include "game/data/LevelCarType.h"

class DataManager;
class GameManagement;
class ParkOnay;
struct Levels;

// The rules of a rush run, on the level controller's state: the set-up of a rush map, the step
// after each park (score, next spot), the end screen's score and pay, and the spot draw. Lives
// apart from GameManagement so the campaign flow stays readable; GameManagement calls it at the
// three places a rush run differs.
class RushMode {
public:
    static constexpr float kTutorialSeconds = 4.0f;  ///< s the rush hint stays up on a first run
    static constexpr int kCoinsPerPark = 50;         ///< coins per park, times the multiplier
    static constexpr float kNoParkCoins = 50.0f;     ///< coins for a run without a park
    static constexpr int kBusIndex = 10;             ///< catalogue index of the rush bus
    static constexpr int kTruckIndex = 11;           ///< catalogue index of the rush truck

    /// A spot index from 0 … spotCount − 2: the last spot in name order is never drawn. 0 for
    /// fewer than two spots.
    static int Draw(int spotCount);
    /// The spot after `parked`: a draw, and when it lands on `parked` while another spot can be
    /// drawn, one of the others (uniformly), so a run never reopens the spot it just closed.
    static int DrawNext(int spotCount, int parked);

    /// Catalogue multiplier of `selectedCar`, doubled for a trailer map; 0 for a vehicle kind
    /// outside the enumeration or a car the catalogue does not have.
    static int Multiplier(const DataManager* data, int selectedCar, int levelCarType);

    /// The vehicle a rush map of `levelCarType` spawns: the bus, the truck, or the player's car.
    static int VehicleFor(int levelCarType, int selectedCar);

    /// Rush set-up at scene start from the map's catalogue entry: tutorial hint, countdown, the
    /// vehicle choice (the caller spawns it), the first open spot, the score group.
    static void SetUp(GameManagement& level, const Levels& entry);
    /// The step after a park: next spot, clock on, score.
    static void Park(GameManagement& level);
    /// The end screen of a run (time-out or second hit): park count, high score, coins.
    static void End(GameManagement& level);

    static LevelCarType Kind(const GameManagement& level);
};
