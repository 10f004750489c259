#include "game/garage/CarGasoline.h"

#include "game/data/DataManager.h"
#include "game/data/Keys.h"
#include "game/data/Prefs.h"
#include "game/garage/FuelText.h"
#include "game/vehicle/WheelDrive.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

engine::Ref<CarGasoline> CarGasoline::instance;

namespace {

const Car* CatalogueCar(const DataManager* data, int index) {
    if (!data) return nullptr;
    const auto& cars = data->carData.cars;
    if (index < 0 || index >= static_cast<int>(cars.size())) return nullptr;
    return &cars[static_cast<size_t>(index)];
}

}  // namespace

void CarGasoline::Awake() {
    if (instance && instance.get() != this) {
        engine::Log::Warning("CarGasoline: a second fuel tank in one level; its car is removed.");
        engine::Object::Destroy(&gameObject());
        return;
    }
    instance = engine::Ref<CarGasoline>(this);
    registered_ = true;
}

void CarGasoline::OnDestroy() {
    if (registered_ && instance.get() == this) instance = {};
}

void CarGasoline::Start() {
    if (engine::GameObject* text = engine::GameObject::FindWithTag("GasolineText"))
        selectedCarGasolineTextMenu = engine::Ref<engine::Text>(text->GetComponent<engine::Text>());
    if (engine::GameObject* bar = engine::GameObject::FindWithTag("GasolineSlider"))
        gasolineSlider = engine::Ref<engine::Slider>(bar->GetComponent<engine::Slider>());
    if (!dataManager) dataManager = DataManager::instance;
    if (!wheelDrive) wheelDrive = engine::Ref<WheelDrive>(GetComponent<WheelDrive>());

    const Car* car = CatalogueCar(dataManager.get(), selectedCarIndex);
    const FloatKey tankKey = Keys::GasolineTank(selectedCarIndex);
    const FloatKey fuelKey = Keys::CurrentGasoline(selectedCarIndex);
    currentGasTankSize = Prefs::Get(tankKey);
    currentGasoline = Prefs::Get(fuelKey);
    loaded_ = true;
    if (car) {
        gasolineReduceValue = car->gasolineReduceValue;
        // The garage sizes a tank the first time it shows the car; a car that never stood there
        // (a level started directly, a car won and not yet shown) has the catalogue's tank rather
        // than one of no litres, and a car whose fuel was never written has it full.
        if (currentGasTankSize <= 0.0f) currentGasTankSize = car->currentGasolineTankSize;
        if (!Prefs::Has(fuelKey)) currentGasoline = currentGasTankSize;
        const WheelDrive* drive = wheelDrive.get();
        const CarType type = drive ? drive->carType : car->carType;
        if (type == CarType::Bus || type == CarType::Truck) {
            currentGasTankSize = car->currentGasolineTankSize;
            currentGasoline = car->currentGasolineTankSize;
        }
    } else {
        engine::Log::Error("CarGasoline: the catalogue has no car " + std::to_string(selectedCarIndex) +
                           "; the tank keeps its defaults.");
    }
    if (gasolineSlider) {
        gasolineSlider->SetMinValue(0.0f);
        gasolineSlider->SetMaxValue(currentGasTankSize);
    }
    RefreshSlider();
}

float CarGasoline::Burn(float speed, float frameSeconds) const {
    // Tuned as an amount per frame at 60 fps; scaled by the frame's share of that so a slow or
    // fast machine burns the same litres per second of driving.
    return speed * gasolineReduceValue * frameSeconds * kTunedFrameRate;
}

void CarGasoline::Update() {
    if (refillKey && engine::Input::GetKeyDown(engine::KeyCode::F)) RefillGasoline();
    WheelDrive* drive = wheelDrive.get();
    if (currentGasoline > 0.0f && gasPedalHeld && gasPedalHeld()) {
        currentGasoline -= Burn(drive ? drive->speed : 0.0f, engine::Time::deltaTime);
        RefreshSlider();
    }
    if (currentGasoline <= 0.0f) {
        if (tankEmpty) tankEmpty();
        if (drive) {
            drive->fren();
            drive->torque = 0.0f;
            drive->maxTorque = 0.0f;
            drive->isFinishedGame = true;
        }
    }
}

void CarGasoline::SaveCurrentGasoline() {
    // A level left before the tank read the store (quit in its first frames) has nothing of its
    // own to save; writing the unread 0 would empty the car's tank.
    if (!loaded_) return;
    Prefs::Set(Keys::CurrentGasoline(selectedCarIndex), currentGasoline);
}

void CarGasoline::RefillGasoline() {
    currentGasoline = currentGasTankSize;
    SaveCurrentGasoline();
    if (WheelDrive* drive = wheelDrive.get()) {
        const Car* car = CatalogueCar(dataManager.get(), selectedCarIndex);
        const float stored = Prefs::Get(Keys::EngineTorque(gameObject().name));
        drive->maxTorque = stored != 0.0f ? stored : (car ? car->currentEngineTorque : drive->maxTorque);
        drive->handBrake = 0.0f;
    }
    RefreshSlider();
}

void CarGasoline::RefreshSlider() {
    if (gasolineSlider) gasolineSlider->SetValue(currentGasoline);
    if (selectedCarGasolineTextMenu)
        selectedCarGasolineTextMenu->text = FuelText::Whole(currentGasoline) + "/" + FuelText::Shortest(currentGasTankSize);
}
