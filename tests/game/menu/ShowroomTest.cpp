/*
 * Tests the showroom of the menu: building the cars, browsing them, class tabs, the side panel,
 * the garage callbacks and the camera that circles the spot. ShowroomTest runs over a small
 * catalogue, where Showroom wires a CarShowroom and Built also stores a selected car, spawns the
 * cars and clears the noted calls. Browsing changes only the car on show, while the stored choice
 * stays as it was until a level is launched. The last fixture loads the real menu scene to check
 * the same rules across two visits.
 */
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "../data/DataTestContext.h"

#include "content/GameContent.h"
#include "content/vehicles/VehicleTemplates.h"
#include "game/data/Keys.h"
#include "game/data/Prefs.h"
#include "game/menu/CarShowroom.h"
#include "game/menu/LevelGrid.h"
#include "game/menu/MenuManagement.h"
#include "game/menu/ShowroomTurntable.h"
#include "game/vehicle/WheelDrive.h"
#include "game/vehicle/bodyMaterial.h"

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace {

// Classes E, D, C, C, B in catalogue order, then a bus of class A: the bus has a template like
// every vehicle but belongs to the levels, never to the showroom.
constexpr const char* kCars = R"({"cars":[
    {"carName":"Ant","carClass":4,"neededCoinForUnlock":0,"minEngineTorque":100,"currentEngineTorque":150,
     "minBrakePower":1000,"currentBrakePower":1200,"minSteerAngle":20,"currentSteerAngle":30,
     "currentGasolineTankSize":35},
    {"carName":"Bee","carClass":3,"neededCoinForUnlock":12500,"currentEngineTorque":250,"currentGasolineTankSize":40},
    {"carName":"Cub","carClass":2,"neededCoinForUnlock":30000},
    {"carName":"Cob","carClass":2,"neededCoinForUnlock":32000},
    {"carName":"Dot","carClass":1,"neededCoinForUnlock":1234567},
    {"carName":"Bus","carClass":0,"carType":1,"maxEngineTorque":900,"maxBrakePower":5000,"maxSteerAngle":45,
     "MAX_GASOLINE_TANK_SIZE":120}]})";
// The six entries less the bus. As an index it is one past the last showroom car, which is the
// bus's place in the catalogue.
constexpr int kShowroomCars = 5;
// Raised by 0.12, so a car left at the origin would miss the 1e-4 distance check.
const glm::vec3 kSpot{0.0f, 0.12f, 0.0f};

// The showroom over the real car templates and the real physics world, with the panel's widgets
// and garage shops that note their calls.
class ShowroomTest : public DataTestContext {
protected:
    void SetUp() override
    {
        DataTestContext::SetUp();
        // The physics world has to run in these tests; without it a car that kept its body could
        // not fall and the stripping test would prove little.
        engine::Runtime::EmplaceSystem<engine::PhysicsSystem>();
        WriteCatalogues(kCars);
        CreateOwner();
        // Templates are made from the owner's loaded car data, so the catalogue and the owner have
        // to come first.
        VehicleTemplates::Register(DataManager::instance->carData);
    }

