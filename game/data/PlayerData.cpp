/*
 * Turns purchases, prizes and balance changes into preference keys and into matching entries of
 * the in-memory profile. Coins and cars are separate steps: LoseCash takes the payment, and BuyCar
 * then grants the car without touching the balance. GetUserOwnedCars fills the ownership lists
 * from the stored keys. Cosmetic purchases look up a record by car name, so InitiateCarUpgradeList
 * must have built the records for the bought parts to be listed.
 */
#include "game/data/PlayerData.h"

#include "game/data/CoinFeedback.h"
#include "game/data/DataManager.h"
#include "game/data/Keys.h"
#include "game/data/Prefs.h"

#include "engine/core/Log.h"

namespace {

// The catalogue of the live shared owner; null when there is none (nothing to walk).
const std::vector<Car>* CatalogueCars()
{
    if (!DataManager::instance)
        return nullptr;
    // Points into the DataManager's own vector, so the result must not be kept beyond that object
    // or across a change of its car list.
    return &DataManager::instance->carData.cars;
}

template <class List>
bool InRange(int index, const List& list)
{
    // For a list of 3, index 2 passes while 3 and -1 fail.
    return index >= 0 && static_cast<std::size_t>(index) < list.size();
}

} // namespace

// Appends without clearing, so it expects an empty list. Records must stay in catalogue order,
// because BuyCar looks one up by the catalogue index.
void PlayerData::InitiateCarUpgradeList()
{
    const std::vector<Car>* cars = CatalogueCars();
    if (!cars)
        return;
    for (const Car& car : *cars) {
        CarAndUpgrades record;
        record.carName = car.carName;
        carAndUpgrades.push_back(std::move(record));
    }
}

void PlayerData::GetUserOwnedCars()
{
    const std::vector<Car>* cars = CatalogueCars();
    if (!cars)
        return;
    for (const Car& car : *cars) {
        // Only a stored 1 means owned; a key never written reads 0 and puts the car in the other
        // list.
        if (Prefs::Get(Keys::Car(car.carName)) != 1) {
            if (!Holds(userNotOwnedCars, car))
                userNotOwnedCars.push_back(car);
            continue;
        }
        if (!Holds(userOwnedCars, car))
            userOwnedCars.push_back(car);
        // An absent reward key reads 0, so a car bought with coins needs no reward entry to be
        // classed as bought.
        const int reward = Prefs::Get(Keys::RewardCar(car.carName));
        if (reward == 0)
            userOwnedCarClasses.push_back(ToString(car.carClass));
        else if (reward == 1)
            userOwnedCarClassesFromReward.push_back(ToString(car.carClass));
    }
}

void PlayerData::GetUserCoin()
{
    playerCoin = Prefs::Get(Keys::PlayerCoin);
}

// With 500 stored and 200 gained, the profile shows 700 if the write succeeds and 500 if it fails.
void PlayerData::GainCoin(float coinAmount)
{
    const float stored = Prefs::Get(Keys::PlayerCoin);
    // The record follows the store: a write that did not reach it leaves the old balance shown.
    playerCoin = Prefs::Set(Keys::PlayerCoin, stored + coinAmount) ? stored + coinAmount : stored;
    CoinFeedback::PlayCoinSound();
    CoinFeedback::RefreshCoinText();
}

// True means the reduced balance is already stored, so a caller may hand over the goods. With 300
// stored, a price of 300 passes and leaves 0, while 301 opens the popup and returns false.
bool PlayerData::LoseCash(float amount)
{
    const float stored = Prefs::Get(Keys::PlayerCoin);
    // Set before the comparison, so the profile matches the store even when the payment is
    // refused.
    playerCoin = stored;
    if (amount <= stored) {
        // A balance that could not be stored is no payment: the purchase is refused, the coins
        // stay (the store has logged why).
        if (!Prefs::Set(Keys::PlayerCoin, stored - amount))
            return false;
        playerCoin = stored - amount;
        CoinFeedback::RefreshCoinText();
        return true;
    }
    CoinFeedback::OpenCoinFailPopup();
    return false;
}

void PlayerData::GainToken(float tokenAmount)
{
    // Adding to the stored count keeps an outdated playerToken from overwriting tokens earned
    // since it was read.
    const float stored = Prefs::Get(Keys::PlayerToken);
    playerToken = stored + tokenAmount;
    Prefs::Set(Keys::PlayerToken, playerToken);
}

// Raises the level by at most one per call, counting from the stored level. With a target of 100
// and 130 experience, the level goes up by one and experience restarts at 0; the extra 30 is not
// carried over.
void PlayerData::CalculatePlayerLevel()
{
    playerLevel = Prefs::Get(Keys::PlayerLevel);
    if (playerCurrentExp >= targetExp) {
        ++playerLevel;
        playerCurrentExp = 0.0f;
    }
    Prefs::Set(Keys::PlayerLevel, playerLevel);
}

