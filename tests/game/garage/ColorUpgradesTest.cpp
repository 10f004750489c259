/*
 * Drives the sale, preview and selection of car paint and reads the results from the coin balance,
 * the preferences and the profile. The fixture wires a shop to four colours, a row of buttons, a
 * buy panel and a car body, and ShowCar refreshes the labels before it repaints the body. The
 * tests then press colours and the buy or close buttons, or buy directly in the profile and
 * refresh the shop afterwards. The remaining cases check default colours, price captions and the
 * paint a level takes from the profile and the selected index.
 */
#include "CosmeticTestContext.h"

#include "game/data/CoinFeedback.h"
#include "game/garage/CarLooks.h"
#include "game/garage/ColorUpgrades.h"
#include "game/garage/CosmeticButtons.h"

#include <nlohmann/json.hpp>

namespace {

// The position in this list is the colour's number: the same position picks its glow, its price
// and its button, so all four rows need four entries in the same order.
const std::vector<glm::vec4> kColours{{1, 1, 1, 1}, {0, 0, 0, 1}, {0.8f, 0.1f, 0.1f, 1}, {0.1f, 0.3f, 0.9f, 1}};
const std::vector<glm::vec4> kGlows{{0, 0, 0, 1}, {0, 0, 0, 1}, {0.2f, 0, 0, 1}, {0, 0, 0.3f, 1}};

// The paint shop with four colours over the showroom car `shown` (catalogue index).
class PaintShop : public CosmeticTestContext {
protected:
    void SetUp() override {
        CosmeticTestContext::SetUp();
        engine::GameObject* object = engine::GameObject::Create("ColorUpgrades");
        shop = object->AddComponent<ColorUpgrades>();
        // The shop's fields are filled after AddComponent but before the first Frame, so its start
        // already finds them set.
        shop->color = kColours;
        shop->emissionColor = kGlows;
        shop->priceList = {100.0f, 250.0f, 2500.0f, 400.0f};
        buttons = Row("colorButtons", 4, ColorUpgrades::kMarkerChild);
        shop->colorButtons = buttons;
        panel = engine::GameObject::Create("buyPanel");
        panel->SetActive(false);
        shop->buyPanel = engine::Ref<engine::GameObject>(panel);
        shop->buyButton = engine::Ref<engine::Button>(engine::GameObject::Create("buyButton")->AddComponent<engine::Button>());
        shop->closeButton =
            engine::Ref<engine::Button>(engine::GameObject::Create("closeButton")->AddComponent<engine::Button>());
        // The lambda reads `shown` at each call, so ShowCar only has to change the number.
        shop->menu.shownCar = [this] { return shown; };
        CoinFeedback::SetCoinFailPopup(this, [this] { ++coinFailPopups; });
        body = Body(kTemplate);
        ShowCar(0, body);
        Frame();  // the shop's start
    }

    // What the showroom does on every change of car.
    void ShowCar(int index, const engine::Ref<engine::GameObject>& carBody) {
        // The index, the body and the name below are switched together, so whichever of them the
        // shop consults means the same car.
        shown = index;
        shop->selectedCars = carBody;
        const std::string name = data->carData.cars[static_cast<std::size_t>(index)].carName;
        shop->CheckColorEveryCar(name);
        shop->PaintCar(name);
    }