    // Wires a showroom but does not build it. The caller stores the selected car first and then
    // calls SpawnAllCars.
    CarShowroom& Showroom()
    {
        engine::GameObject* spot = engine::GameObject::Create("spawnPoint");
        spot->transform().SetPosition(kSpot);
        auto& s = *engine::GameObject::Create("CarShowroom")->AddComponent<CarShowroom>();
        s.spawnPoint = engine::Ref<engine::GameObject>(spot);
        // The bus gets a path here as well, so leaving it out is the showroom's own work.
        for (const Car& car : DataManager::instance->carData.cars) s.carsFromResources.push_back("CarPrefabs/" + car.carName);
        ShowroomPanel& p = s.panel;
        p.engineSlider = NewSlider("engineSlider");
        p.brakeSlider = NewSlider("brakeSlider");
        p.controlSlider = NewSlider("controlSlider");
        p.gasTankSlider = NewSlider("gasTankSlider");
        p.carNameText = engine::Ref<engine::Text>(engine::GameObject::Create("carNameText")->AddComponent<engine::Text>());
        p.priceText = engine::Ref<engine::Text>(engine::GameObject::Create("priceText")->AddComponent<engine::Text>());
        // One image for each class, at the index of the class value: C is 2 and E is 4.
        for (int i = 0; i < 5; ++i)
            p.classList.emplace_back(engine::GameObject::Create("classList" + std::to_string(i))->AddComponent<engine::Image>());
        p.classImageDefaultColor = {0.2f, 0.2f, 0.2f, 1.0f};
        p.classImageSelectedColor = {1.0f, 0.7f, 0.1f, 1.0f};

        ShowroomGarageSeams& g = s.garage;
        // Captured by copy in the callbacks below, because the showroom keeps them after this
        // method has returned.
        auto note = [this](const std::string& what) { calls.push_back(what); };
        g.usedCar = [note](int i) { note("usedCar " + std::to_string(i)); };
        // A missing body is noted as "none", so a test sees the call instead of a crash.
        g.paintTarget = [note](const engine::Ref<engine::GameObject>& body) { note(body ? "paintTarget " + body->name : "paintTarget none"); };
        g.paint = [note](const std::string& name) { note("paint " + name); };
        g.rims = [note](const std::string& name) { note("rims " + name); };
        g.calipers = [note](const std::string& name) { note("calipers " + name); };
        g.purchase = [note](const std::string& name) { note("purchase " + name); };
        g.sensors = [note] { note("sensors"); };
        g.plates = [note](const engine::Ref<engine::GameObject>& front, const engine::Ref<engine::GameObject>& back) {
            note(std::string("plates ") + (front ? front->name : "none") + " " + (back ? back->name : "none"));
        };
        g.fuelTank = [note](int i) { note("fuelTank " + std::to_string(i)); };
        g.fuelDisplay = [note] { note("fuelDisplay"); };
        g.checkCar = [note] { note("checkCar"); };
        // Separate from the garage callbacks: it reports an arrow step.
        s.carBrowsed = [note] { note("browsed"); };
        return s;
    }

    static engine::Ref<engine::Slider> NewSlider(const std::string& name)
    {
        return engine::Ref<engine::Slider>(engine::GameObject::Create(name)->AddComponent<engine::Slider>());
    }

    // The car on show: the one active showroom car, or -1 when none or several are active.
    static int OnShow(const CarShowroom& s)
    {
        int shown = -1;
        for (int i = 0; i < s.count(); ++i) {
            if (!s.spawnedCars[static_cast<size_t>(i)]->activeSelf()) continue;
            // A second active car also gives -1, so two cars standing in each other fail a test
            // just as an empty spot does.
            if (shown != -1) return -1;
            shown = i;
        }
        return shown;
    }

    // Passing true includes inactive objects, which matters because all cars but the one on show
    // are inactive. Each car counts once through its WheelDrive.
    static size_t CarsInScenes() { return engine::Object::FindObjectsOfType<WheelDrive>(true).size(); }

    CarShowroom& Built(int storedCar = 0)
    {
        // The stored car must be in place before SpawnAllCars, which reads it to decide what to
        // open on.
        Prefs::Set(Keys::SelectedCar, storedCar);
        CarShowroom& s = Showroom();
        s.SpawnAllCars();
        // The frame lets starts and pending destruction finish before a test looks at the cars.
        Frame();
        // The build itself calls the garage. Clearing here leaves a test with just the calls it
        // causes.
        calls.clear();
        return s;
    }

    std::vector<std::string> calls;
};

// ---- building -------------------------------------------------------------------------------

TEST_F(ShowroomTest, BuildPlacesEveryNormalCarInCatalogueOrderAndOpensOnTheStoredCar)
{
    CarShowroom& s = Built(3);
    ASSERT_EQ(s.count(), kShowroomCars) << "the bus is not a showroom car";
    EXPECT_EQ(engine::GameObject::Find("Bus"), nullptr);
    const std::vector<std::string> names{"Ant", "Bee", "Cub", "Cob", "Dot"};
    const std::vector<CarClass> classes{CarClass::E, CarClass::D, CarClass::C, CarClass::C, CarClass::B};
    for (size_t i = 0; i < names.size(); ++i) {
        const engine::GameObject& car = *s.spawnedCars[i];
        EXPECT_EQ(car.name, names[i]);
        EXPECT_EQ(car.GetComponent<WheelDrive>()->currentCarClass, classes[i]) << names[i];
        EXPECT_EQ(car.transform().Find("ParkSensor"), nullptr) << names[i] << ": the level's sensor zones are gone";
        // All cars share one spot, so exactly one may be active at a time.
        EXPECT_LT(glm::length(car.transform().position() - kSpot), 1e-4f) << names[i];
    }
    EXPECT_EQ(OnShow(s), 3);
    EXPECT_EQ(s.selectedCarIndex, 3);
    EXPECT_EQ(s.panel.carNameText->text, "Cob");
    EXPECT_EQ(s.DriveOf(3)->selectedCarIndex, 3) << "the car on show read its stored upgrades";
    // Cars 2 and 3 are both of class C, so the tab must follow the class and not the car index.
    EXPECT_EQ(s.panel.classList[2]->colour, s.panel.classImageSelectedColor) << "class C of car 3";
    EXPECT_EQ(s.panel.classList[4]->colour, s.panel.classImageDefaultColor);
}

