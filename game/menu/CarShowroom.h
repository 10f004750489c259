#pragma once

#include "game/menu/ShowroomGarageSeams.h"
#include "game/menu/ShowroomPanel.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <functional>
#include <set>
#include <string>
#include <vector>

namespace engine {
class GameObject;
}
class MenuManagement;
class WheelDrive;

// The menu's showroom: every normal car of the catalogue, built once from its template at the
// spawn point and then only shown or hidden, one at a time. Browsing with the arrows wraps around,
// a class tab jumps to the first car of its class, and every change of car describes the new one
// (ShowroomPanel) and hands it to the garage shops (ShowroomGarageSeams).
//
// `selectedCarIndex` is the garage's notion of the current car and equals the car's catalogue
// index: the showroom places cars only as long as that holds (normal cars first in the catalogue).
// Nothing here writes the store; the car on show becomes the level car only when a level is
// launched or the garage confirms it.
class CarShowroom : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> spawnPoint;     ///< pose of every showroom car
    std::vector<std::string> carsFromResources;     ///< template paths, catalogue order
    std::vector<engine::Ref<engine::GameObject>> spawnedCars;  ///< the showroom cars, catalogue order
    int selectedCarIndex = 0;                       ///< car on show, in spawnedCars and in the catalogue
    std::vector<engine::Ref<engine::GameObject>> orderedCars;  ///< by class, rebuilt by each class jump
    std::vector<engine::Ref<engine::Behaviour>> allBehaviours; ///< what was stripped off the cars
    ShowroomPanel panel;
    engine::Ref<engine::GameObject> garageGasolineSlider;
    engine::Ref<MenuManagement> menu;  ///< its panels and fade, for the season-finish shortcut
    ShowroomGarageSeams garage;
    std::function<void()> carBrowsed;  ///< the level grid: a launch refused for its car no longer waits

    /// Builds the showroom; a second call while the cars exist changes nothing.
    void SpawnAllCars();
    /// Shows car `index` and refreshes the garage; an index outside the showroom is refused.
    void ChooseCar(int index);
    /// The arrows: next (true) or previous car, wrapping around at both ends.
    void ChooseCar(bool isIncrease);
    /// The first car of class `index` (a CarClass value); a class without cars changes nothing.
    void OpenCarByClass(int index);
    void OpenClass(int carClass) { panel.OpenClass(carClass); }
    void ResetColor() { panel.ResetColor(); }
    /// Removes every behaviour but the drive model and the body paint holder from all showroom
    /// cars, shown or hidden: no rigid body, collider, wheel, joint or camera stays.
    void DisableAllBehaviours();
    void OpenCarSelectPanelFromSeasonFinish(int showClass);
    void garageToCareerPanelButton();
    void CloseCarWhenLuckyWheelIsOpen();
    void OpenCarWhenLuckyWheelIsClosed();
    void ClosePriceText() { panel.ShowPrice(false); }
    void CloseGasolineSliderInGarage(bool Active);

    int count() const { return static_cast<int>(spawnedCars.size()); }
    /// The drive model of showroom car `index`, or null.
    WheelDrive* DriveOf(int index) const;

private:
    void ShowOnly(int index);
    void HandToGarage();
    void RefreshGarage();
    void ShowPriceIfNotOwned();
    bool IsOwned(const std::string& carName) const;
    template <class F, class... Args>
    void CallShop(const F& fn, const char* name, Args&&... args);

    std::set<std::string> missingShops_;  // each absent shop is logged once, not at every browse
};
