/*
 * Puts the showroom together: the 3D stage, the CarShowroom controller, and the widgets on the
 * main and garage panels that the controller fills through its panel fields. The menu and the
 * level grid reach the controller through callbacks assigned here, and it reports browsing back to
 * the grid the same way. Those callbacks test their reference first, so a call after the showroom
 * is gone does nothing or falls back to the saved car. No car is spawned during the build; that
 * waits for the menu to call spawnAllCars.
 */
#include "content/menu/ShowroomBuilder.h"

#include "content/menu/GarageShopBuilder.h"
#include "content/menu/MenuKit.h"
#include "content/menu/ShowroomStageBuilder.h"
#include "content/menu/StageCurtain.h"
#include "game/data/DataManager.h"
#include "game/data/Keys.h"
#include "game/data/Prefs.h"
#include "game/menu/CarShowroom.h"
#include "game/menu/LevelGrid.h"
#include "game/menu/MenuManagement.h"

#include "engine/core/GameObject.h"
#include "engine/core/TextAnchor.h"
#include "engine/render/Palette.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

#include <array>
#include <string>

using engine::Palette;
using engine::Ref;

namespace {

constexpr const char* kTemplateFolder = "CarPrefabs/";
constexpr float kTabSize = 76.0f;   // canvas units, one class tab
constexpr float kTabGap = 18.0f;

// Tabs from the entry class to the top one, left to right: the order a player climbs them.
void ClassTabs(engine::GameObject& panel, CarShowroom& showroom) {
    // Five tabs of 76 and four gaps of 18 make the row 452 units wide.
    engine::GameObject& row = MenuKit::Box(panel, "classTabs", {0.5f, 0.705f}, {5 * kTabSize + 4 * kTabGap, kTabSize}).gameObject();
    // Sized up front because the loop assigns by class number instead of appending.
    showroom.panel.classList.resize(5);
    showroom.panel.classImageDefaultColor = MenuKit::kControl;
    showroom.panel.classImageSelectedColor = Palette::accent;
    const Ref<CarShowroom> s(&showroom);
    for (int carClass = 0; carClass < 5; ++carClass) {
        // Class numbers run against the screen order: with a step of 94, class 4 sits at -188,
        // class 2 at 0 and class 0 at +188.
        const float x = (4 - carClass) * (kTabSize + kTabGap) - 2.0f * (kTabSize + kTabGap);
        engine::GameObject& tab =
            MenuKit::Box(row, "classList" + std::to_string(carClass), {0.5f, 0.5f}, {kTabSize, kTabSize}, {x, 0.0f})
                .gameObject();
        // A corner radius of half the tab's size turns the square into a circle.
        engine::Image& image = MenuKit::Fill(tab, showroom.panel.classImageDefaultColor, kTabSize * 0.5f);
        showroom.panel.classList[static_cast<size_t>(carClass)] = Ref<engine::Image>(&image);
        // The loop number is cast straight to CarClass, so the enum's values must stay 0 to 4 for
        // letter, list slot and click to agree.
        const std::string letter = ToString(static_cast<CarClass>(carClass));
        MenuKit::Value(tab, "letter", {0.5f, 0.5f}, {kTabSize, kTabSize}, 44, Palette::text).text = letter;
        tab.AddComponent<engine::Button>()->onClick.AddListener([s, carClass] {
            if (s) s->OpenCarByClass(carClass);
        });
    }
}

// Name and, while the car is not owned, its price, under the car.
void NameAndPrice(engine::GameObject& panel, CarShowroom& showroom) {
    engine::Text& name = MenuKit::Value(panel, "carNameText", {0.5f, 0.335f}, {900.0f, 70.0f}, 56, Palette::text);
    name.bold = true;
    showroom.panel.carNameText = Ref<engine::Text>(&name);
    // The text is centred in its box, while the coin, its child, is placed 70 units in from the
    // box's left edge.
    engine::Text& price = MenuKit::Value(panel, "priceText", {0.5f, 0.278f}, {420.0f, 56.0f}, 42, Palette::coin);
    price.alignment = engine::TextAnchor::MiddleCenter;
    // The coin rides on the price, so both go when the car is owned.
    MenuKit::Coin(price.gameObject(), "priceCoin", {0.0f, 0.5f}, 48.0f)
        .GetComponent<engine::RectTransform>()
        ->anchoredPosition = {70.0f, 0.0f};
    showroom.panel.priceText = Ref<engine::Text>(&price);
}

// One row of the card: y is the row's height as a fraction, with the caption 26 units above it and
// the bar 14 below. The 448-unit bar centred on the 520-unit card leaves 36 on each side, which is
// why the caption is shifted by 36 to line up.
engine::Slider& Bar(MenuKit& kit, engine::GameObject& card, const char* name, float y, const MenuKit::Words& caption) {
    engine::Text& label = kit.Label(card, std::string(name) + "Caption", {0.0f, y}, {420.0f, 36.0f}, caption,
                                    MenuKit::kSmallSize, Palette::textMuted);
    label.rectTransform().pivot = {0.0f, 0.5f};
    label.rectTransform().anchoredPosition = {36.0f, 26.0f};
    label.alignment = engine::TextAnchor::MiddleLeft;
    engine::RectTransform& rt = MenuKit::Box(card, name, {0.5f, y}, {448.0f, 22.0f}, {0.0f, -14.0f});
    MenuKit::Fill(rt.gameObject(), MenuKit::kControl, 11.0f).raycastTarget = false;
    engine::RectTransform& fill = rt.CreateChild("Fill");
    fill.Stretch();
    MenuKit::Fill(fill.gameObject(), Palette::positive, 11.0f).raycastTarget = false;
    auto* bar = rt.gameObject().AddComponent<engine::Slider>();
    bar->fillRect = Ref<engine::RectTransform>(&fill);
    // Display only: the player can't drag it, and neither picture takes touches.
    bar->interactable = false;
    return *bar;
}

// The garage's description of the car on show: four bars against the range of the showroom.
engine::GameObject& PerformanceCard(MenuKit& kit, engine::GameObject& garage, CarShowroom& showroom) {
    engine::GameObject& card =
        MenuKit::Box(garage, "carPropertiesCard", {0.0f, 0.5f}, {520.0f, 440.0f}, {48.0f, -20.0f}).gameObject();
    MenuKit::Fill(card, MenuKit::kCard, 32.0f);
    ShowroomPanel& p = showroom.panel;
    // Rows are 0.2 of the 440-unit card apart, 88 units, enough for a caption and its bar.
    p.engineSlider = Ref<engine::Slider>(&Bar(kit, card, "engineSlider", 0.8f, {"MOTOR", "ENGINE", "ДВИГАТЕЛЬ", "MOTOR"}));
    p.brakeSlider = Ref<engine::Slider>(&Bar(kit, card, "brakeSlider", 0.6f, {"FREN", "BRAKES", "ТОРМОЗА", "FREIOS"}));
    p.controlSlider = Ref<engine::Slider>(
        &Bar(kit, card, "controlSlider", 0.4f, {"YOL TUTUŞ", "HANDLING", "УПРАВЛЕНИЕ", "CONTROLE"}));
    p.gasTankSlider =
        Ref<engine::Slider>(&Bar(kit, card, "gasTankSlider", 0.2f, {"YAKIT DEPOSU", "FUEL TANK", "ТОПЛИВНЫЙ БАК", "TANQUE"}));
    return card;
}

}  // namespace