TEST_F(ShowroomTest, ASecondBuildInTheSameVisitAddsNoCars)
{
    CarShowroom& s = Built();
    // A copy of the references, so the comparison below shows that the same objects were kept, not
    // replaced by equal ones.
    const std::vector<engine::Ref<engine::GameObject>> first = s.spawnedCars;
    s.SpawnAllCars();
    Frame();
    // A second set would give 10 here even if its cars were inactive or missing from spawnedCars.
    EXPECT_EQ(CarsInScenes(), static_cast<size_t>(kShowroomCars));
    EXPECT_EQ(s.spawnedCars, first);
    EXPECT_TRUE(engine::Log::Contains("built once"));
}

class ShowroomStoredCar : public ShowroomTest, public ::testing::WithParamInterface<int> {};

TEST_P(ShowroomStoredCar, OutsideTheShowroomOpensOnTheFirstCarAndStaysStored)
{
    CarShowroom& s = Built(GetParam());
    // The showroom opens on car 0 as a fallback, but the stored number is left as it is.
    EXPECT_EQ(OnShow(s), 0);
    EXPECT_EQ(Prefs::Get(Keys::SelectedCar), GetParam()) << "the profile is not rewritten by looking at it";
}

// 5 is a valid catalogue index, the bus, but not a showroom one; 9 is beyond both, and -1 is below
// the range.
INSTANTIATE_TEST_SUITE_P(Showroom, ShowroomStoredCar, ::testing::Values(kShowroomCars, 9, -1));

TEST_F(ShowroomTest, ACatalogueOutOfShowroomOrderEndsTheShowroomBeforeTheMisplacedCar)
{
    // A normal car after the bus would get a showroom index that is not its catalogue index, and the
    // garage would sell and paint the wrong car.
    WriteCatalogues(R"({"cars":[{"carName":"Ant"},{"carName":"Bus","carType":1},{"carName":"Late"}]})");
    // SetUp has already loaded the first catalogue, so the new text needs a reload and new
    // templates before the showroom is built.
    DataManager::instance->LoadCarData();
    VehicleTemplates::Register(DataManager::instance->carData);
    CarShowroom& s = Built();
    // Ant is 0 in both orders. With the bus left out, Late would become showroom car 1 while its
    // catalogue index is 2, so the build ends before it.
    EXPECT_EQ(s.count(), 1);
    EXPECT_EQ(engine::GameObject::Find("Late"), nullptr);
    EXPECT_TRUE(engine::Log::Contains("Late"));
}

// ---- browsing -------------------------------------------------------------------------------

struct BrowseCase {
    // `from` is the stored car the showroom opens on, `next` the arrow direction, and `to` the
    // index expected after one step.
    int from;
    bool next;
    int to;
};

class ShowroomBrowse : public ShowroomTest, public ::testing::WithParamInterface<BrowseCase> {};

TEST_P(ShowroomBrowse, ArrowsStepAndWrapAroundWithoutStoringTheChoice)
{
    const BrowseCase c = GetParam();
    CarShowroom& s = Built(c.from);
    // A bool argument steps to a neighbour, while an int argument goes straight to that index.
    s.ChooseCar(c.next);
    EXPECT_EQ(s.selectedCarIndex, c.to);
    EXPECT_EQ(OnShow(s), c.to);
    EXPECT_EQ(s.panel.carNameText->text, s.spawnedCars[static_cast<size_t>(c.to)]->name);
    EXPECT_EQ(Prefs::Get(Keys::SelectedCar), c.from) << "browsing stores nothing";
    EXPECT_EQ(calls.back(), "browsed") << "a refused level launch no longer waits";
}

// Covers plain steps both ways and both wraps: 4 forward to 0, and 0 back to 4.
INSTANTIATE_TEST_SUITE_P(Showroom, ShowroomBrowse,
                         ::testing::Values(BrowseCase{0, true, 1}, BrowseCase{3, true, 4},
                                           BrowseCase{kShowroomCars - 1, true, 0}, BrowseCase{0, false, kShowroomCars - 1},
                                           BrowseCase{2, false, 1}));