bool PlayerData::BuyCar(int carIndex)
{
    const std::vector<Car>* cars = CatalogueCars();
    if (!cars || !InRange(carIndex, *cars)) {
        engine::Log::Error("BuyCar: no catalogue car at index " + std::to_string(carIndex) + "; nothing bought");
        return false;
    }
    const Car& car = (*cars)[carIndex];
    // The profile record names the car. A profile without records (its stored text did not parse)
    // still buys the catalogue car: the caller has already taken the coins.
    const std::string name = InRange(carIndex, carAndUpgrades) ? carAndUpgrades[carIndex].carName : car.carName;
    // Ownership is written first, so a failure here leaves the selection and the profile lists as
    // they were.
    if (!Prefs::Set(Keys::Car(name), 1)) {
        engine::Log::Error("BuyCar: the ownership of " + name + " could not be stored; nothing bought");
        return false;
    }
    engine::Log::Info("Purchased");
    Prefs::Set(Keys::SelectedCarIndex, carIndex);
    userOwnedCarClasses.push_back(ToString(car.carClass));
    userOwnedCars.push_back(car);
    return true;
}

// carIndex is a position in the pool passed in, not a catalogue index.
void PlayerData::BuyCarFromReward(int carIndex, const std::vector<Car>& car)
{
    if (!InRange(carIndex, car)) {
        engine::Log::Error("BuyCarFromReward: no car at position " + std::to_string(carIndex) + " of a pool of "
                           + std::to_string(car.size()) + "; nothing given");
        return;
    }
    const Car& prize = car[carIndex];
    Prefs::Set(Keys::Car(prize.carName), 1);
    Prefs::Set(Keys::RewardCar(prize.carName), 1);
    userOwnedCars.push_back(prize);
    // Must follow both writes above: the walk reads the reward key to file the prize's class under
    // prizes instead of purchases.
    GetUserOwnedCars();
}

void PlayerData::PurchaseFrontSensor(const std::string& carName)
{
    Prefs::Set(Keys::FrontSensor(carName), 1);
}

void PlayerData::PurchaseRearSensor(const std::string& carName)
{
    Prefs::Set(Keys::RearSensor(carName), 1);
}

void PlayerData::PurchaseColor(int ColorIndex, Colour CurrentColor, Colour EmissionColor, const std::string& CarName)
{
    if (CarAndUpgrades* record = FindRecord(CarName)) {
        // The three lists run in parallel and must grow together: CarLooks::PaintFromProfile finds
        // a position in colorIndex and reads both colours at that same position.
        record->colorIndex.push_back(ColorIndex);
        record->currentColor.push_back(CurrentColor);
        record->currentEmissionColor.push_back(EmissionColor);
    }
    // Written even without a record, so the choice of colour is kept either way.
    Prefs::Set(Keys::CarColor(CarName), ColorIndex);
}

void PlayerData::PurchaseRim(int RimIndex, const std::string& CarName)
{
    if (CarAndUpgrades* record = FindRecord(CarName))
        record->rimIndex.push_back(RimIndex);
    Prefs::Set(Keys::CarRim(CarName), RimIndex);
}

void PlayerData::PurchaseCaliper(int CaliperIndex, const std::string& CarName)
{
    if (CarAndUpgrades* record = FindRecord(CarName))
        record->caliperIndex.push_back(CaliperIndex);
    Prefs::Set(Keys::CarCaliper(CarName), CaliperIndex);
}

void PlayerData::PurchaseSticker(int StickerIndex, const std::string& CarName)
{
    if (CarAndUpgrades* record = FindRecord(CarName))
        record->stickerIndex.push_back(StickerIndex);
}

bool PlayerData::Holds(const std::vector<Car>& cars, const Car& car)
{
    for (const Car& held : cars) {
        if (held.IsSameObject(car))
            return true;
    }
    return false;
}

// After this, Holds no longer matches the loaded cars to catalogue cars, so the next
// GetUserOwnedCars adds the catalogue's own objects beside them.
void PlayerData::TakeNewCarIdentities()
{
    for (Car& car : userOwnedCars)
        car.TakeNewIdentity();
    for (Car& car : userNotOwnedCars)
        car.TakeNewIdentity();
}

PlayerData::CarAndUpgrades* PlayerData::FindRecord(const std::string& carName)
{
    // Containment, not equality, in list order: with records "X0" then "X", "X" finds "X0".
    for (CarAndUpgrades& record : carAndUpgrades) {
        // An empty name is contained in any string and therefore finds the first record. The
        // returned pointer lasts only until carAndUpgrades grows or shrinks.
        if (record.carName.find(carName) != std::string::npos)
            return &record;
    }
    return nullptr;
}
