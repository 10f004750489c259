#include "game/menu/CarShowroom.h"

#include "game/data/DataManager.h"
#include "game/data/Keys.h"
#include "game/data/Prefs.h"
#include "game/menu/MenuManagement.h"
#include "game/vehicle/WheelDrive.h"
#include "game/vehicle/bodyMaterial.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "engine/ui/CanvasGroup.h"

#include <algorithm>

namespace {

// Children of a car template that only a level uses: the parking-sensor zones and the park
// approval volume.
constexpr const char* kParkSensor = "ParkSensor";
constexpr const char* kParkOnay = "ParkOnay";
// The slider ranges run up to the tenth car's maximums.
constexpr size_t kTopCar = 9;

const std::vector<Car>* Catalogue() {
    if (!DataManager::instance) return nullptr;
    return &DataManager::instance->carData.cars;
}

void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
    if (object) object->SetActive(active);
}

}  // namespace

template <class F, class... Args>
void CarShowroom::CallShop(const F& fn, const char* name, Args&&... args) {
    if (fn) {
        fn(std::forward<Args>(args)...);
        return;
    }
    if (missingShops_.insert(name).second)
        engine::Log::Info(std::string("Showroom: the garage's ") + name + " is not built yet; it is not refreshed.");
}

void CarShowroom::SpawnAllCars() {
    for (const auto& car : spawnedCars) {
        if (car) {
            // A second build would stack a second set of cars on the stage, all shown at once.
            engine::Log::Warning("Showroom: the cars are built already; built once per menu visit.");
            return;
        }
    }
    spawnedCars.clear();
    const std::vector<Car>* cars = Catalogue();
    if (!cars) {
        engine::Log::Error("Showroom: no game data owner; the showroom stays empty.");
        return;
    }

    selectedCarIndex = Prefs::Get(Keys::SelectedCar);
    CallShop(garage.usedCar, "used-car marker", selectedCarIndex);

    const glm::vec3 position = spawnPoint ? spawnPoint->transform().position() : glm::vec3(0.0f);
    const glm::quat rotation = spawnPoint ? spawnPoint->transform().rotation() : glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    for (size_t b = 0; b < carsFromResources.size() && b < cars->size(); ++b) {
        const Car& entry = (*cars)[b];
        if (entry.carType != CarType::Normal) continue;
        // The showroom index is the catalogue index for every garage shop; a car that would break
        // that (a normal car after a bus, a template that builds nothing) ends the showroom here
        // instead of letting the shops describe and sell the wrong car.
        if (spawnedCars.size() != b) {
            engine::Log::Error("Showroom: catalogue car " + std::to_string(b) + " (" + entry.carName +
                               ") comes after a car that is not shown; the showroom ends before it.");
            break;
        }
        engine::GameObject* car = engine::Resources::Instantiate(carsFromResources[b], position, rotation);
        if (!car) {
            engine::Log::Error("Showroom: no car built from " + carsFromResources[b] + "; the showroom ends before it.");
            break;
        }
        car->name = entry.carName;
        if (WheelDrive* drive = car->GetComponent<WheelDrive>()) {
            drive->currentCarClass = entry.carClass;
            drive->carType = entry.carType;
        }
        for (const char* child : {kParkSensor, kParkOnay}) {
            if (engine::Transform* part = car->transform().Find(child)) {
                // Hidden at once: the destroy takes effect at the end of the frame.
                part->gameObject().SetActive(false);
                engine::Object::Destroy(&part->gameObject());
            }
        }
        spawnedCars.emplace_back(car);
        car->SetActive(false);
    }
    if (spawnedCars.empty()) {
        engine::Log::Error("Showroom: no car could be placed.");
        return;
    }
    if (selectedCarIndex < 0 || selectedCarIndex >= count()) {
        // The stored choice is kept as it is; only the showroom opens on a car it has.
        engine::Log::Warning("Showroom: the stored SelectedCar " + std::to_string(selectedCarIndex) +
                             " is not a showroom car; showing car 0.");
        selectedCarIndex = 0;
    }

    ShowOnly(selectedCarIndex);
    if (WheelDrive* drive = DriveOf(selectedCarIndex)) drive->GetCarTechnicValues(spawnedCars[static_cast<size_t>(selectedCarIndex)]->name);
    HandToGarage();
    RefreshGarage();
    // Also at the first build: the car on show may be the player's own (the first car is a gift),
    // and an owned car with a price under it reads as one still to buy.
    ShowPriceIfNotOwned();
    DisableAllBehaviours();
}

void CarShowroom::ChooseCar(int index) {
    if (index < 0 || index >= count()) {
        engine::Log::Error("Showroom: there is no showroom car " + std::to_string(index) + ".");
        return;
    }
    selectedCarIndex = index;
    ShowOnly(index);
    HandToGarage();
    RefreshGarage();
    ShowPriceIfNotOwned();
}

void CarShowroom::ChooseCar(bool isIncrease) {
    const int n = count();
    if (n == 0) return;
    if (isIncrease)
        selectedCarIndex = selectedCarIndex < n - 1 ? selectedCarIndex + 1 : 0;
    else
        selectedCarIndex = selectedCarIndex > 0 ? selectedCarIndex - 1 : n - 1;
    ChooseCar(selectedCarIndex);
    if (carBrowsed) carBrowsed();
}