TEST_F(ShowroomTest, BrowsingAllTheWayRoundNeverCreatesOrDestroysCars)
{
    CarShowroom& s = Built();
    const std::vector<engine::Ref<engine::GameObject>> cars = s.spawnedCars;
    // Eleven steps, going back whenever i is a multiple of 3. From car 0 the path is 4, 0, 1, 0,
    // 1, 2, 1, 2, 3, 2, 3, so both wraps and all five cars are covered.
    for (int i = 0; i < 2 * kShowroomCars + 1; ++i) {
        s.ChooseCar(i % 3 != 0);
        // Destruction can be deferred to the end of a frame, so a frame after each step brings it
        // to light.
        Frame();
    }
    EXPECT_EQ(s.spawnedCars, cars);
    // Equal references do not show that the objects still exist, so each one is also tested for
    // being alive.
    for (const auto& car : cars) EXPECT_TRUE(car);
    EXPECT_EQ(CarsInScenes(), static_cast<size_t>(kShowroomCars));
}

TEST_F(ShowroomTest, EveryChangeOfCarRefreshesTheGarageShopsInOrder)
{
    CarShowroom& s = Built();
    // An int picks car 1 directly. Unlike an arrow step, this adds no "browsed" entry, which the
    // exact comparison below confirms.
    s.ChooseCar(1);
    // The paint target is set before the paint is applied. Paint, rims, calipers and purchase go
    // by car name, the fuel tank by index.
    const std::vector<std::string> expected{"paintTarget Body", "paint Bee",     "rims Bee",
                                            "calipers Bee",     "purchase Bee",  "sensors",
                                            "plates FrontPlate BackPlate",       "fuelTank 1",
                                            "fuelDisplay"};
    EXPECT_EQ(calls, expected);
    EXPECT_FALSE(s.DriveOf(1)->rearViewCamera->activeSelf());
}

TEST_F(ShowroomTest, BarsSpanTheShowroomAndShowTheCarOnShow)
{
    CarShowroom& s = Built(1);
    // From 70 % of the first car's minimums; this short catalogue's top is its last entry.
    const ShowroomPanel& p = s.panel;
    // 70 % of Ant's minimums gives 100 to 70 for torque, 1000 to 700 for brakes and 20 to 14 for
    // steering.
    EXPECT_FLOAT_EQ(p.engineSlider->minValue(), 70.0f);
    // The top comes from the bus, the last catalogue entry, although the bus itself is not on
    // show.
    EXPECT_FLOAT_EQ(p.engineSlider->maxValue(), 900.0f);
    EXPECT_FLOAT_EQ(p.brakeSlider->minValue(), 700.0f);
    EXPECT_FLOAT_EQ(p.controlSlider->minValue(), 14.0f);
    EXPECT_FLOAT_EQ(p.controlSlider->maxValue(), 45.0f);
    // The tank's lower end is a fixed floor, not a share of the first car's tank.
    EXPECT_FLOAT_EQ(p.gasTankSlider->minValue(), ShowroomPanel::kTankFloor);
    EXPECT_FLOAT_EQ(p.gasTankSlider->maxValue(), 120.0f);
    // Bee's current values, 250 and 40, because the build opened on stored car 1.
    EXPECT_FLOAT_EQ(p.engineSlider->value(), 250.0f);
    EXPECT_FLOAT_EQ(p.gasTankSlider->value(), 40.0f);
}

TEST_F(ShowroomTest, OnlyACarThePlayerDoesNotOwnShowsItsPrice)
{
    Prefs::Set(Keys::Car("Ant"), 1);
    // The owner was created before the key was written, so its list of owned cars has to be read
    // again before the build.
    DataManager::instance->playerData.GetUserOwnedCars();
    CarShowroom& s = Built(0);
    EXPECT_FALSE(s.panel.priceText->gameObject().activeSelf()) << "the player's own car at the first build";
    // The int argument jumps to car 4, Dot, which is not owned.
    s.ChooseCar(4);
    EXPECT_TRUE(s.panel.priceText->gameObject().activeSelf());
    // The price 1234567 is shown with its digits grouped in threes.
    EXPECT_EQ(s.panel.priceText->text, "1,234,567");
    // One step forward from the last car wraps to Ant, which is owned, so the price has to be
    // hidden again.
    s.ChooseCar(true);
    EXPECT_FALSE(s.panel.priceText->gameObject().activeSelf());
}

