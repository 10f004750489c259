/*
 * Exercises the plate controls against a hand-built text field, three buttons and two plates, then
 * against the vehicles of the real catalogue. The fixture gives the shop its plates and runs the
 * showroom's checks; the tests then flip the status, enter a text or change the car, and read back
 * the prefs, the controls and the lettering mesh. Status and text live in Prefs, which is how a
 * newly shown car gets them. Plates are handed over before a check, because the check acts on the
 * pair the shop currently holds.
 */
#include "CosmeticTestContext.h"

#include "content/vehicles/VehicleTemplates.h"
#include "game/garage/PlateText.h"
#include "game/garage/PlateUpgrades.h"
#include "game/vehicle/WheelDrive.h"

#include "engine/core/Resources.h"
#include "engine/render/Mesh.h"
#include "engine/ui/InputField.h"

#include <glm/glm.hpp>

namespace {

// The plate controls over one car's two plates, each a holder with its lettering below it, as
// the templates make them.
class Plates : public CosmeticTestContext {
protected:
    // The base SetUp runs first, then the references are filled in before the first frame. Nothing
    // here connects changeButton or the field's onEndEdit, so the tests that invoke them depend on
    // the shop adding those listeners itself.
    void SetUp() override {
        CosmeticTestContext::SetUp();
        shop = engine::GameObject::Create("PlateUpgrades")->AddComponent<PlateUpgrades>();
        engine::GameObject* fieldObject = engine::GameObject::Create("plateUi");
        field = fieldObject->AddComponent<engine::InputField>();
        placeholder = fieldObject->AddChild("Placeholder")->AddComponent<engine::Text>();
        field->placeholder = engine::Ref<engine::Graphic>(placeholder);
        shop->plateUi = engine::Ref<engine::InputField>(field);
        shop->changeButton = engine::Ref<engine::Button>(engine::GameObject::Create("changeButton")->AddComponent<engine::Button>());
        shop->OnBttn = engine::Ref<engine::Button>(engine::GameObject::Create("OnBttn")->AddComponent<engine::Button>());
        shop->OffBttn = engine::Ref<engine::Button>(engine::GameObject::Create("OffBttn")->AddComponent<engine::Button>());
        front = Plate("FrontPlate");
        back = Plate("BackPlate");
        Frame();
        // The showroom's calls on a change of car.
        shop->GetPlatesFromCurrentCar(front, back);
        shop->checkPlate();
        shop->GeneralCheck();
    }

    static engine::Ref<engine::GameObject> Plate(const std::string& name) {
        engine::GameObject* plate = engine::GameObject::Create(name);
        plate->AddChild("PlateText")->AddComponent<PlateText>();
        // Starts hidden, so a plate found active later was switched on by the shop.
        plate->SetActive(false);
        return engine::Ref<engine::GameObject>(plate);
    }

    // Dereferences without a check: the plate must have a PlateText below it, as Plate() and the
    // catalogue vehicles provide.
    static PlateText& Lettering(const engine::Ref<engine::GameObject>& plate) {
        return *plate->GetComponentInChildren<PlateText>(true);
    }

    // A missing mesh and an empty one both count as 0, so callers can test "draws nothing" without
    // knowing which it is.
    static std::size_t Vertices(const engine::Ref<engine::GameObject>& plate) {
        const auto& mesh = Lettering(plate).mesh();
        return mesh ? mesh->vertexCount() : 0;
    }

    // The On and Off buttons are opposites: with plates on, just the Off button is shown, and the
    // other way round. The field and changeButton are checked for being interactable, not for
    // being hidden.
    void ExpectSwitch(bool on) {
        EXPECT_EQ(front->activeSelf(), on);
        EXPECT_EQ(back->activeSelf(), on);
        EXPECT_EQ(field->interactable, on) << "the text can be changed only while plates are on";
        EXPECT_EQ(shop->changeButton->interactable, on);
        EXPECT_EQ(shop->OnBttn->gameObject().activeSelf(), !on);
        EXPECT_EQ(shop->OffBttn->gameObject().activeSelf(), on);
    }