    // This grey is not among kColours, so reading it back means the body was left unpainted.
    static constexpr glm::vec4 kTemplate{0.5f, 0.5f, 0.5f, 1.0f};
    ColorUpgrades* shop = nullptr;
    std::vector<engine::Ref<engine::Button>> buttons;
    engine::GameObject* panel = nullptr;
    engine::Ref<engine::GameObject> body;
    int shown = 0;
    int coinFailPopups = 0;
};

TEST_F(PaintShop, APreviewIsCancelledBackToTheStoredColourAndABuyKeepsAndSelectsIt) {
    // Colour 2 costs 2500, so a single purchase must leave 2600 - 2500 = 100.
    Prefs::Set(Keys::PlayerCoin, 2600.0f);
    // The stored selection is the colour that a cancelled preview has to return to.
    Prefs::Set(Keys::CarColor("Ant"), 0);

    shop->changeColor(2);
    EXPECT_EQ(PaintOf(body).color(), kColours[2]) << "tapping previews the colour";
    EXPECT_EQ(PaintOf(body).emissionColor(), kGlows[2]);
    EXPECT_TRUE(panel->activeSelf()) << "not bought: the buy panel asks";
    // The tick follows the preview although the stored selection is still 0.
    EXPECT_EQ(Marked(buttons, ColorUpgrades::kMarkerChild), 2);
    EXPECT_EQ(Prefs::Get(Keys::CarColor("Ant")), 0) << "a preview selects nothing";

    shop->closeButton->onClick.Invoke();
    EXPECT_EQ(PaintOf(body).color(), kColours[0]) << "cancel repaints the stored colour";
    EXPECT_EQ(Marked(buttons, ColorUpgrades::kMarkerChild), 0);
    EXPECT_FALSE(panel->activeSelf()) << "the close control also hides the panel";
    EXPECT_FLOAT_EQ(Coins(), 2600.0f);

    shop->changeColor(2);
    shop->buyButton->onClick.Invoke();
    EXPECT_FLOAT_EQ(Coins(), 100.0f) << "exactly the price of colour 2";
    EXPECT_EQ(Prefs::Get(Keys::CarColor("Ant")), 2) << "a bought colour is selected at once";
    EXPECT_EQ(CaptionOf(buttons[2]), "USE");
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_EQ(PaintOf(body).color(), kColours[2]);
    EXPECT_TRUE(engine::Log::Contains("Purchased"));

    const CarAndUpgrades& ant = Record("Ant");
    // The profile keeps parallel lists: the colour and glow of a purchase stand at the same
    // position as its number, here position 0 for colour 2.
    EXPECT_EQ(ant.colorIndex, std::vector<int>{2});
    ASSERT_EQ(ant.currentColor.size(), 1u);
    EXPECT_EQ(ant.currentColor[0], (Colour{0.8f, 0.1f, 0.1f, 1.0f}));
    EXPECT_EQ(ant.currentEmissionColor[0], (Colour{0.2f, 0.0f, 0.0f, 1.0f}));
    // The profile is saved with the purchase: the stored record holds it too.
    const auto stored = nlohmann::json::parse(Prefs::Get(Keys::PlayerData));
    EXPECT_EQ(stored["carAndUpgrades"][0]["colorIndex"], nlohmann::json::array({2}));

    // A second press of the buy button (a double tap) charges nothing more.
    shop->buyButton->onClick.Invoke();
    EXPECT_FLOAT_EQ(Coins(), 100.0f);
    EXPECT_EQ(Record("Ant").colorIndex.size(), 1u);
}

TEST_F(PaintShop, ABoughtColourIsSelectedWithoutThePanel) {
    Prefs::Set(Keys::PlayerCoin, 1000.0f);
    // The paint itself is left at its defaults, since only ownership and selection are read here.
    // Each purchase also selects its colour, so Ant starts on 3 and the press below has to move
    // the selection to 1.
    data->playerData.PurchaseColor(1, {}, {}, "Ant");
    data->playerData.PurchaseColor(3, {}, {}, "Ant");
    // These purchases went straight to the profile, so the shop must be refreshed before its
    // captions can show them.
    ShowCar(0, body);
    EXPECT_EQ(Captions(buttons), (std::vector<std::string>{"100 C", "USE", "2500 C", "USE"}));

    shop->changeColor(1);
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_EQ(Prefs::Get(Keys::CarColor("Ant")), 1);
    EXPECT_EQ(Count("Color selected"), 1);
    EXPECT_FLOAT_EQ(Coins(), 1000.0f);
    EXPECT_EQ(Marked(buttons, ColorUpgrades::kMarkerChild), 1);
}

TEST_F(PaintShop, ShortOfCoinsOnlyThePopupAndTheLogLineHappen) {
    // Half a coin below the 100 that colour 0 costs: a balance rounded to whole coins before the
    // comparison would let the purchase through.
    Prefs::Set(Keys::PlayerCoin, 99.5f);
    shop->changeColor(0);
    shop->PurchaseColor();
    EXPECT_FLOAT_EQ(Coins(), 99.5f);
    EXPECT_EQ(coinFailPopups, 1);
    EXPECT_TRUE(engine::Log::Contains("Not enough Cash"));
    EXPECT_TRUE(Record("Ant").colorIndex.empty());
    EXPECT_EQ(CaptionOf(buttons[0]), "100 C");
    EXPECT_FALSE(Prefs::Has(Keys::PlayerData)) << "nothing to save";
}

TEST_F(PaintShop, ChangingTheCarRefreshesLabelsAndPaintsItsStoredColour) {
    // Each car owns a different colour, so a label taken from another car's record is noticed: Bee
    // must show USE on 3 only, not on Ant's 1.
    data->playerData.PurchaseColor(1, {}, {}, "Ant");
    data->playerData.PurchaseColor(3, {}, {}, "Bee");
    data->playerData.PurchaseColor(0, {}, {}, "Cab0");
    const engine::Ref<engine::GameObject> bee = Body(kTemplate);
    ShowCar(1, bee);
    EXPECT_EQ(Captions(buttons), (std::vector<std::string>{"100 C", "250 C", "2500 C", "USE"}));
    EXPECT_EQ(PaintOf(bee).color(), kColours[3]) << "Bee's purchase selected colour 3";
    EXPECT_EQ(Marked(buttons, ColorUpgrades::kMarkerChild), 3);

    // "Cab" is not "Cab0": its buttons all show prices.
    ShowCar(3, Body(kTemplate));
    EXPECT_EQ(Captions(buttons), (std::vector<std::string>{"100 C", "250 C", "2500 C", "400 C"}));
    // A flag left over from Bee's colour 3 would show up in the last entry.
    EXPECT_EQ(shop->isPurchased, (std::vector<bool>{false, false, false, false}));
}

TEST_F(PaintShop, ARefreshBeforeTheShopStartsIsKept) {
    // The garage opens after the showroom has refreshed its shops: the start must not forget what
    // the refresh found, or a bought colour would be sold again.
    engine::GameObject* object = engine::GameObject::Create("LateShop");
    // While the object is inactive its start is held back, which lets the refresh below come
    // first.
    object->SetActive(false);
    auto* late = object->AddComponent<ColorUpgrades>();
    late->color = kColours;
    late->emissionColor = kGlows;
    late->priceList = {100.0f, 250.0f, 2500.0f, 400.0f};
    late->colorButtons = Row("late", 4, ColorUpgrades::kMarkerChild);
    late->menu.shownCar = [] { return 0; };
    data->playerData.PurchaseColor(2, {}, {}, "Ant");
    late->CheckColorEveryCar("Ant");
    object->SetActive(true);
    Frame();
    // The balance must cover the price of 2500. With fewer coins a second sale would fail for lack
    // of money, and the unchanged balance would prove nothing.
    Prefs::Set(Keys::PlayerCoin, 5000.0f);
    late->changeColor(2);
    late->PurchaseColor();
    EXPECT_FLOAT_EQ(Coins(), 5000.0f);
    EXPECT_EQ(Record("Ant").colorIndex, std::vector<int>{2});
}

TEST_F(PaintShop, DefaultColoursGoToTheFirstTenProfileCarsOnce) {
    auto& records = data->playerData.carAndUpgrades;
    records.clear();
    // Two records more than the ten that receive a default, so that X10 and X11 can show where the
    // writing stops.
    for (int i = 0; i < 12; ++i) {
        records.emplace_back();
        records.back().carName = "X" + std::to_string(i);
    }

    shop->WriteDefaultColors();
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(Prefs::Get(Keys::CarColor("X" + std::to_string(i))), ColorUpgrades::kDefaultColors[static_cast<std::size_t>(i)])
            << "entry " << i;
    EXPECT_FALSE(Prefs::Has(Keys::CarColor("X10")));
    EXPECT_FALSE(Prefs::Has(Keys::CarColor("X11")));

    // Once the first car has its key, the player's choices are never overwritten.
    Prefs::Set(Keys::CarColor("X3"), 7);
    shop->WriteDefaultColors();
    EXPECT_EQ(Prefs::Get(Keys::CarColor("X3")), 7);
}

TEST(CosmeticPrices, ShowTheShortestDecimalFormAndTheCoinMark) {
    // 0.1f must not show its binary tail, and ten million must not turn into exponent form.
    const std::vector<std::pair<float, std::string>> cases{
        {2500.0f, "2500 C"}, {99.5f, "99.5 C"}, {0.0f, "0 C"}, {0.1f, "0.1 C"}, {10000000.0f, "10000000 C"}};
    for (const auto& [coins, text] : cases) EXPECT_EQ(CosmeticButtons::PriceText(coins), text) << coins;
}

// The level's paint: the pair bought as the selected index, from the profile's lists.
TEST_F(PaintShop, TheLevelPaintsTheBoughtSelectedColourOrKeepsTheTemplate) {
    const Colour red{0.8f, 0.1f, 0.1f, 1.0f}, glow{0.2f, 0.0f, 0.0f, 1.0f};
    // Ant ends up with the numbers {4, 7}. The selected 7 has to be found by value at position 1,
    // and the colour taken from that same position; 7 is not itself a position in the lists.
    data->playerData.PurchaseColor(4, {0, 0, 1, 1}, {}, "Ant");
    data->playerData.PurchaseColor(7, red, glow, "Ant");  // also selects 7
    data->playerData.PurchaseColor(7, red, glow, "Cab0");
    struct Case {
        const char* car;
        int selected;
        bool painted;
    };
    // Ant never bought 5, Cab must not borrow the 7 of Cab0, and Bee owns no colour at all.
    for (const Case& c : {Case{"Ant", 7, true}, Case{"Ant", 5, false}, Case{"Cab", 7, false}, Case{"Bee", 0, false}}) {
        Prefs::Set(Keys::CarColor(c.car), c.selected);
        // A new body with its own material for each case keeps the paint of an earlier case from
        // being read again.
        const engine::Ref<engine::GameObject> car = Body(kTemplate);
        EXPECT_EQ(CarLooks::PaintFromProfile(car, c.car, data->playerData), c.painted) << c.car << " " << c.selected;
        EXPECT_EQ(PaintOf(car).color(), c.painted ? glm::vec4(0.8f, 0.1f, 0.1f, 1.0f) : kTemplate) << c.car;
        if (c.painted) {
            EXPECT_EQ(PaintOf(car).emissionColor(), glm::vec4(0.2f, 0.0f, 0.0f, 1.0f));
        }
    }
    // Colour lists shorter than the index list (a hand-edited store): the template stays.
    data->playerData.carAndUpgrades[1].colorIndex = {3};
    // The selected number does match the lone entry, so only the missing colour beside it can hold
    // back the paint.
    Prefs::Set(Keys::CarColor("Bee"), 3);
    EXPECT_FALSE(CarLooks::PaintFromProfile(Body(kTemplate), "Bee", data->playerData));
}

}  // namespace