// ---- class tabs -----------------------------------------------------------------------------

struct JumpCase {
    CarClass carClass;
    // Showroom index of the first car in that class. Class C has cars 2 and 3, so its tab must
    // give 2.
    int to;
};

class ShowroomClassJump : public ShowroomTest, public ::testing::WithParamInterface<JumpCase> {};

TEST_P(ShowroomClassJump, ATabShowsTheFirstCarOfItsClassInCatalogueOrder)
{
    const JumpCase c = GetParam();
    // Opens on Dot, the one class B car. The B case therefore checks a jump to the car already on
    // show.
    CarShowroom& s = Built(4);
    s.OpenCarByClass(static_cast<int>(c.carClass));
    EXPECT_EQ(OnShow(s), c.to);
    EXPECT_EQ(s.selectedCarIndex, c.to);
    // Checks all five tabs, so a highlight left on the previous class fails too.
    for (int tab = 0; tab < 5; ++tab)
        EXPECT_EQ(s.panel.classList[static_cast<size_t>(tab)]->colour,
                  tab == static_cast<int>(c.carClass) ? s.panel.classImageSelectedColor : s.panel.classImageDefaultColor)
            << "tab " << tab;
    // A jump by tab ends with the garage checking the car, a call that a plain change of car does
    // not make.
    EXPECT_EQ(calls.back(), "checkCar");
    ASSERT_EQ(s.orderedCars.size(), static_cast<size_t>(kShowroomCars));
    // orderedCars runs from the lowest class value up: Dot (1), Cub and Cob (2), Bee (3), Ant (4).
    EXPECT_EQ(s.orderedCars[1]->name, "Cub") << "stable: the two C cars keep their catalogue order";
    EXPECT_EQ(s.orderedCars[2]->name, "Cob");
}

INSTANTIATE_TEST_SUITE_P(Showroom, ShowroomClassJump,
                         ::testing::Values(JumpCase{CarClass::C, 2}, JumpCase{CarClass::E, 0}, JumpCase{CarClass::D, 1},
                                           JumpCase{CarClass::B, 4}));

TEST_F(ShowroomTest, AClassWithoutShowroomCarsLeavesTheCarOnShow)
{
    CarShowroom& s = Built(1);
    s.OpenCarByClass(static_cast<int>(CarClass::A));  // only the bus has class A
    EXPECT_EQ(OnShow(s), 1);
    // With no car to show, not one garage callback runs, so the closing checkCar is left out as
    // well.
    EXPECT_TRUE(calls.empty());
}

// ---- stripping ------------------------------------------------------------------------------

TEST_F(ShowroomTest, NoShowroomCarKeepsABodyWheelsOrCamerasAndNoneMoves)
{
    CarShowroom& s = Built(2);
    // The templates do bring them: the showroom is what takes them off.
    engine::GameObject* fresh = engine::Resources::Instantiate("CarPrefabs/Ant");
    // Shows that a new template car has a body and wheels. Without this, the emptiness checks
    // below would also pass for templates that had none.
    ASSERT_NE(fresh->GetComponent<engine::Rigidbody>(), nullptr);
    ASSERT_FALSE(fresh->GetComponentsInChildren<engine::WheelCollider>(true).empty());
    // Removed before the physics frames, because this car still has its body and stands outside
    // the showroom's list.
    engine::Object::Destroy(fresh);

    for (int i = 0; i < kShowroomCars; ++i) {
        // The index form puts each car on show in turn, since physics would move a body only while
        // its car is active.
        s.ChooseCar(i);
        for (int f = 0; f < 30; ++f) Frame();  // half a second of physics with this car on show
    }
    for (const auto& car : s.spawnedCars) {
        SCOPED_TRACE(car->name);
        // Passing true also searches inactive objects. Four of the five cars are inactive here and
        // would otherwise be skipped.
        EXPECT_TRUE(car->GetComponentsInChildren<engine::Rigidbody>(true).empty());
        EXPECT_TRUE(car->GetComponentsInChildren<engine::Collider>(true).empty());
        EXPECT_TRUE(car->GetComponentsInChildren<engine::WheelCollider>(true).empty());
        EXPECT_TRUE(car->GetComponentsInChildren<engine::Camera>(true).empty());
        EXPECT_NE(car->GetComponent<WheelDrive>(), nullptr) << "the drive model carries the car's class and plates";
        EXPECT_FALSE(car->GetComponentsInChildren<bodyMaterial>(true).empty());
        // A remaining body would have fallen under gravity during its half second on show.
        EXPECT_LT(glm::length(car->transform().position() - kSpot), 1e-4f) << "stands where it was placed";
    }
    EXPECT_FALSE(s.allBehaviours.empty());
}