    PlateUpgrades* shop = nullptr;
    engine::InputField* field = nullptr;
    engine::Text* placeholder = nullptr;
    engine::Ref<engine::GameObject> front, back;
};

TEST_F(Plates, AFreshInstallationShowsNoPlatesAndSwitchingOnShowsThemBlankUntilATextIsSaved) {
    ExpectSwitch(false);
    EXPECT_EQ(Prefs::Get(Keys::PlayerPlateStatus), 0);

    // Unlike changeButton, the On button gets its listener from the test, which passes the status
    // value 1 itself.
    shop->OnBttn->onClick.AddListener([this] { shop->plateStatus(1); });
    shop->OnBttn->onClick.Invoke();
    ExpectSwitch(true);
    EXPECT_EQ(Prefs::Get(Keys::PlayerPlateStatus), 1);
    EXPECT_EQ(Lettering(front).text(), "");
    EXPECT_EQ(Vertices(front), 0u) << "an empty text draws nothing";

    field->SetText("PARK 42");
    shop->changeButton->onClick.Invoke();
    EXPECT_EQ(Prefs::Get(Keys::PlayerPlate), "PARK 42");
    for (const auto& plate : {front, back}) {
        EXPECT_EQ(Lettering(plate).text(), "PARK 42") << plate->name;
        EXPECT_GT(Vertices(plate), 0u) << plate->name << " is lettered";
    }
    EXPECT_EQ(placeholder->text, "PARK 42") << "the placeholder shows the stored text too";
}

TEST_F(Plates, EndingTheEditSavesAndSwitchingOffHidesTheTextButKeepsIt) {
    shop->plateStatus(1);
    // The field's own text is not set here, so the saved "AB 12" has to come from the event's
    // argument.
    field->onEndEdit.Invoke("AB 12");
    EXPECT_EQ(Prefs::Get(Keys::PlayerPlate), "AB 12");

    shop->plateStatus(0);
    ExpectSwitch(false);
    EXPECT_EQ(Prefs::Get(Keys::PlayerPlate), "AB 12");

    // A value other than 0 or 1 is stored and switches nothing.
    shop->plateStatus(2);
    EXPECT_EQ(Prefs::Get(Keys::PlayerPlateStatus), 2);
    ExpectSwitch(false);
}

TEST_F(Plates, ACarWithOnlyOnePlateIsNotHalfSwitched) {
    // An empty reference stands for the missing back plate. The front one is still hidden from
    // SetUp, and asking for status 1 must leave it so.
    shop->GetPlatesFromCurrentCar(front, engine::Ref<engine::GameObject>());
    shop->plateStatus(1);
    EXPECT_FALSE(front->activeSelf());
}

// Every vehicle the game builds, shown by the plate controls, carries both plates with the
// player's text, the front one facing forward and the back one backward.
TEST_F(Plates, EveryCatalogueVehicleShowsTheSameTextOnBothOfItsPlates) {
    engine::Resources::SetContentRoot(std::filesystem::path(PARKLINE_SOURCE_DIR) / "content");
    CarData catalogue;
    ASSERT_TRUE(VehicleTemplates::LoadCatalogue(catalogue));
    // A lower bound on the catalogue, so that the loop below cannot pass by running over an empty
    // list.
    ASSERT_GE(catalogue.cars.size(), 12u);
    VehicleTemplates::Register(catalogue);
    // Text and status are stored directly, without plateStatus() or the field, so GeneralCheck()
    // alone has to apply them to each vehicle.
    Prefs::Set(Keys::PlayerPlate, "ÇAĞ 34");
    Prefs::Set(Keys::PlayerPlateStatus, 1);
    for (const Car& car : catalogue.cars) {
        engine::GameObject* vehicle =
            engine::Resources::Instantiate("CarPrefabs/" + car.carName, glm::vec3(0.0f), glm::quat(1, 0, 0, 0));
        ASSERT_NE(vehicle, nullptr) << car.carName;
        WheelDrive* drive = vehicle->GetComponent<WheelDrive>();
        ASSERT_TRUE(drive && drive->frontPlate && drive->backPlate) << car.carName;
        EXPECT_FALSE(drive->frontPlate->activeSelf()) << car.carName << ": hidden until the setting shows it";
        shop->GetPlatesFromCurrentCar(drive->frontPlate, drive->backPlate);
        shop->GeneralCheck();
        const glm::vec3 ahead = vehicle->transform().forward();
        for (const auto& [plate, facing] : {std::pair{drive->frontPlate, 1.0f}, std::pair{drive->backPlate, -1.0f}}) {
            EXPECT_TRUE(plate->activeInHierarchy()) << car.carName << " " << plate->name;
            PlateText& lettering = Lettering(plate);
            EXPECT_EQ(lettering.text(), "ÇAĞ 34") << car.carName;
            EXPECT_GT(Vertices(plate), 0u) << car.carName << " " << plate->name;
            // The dot product of the two directions is near 1 for the front plate and near -1 for
            // the back; multiplying by facing makes both near 1. The 0.99 limit allows about 8
            // degrees of deviation.
            EXPECT_GT(glm::dot(lettering.transform().forward(), ahead) * facing, 0.99f) << car.carName << " " << plate->name;
        }
        engine::Object::Destroy(vehicle);
    }
}

}  // namespace