// The order matters: the stage supplies the spawn point, and the performance card has to exist
// before the shop builder, which receives it along with the showroom. A null grid is accepted and
// only skips the wiring between grid and showroom.
Ref<CarShowroom> ShowroomBuilder::Build(MenuKit& kit, engine::Scene& scene, const Screens& screens, MenuManagement& menu,
                                        const Ref<LevelGrid>& grid) {
    const ShowroomStageBuilder::Built stage = ShowroomStageBuilder::Build(scene);
    engine::GameObject* object = engine::GameObject::Create("CarShowroom", &scene);
    auto& showroom = *object->AddComponent<CarShowroom>();
    showroom.spawnPoint = stage.spawnPoint;
    showroom.menu = Ref<MenuManagement>(&menu);
    ClassTabs(screens.mainPanel, showroom);
    NameAndPrice(screens.mainPanel, showroom);
    engine::GameObject& card = PerformanceCard(kit, screens.garagePanel, showroom);
    GarageShopBuilder::Build(kit, {screens.mainPanel, screens.garagePanel, card}, menu, showroom, grid);

    const Ref<CarShowroom> s(&showroom);
    // The template list is filled only while empty, so a second call spawns from the same list
    // without doubling it. Without a DataManager the list stays as it is and SpawnAllCars still
    // runs.
    menu.parts.spawnAllCars = [s] {
        if (!s) return;
        // One template per catalogue car, in catalogue order; the catalogue is read by the time the
        // menu starts, not when the scene is put together.
        if (s->carsFromResources.empty() && DataManager::instance)
            for (const Car& car : DataManager::instance->carData.cars)
                s->carsFromResources.push_back(kTemplateFolder + car.carName);
        s->SpawnAllCars();
    };
    menu.parts.chooseCar = [s](bool next) {
        if (s) s->ChooseCar(next);
    };
    // Without a showroom the saved selection answers, so the menu still gets an index.
    menu.parts.selectedCarIndex = [s] { return s ? s->selectedCarIndex : Prefs::Get(Keys::SelectedCar); };
    // Wired both ways: the grid can open a class in the showroom, and browsing cars there cancels
    // the grid's pending car pick.
    if (LevelGrid* g = grid.get()) {
        g->openCarByClass = [s](int carClass) {
            if (s) s->OpenCarByClass(carClass);
        };
        s->carBrowsed = [grid] {
            if (grid) grid->CancelCarPick();
        };
    }

    // Kept on the showroom's object and not on the backdrop, since it switches the backdrop off
    // and must be able to switch it on again.
    auto* curtain = object->AddComponent<StageCurtain>();
    curtain->curtain = Ref<engine::GameObject>(&screens.backdrop);
    curtain->stageScreens = {Ref<engine::GameObject>(&screens.mainPanel), Ref<engine::GameObject>(&screens.garagePanel)};
    return s;
}