// ---- turntable ------------------------------------------------------------------------------

TEST_F(ShowroomTest, TheCameraCirclesTheSpotLookingAtTheCar)
{
    engine::GameObject* spot = engine::GameObject::Create("spawnPoint");
    // The spot is off the origin on all three axes, so a camera circling the origin would fail the
    // distance checks.
    spot->transform().SetPosition(glm::vec3(2.0f, 0.1f, -1.0f));
    auto& turn = *engine::GameObject::Create("ShowroomCamera")->AddComponent<ShowroomTurntable>();
    turn.target = engine::Ref<engine::GameObject>(spot);
    const float start = turn.heading;
    for (int f = 0; f < 120; ++f) Frame();
    // 120 frames at 60 a second make two seconds, hence twice the turning speed. The tolerance
    // absorbs the rounding summed up over the frames.
    EXPECT_NEAR(turn.heading, start + 2.0f * turn.degreesPerSecond, 0.05f);
    const glm::vec3 camera = turn.transform().position();
    const glm::vec3 flat = camera - spot->transform().position();
    // The offset is split in two: its horizontal length must equal the radius, and its vertical
    // part the height.
    EXPECT_NEAR(std::hypot(flat.x, flat.z), turn.radius, 1e-3f);
    EXPECT_NEAR(flat.y, turn.height, 1e-3f);
    // The camera looks at a point lookHeight above the spot, not at the spot itself.
    const glm::vec3 aim = spot->transform().position() + glm::vec3(0.0f, turn.lookHeight, 0.0f);
    // The dot product of two unit vectors is the cosine of the angle between them; 0.9999 allows
    // less than one degree.
    EXPECT_GT(glm::dot(turn.transform().forward(), glm::normalize(aim - camera)), 0.9999f);
}

// ---- the menu scene -------------------------------------------------------------------------

class ShowroomMenuScene : public DataTestContext {
protected:
    void SetUp() override
    {
        DataTestContext::SetUp();
        // The systems are put in place before any scene loads, since the menu scene's cars and
        // widgets run on them.
        engine::Runtime::EmplaceSystem<engine::PhysicsSystem>();
        engine::Runtime::EmplaceSystem<engine::InputSystem>();
        engine::Runtime::EmplaceSystem<engine::EventSystem>();
        GameContent::Register();  // the authored catalogue, templates and scenes
        // With both values stored the menu starts as for a returning player, without the
        // first-start work.
        Prefs::Set(Keys::FirstOpen, 1);
        Prefs::Set(Keys::Consent, 1);
    }

    static CarShowroom* StartMenu()
    {
        engine::SceneManager::LoadScene("MainMenu");
        // Three frames let the scene's components start and the showroom build its cars.
        for (int f = 0; f < 3; ++f) Frame();
        // May give null when the scene has no showroom, so the caller asserts before using it.
        return engine::Object::FindObjectOfType<CarShowroom>();
    }
};

TEST_F(ShowroomMenuScene, EachMenuVisitShowsTheTenCarsOnceAndTheLaunchStoresTheCarOnShow)
{
    for (int visit = 0; visit < 2; ++visit) {
        SCOPED_TRACE(visit);
        CarShowroom* s = StartMenu();
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->count(), 10);
        // Cars kept from the first visit would raise this to 20 on the second.
        EXPECT_EQ(engine::Object::FindObjectsOfType<WheelDrive>(true).size(), 10u) << "no cars left from a visit before";
        ASSERT_TRUE(MenuManagement::instance);
        MenuManagement::instance->rightArrowButton->onClick.Invoke();
        // Both visits go from 0 to 1. Had browsing stored its choice, the second visit would open
        // on 1 and the arrow would lead to 2.
        EXPECT_EQ(s->selectedCarIndex, 1);
    }
    // Cars 0 and 1 are both of the first season's class: the launch takes the car on show.
    LevelGrid* grid = engine::Object::FindObjectOfType<LevelGrid>();
    ASSERT_NE(grid, nullptr);
    grid->StartGame(1);
    // The arrows stored nothing, so the 1 found here was written by the launch.
    EXPECT_EQ(Prefs::Get(Keys::SelectedCar), 1);
}

}  // namespace