void CarShowroom::OpenCarByClass(int index) {
    orderedCars = spawnedCars;
    auto classOf = [](const engine::Ref<engine::GameObject>& car) {
        const WheelDrive* drive = car ? car->GetComponent<WheelDrive>() : nullptr;
        return drive ? static_cast<int>(drive->currentCarClass) : -1;
    };
    // Stable: cars of one class keep their catalogue order, so the jump lands on the first of them.
    std::stable_sort(orderedCars.begin(), orderedCars.end(),
                     [&](const auto& a, const auto& b) { return classOf(a) < classOf(b); });
    const auto first = std::find_if(orderedCars.begin(), orderedCars.end(),
                                    [&](const auto& car) { return classOf(car) == index; });
    if (first == orderedCars.end()) return;
    const auto target = std::find(spawnedCars.begin(), spawnedCars.end(), *first);
    ChooseCar(static_cast<int>(target - spawnedCars.begin()));
    CallShop(garage.checkCar, "purchase check");
}

void CarShowroom::DisableAllBehaviours() {
    // Unlike a plain lookup of the active objects, the hidden cars are stripped too: a car shown
    // later must not bring a live body, wheels or cameras to the stage.
    for (const auto& car : spawnedCars) {
        if (!car) continue;
        for (engine::Behaviour* behaviour : car->GetComponentsInChildren<engine::Behaviour>(true)) {
            if (dynamic_cast<WheelDrive*>(behaviour) || dynamic_cast<bodyMaterial*>(behaviour)) continue;
            allBehaviours.emplace_back(behaviour);
        }
    }
    for (const auto& behaviour : allBehaviours)
        if (behaviour) engine::Object::Destroy(behaviour.get());
}

void CarShowroom::OpenCarSelectPanelFromSeasonFinish(int showClass) {
    if (MenuManagement* m = menu.get()) {
        SetActive(m->GaragePanel, true);
        SetActive(m->MainMenuPanel, false);
    }
    OpenCarByClass(showClass);
    if (MenuManagement* m = menu.get())
        if (m->fadeGroup) m->fadeGroup->alpha = 0.0f;
}

void CarShowroom::garageToCareerPanelButton() { OpenCarSelectPanelFromSeasonFinish(Prefs::Get(Keys::ShowingCarClass)); }

void CarShowroom::CloseCarWhenLuckyWheelIsOpen() {
    if (selectedCarIndex >= 0 && selectedCarIndex < count()) SetActive(spawnedCars[static_cast<size_t>(selectedCarIndex)], false);
}

void CarShowroom::OpenCarWhenLuckyWheelIsClosed() {
    if (selectedCarIndex >= 0 && selectedCarIndex < count()) SetActive(spawnedCars[static_cast<size_t>(selectedCarIndex)], true);
}

void CarShowroom::CloseGasolineSliderInGarage(bool Active) { SetActive(garageGasolineSlider, Active); }

WheelDrive* CarShowroom::DriveOf(int index) const {
    if (index < 0 || index >= count()) return nullptr;
    const auto& car = spawnedCars[static_cast<size_t>(index)];
    return car ? car->GetComponent<WheelDrive>() : nullptr;
}

void CarShowroom::ShowOnly(int index) {
    for (const auto& car : spawnedCars) SetActive(car, false);
    SetActive(spawnedCars[static_cast<size_t>(index)], true);
}

void CarShowroom::HandToGarage() {
    const WheelDrive* drive = DriveOf(selectedCarIndex);
    CallShop(garage.paintTarget, "paint target", drive ? drive->bodyObject : engine::Ref<engine::GameObject>());
}

void CarShowroom::RefreshGarage() {
    const std::vector<Car>* cars = Catalogue();
    if (!cars || selectedCarIndex >= static_cast<int>(cars->size())) return;
    const Car& car = (*cars)[static_cast<size_t>(selectedCarIndex)];
    // A short catalogue (fewer than ten cars) takes its last car as the top of the ranges.
    panel.SetRanges(cars->front(), (*cars)[std::min(kTopCar, cars->size() - 1)]);
    panel.Describe(car);
    CallShop(garage.paint, "paint shop", car.carName);
    CallShop(garage.rims, "rim shop", car.carName);
    CallShop(garage.calipers, "caliper shop", car.carName);
    CallShop(garage.purchase, "purchase and upgrades", car.carName);
    CallShop(garage.sensors, "sensor shop");
    WheelDrive* drive = DriveOf(selectedCarIndex);
    const engine::Ref<engine::GameObject> none;
    CallShop(garage.plates, "plate shop", drive ? drive->frontPlate : none, drive ? drive->backPlate : none);
    CallShop(garage.fuelTank, "fuel tank upgrade", selectedCarIndex);
    if (drive) SetActive(drive->rearViewCamera, false);
    CallShop(garage.fuelDisplay, "fuel display");
}

void CarShowroom::ShowPriceIfNotOwned() { panel.ShowPrice(!IsOwned(spawnedCars[static_cast<size_t>(selectedCarIndex)]->name)); }

bool CarShowroom::IsOwned(const std::string& carName) const {
    if (!DataManager::instance) return false;
    // By name: the owned list may hold cars read back from the stored profile, which are other
    // objects than the catalogue's.
    const auto& owned = DataManager::instance->playerData.userOwnedCars;
    return std::any_of(owned.begin(), owned.end(), [&](const Car& car) { return car.carName == carName; });
}
