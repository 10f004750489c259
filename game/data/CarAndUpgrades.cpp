/*
 * Answers each ownership question by reading the preference store afresh under the car's name,
 * without consulting the record's own index lists.
 */
#include "game/data/CarAndUpgrades.h"

#include "game/data/Keys.h"
#include "game/data/Prefs.h"

bool CarAndUpgrades::isFrontSensorPurchased() const
{
    return Prefs::Get(Keys::FrontSensor(carName)) == 1;
}

bool CarAndUpgrades::isRearSensorPurchased() const
{
    return Prefs::Get(Keys::RearSensor(carName)) == 1;
}

bool CarAndUpgrades::isPurchased() const
{
    return Prefs::Get(Keys::Car(carName)) == 1;
}
