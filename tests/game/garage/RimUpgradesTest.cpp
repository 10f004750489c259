/*
 * Runs one set of tests over both wheel shops, rims and calipers, with a small struct per shop
 * supplying the names, keys and calls that differ. The fixture builds two cars with three variants
 * on each of four wheels, and the shop reaches the shown car through callbacks. A test opens a
 * variant, then buys or closes, and compares the active wheel objects, button captions, coins,
 * Prefs and the player's record. Variants are identified by index throughout: the same number
 * picks a price, a button and a wheel object. A separate test at the end covers what the shops do
 * when they start.
 */
#include "CosmeticTestContext.h"

#include "game/data/CoinFeedback.h"
#include "game/garage/CaliperUpgrades.h"
#include "game/garage/RimUpgrades.h"
#include "game/vehicle/WheelDrive.h"

#include <nlohmann/json.hpp>

#include <array>

namespace {

using Objects = std::vector<engine::Ref<engine::GameObject>>;

// What differs between the two wheel shops, for one set of tests over both.
struct Rims {
    using Shop = RimUpgrades;
    static constexpr const char* kSelected = "Rim selected";
    // The JSON key under which the saved profile lists the bought variants of a car.
    static constexpr const char* kField = "rimIndex";
    static IntKey Key(const std::string& car) { return Keys::CarRim(car); }
    static const std::vector<int>& Bought(const CarAndUpgrades& r) { return r.rimIndex; }
    // Returns pointers to the drive's own lists, so SetUp can fill them through the same call that
    // Shown() later reads them with.
    static std::array<Objects*, 4> Lists(WheelDrive& d) { return {&d.frontLeft, &d.frontRight, &d.rearLeft, &d.rearRight}; }
    static void Open(Shop& s, int i) { s.OpenRim(i); }
    // The two calls together make up a change of car; ShowCar() goes through here, so the typed
    // tests run them as a pair and in this order.
    static void Refresh(Shop& s, const std::string& car) {
        s.GetRims();
        s.CheckRimForEveryCar(car);
    }
};

// Must offer the same member names as Rims, since the typed tests reach either shop through these
// names alone.
struct Calipers {
    using Shop = CaliperUpgrades;
    static constexpr const char* kSelected = "CarCaliper selected";
    static constexpr const char* kField = "caliperIndex";
    static IntKey Key(const std::string& car) { return Keys::CarCaliper(car); }
    static const std::vector<int>& Bought(const CarAndUpgrades& r) { return r.caliperIndex; }
    static std::array<Objects*, 4> Lists(WheelDrive& d) {
        return {&d.frontLeftCaliper, &d.frontRightCaliper, &d.rearLeftCaliper, &d.rearRightCaliper};
    }
    static void Open(Shop& s, int i) { s.OpenCaliper(i); }
    static void Refresh(Shop& s, const std::string& car) {
        s.GetCalipers();
        s.CheckCaliperForEveryCar(car);
    }
};

// A wheel shop with three variants over two showroom cars, each with four wheels carrying the
// three variants as objects of their own.
template <class Kind>
class WheelShop : public CosmeticTestContext {
protected:
    // Each car gets 4 x 3 = 12 variant objects of its own, so a change on one car cannot show up
    // on the other. ShowCar(0) comes before Frame(), which means the first refresh happens before
    // the shop has been through a frame.
    void SetUp() override {
        CosmeticTestContext::SetUp();
        for (int car = 0; car < 2; ++car) {
            engine::GameObject* root = engine::GameObject::Create("Car" + std::to_string(car));
            root->SetActive(false);  // a drive model that stays out of the frame loop
            drives[car] = root->AddComponent<WheelDrive>();
            for (Objects* list : Kind::Lists(*drives[car]))
                for (int v = 0; v < 3; ++v) list->emplace_back(engine::GameObject::Create("variant" + std::to_string(v)));
        }
        engine::GameObject* object = engine::GameObject::Create("WheelShop");
        shop = object->AddComponent<typename Kind::Shop>();
        shop->prices = {500.0f, 2000.0f, 3000.0f};
        buttons = Row("buttons", 3, WheelPartShop::kMarkerChild);
        shop->buttons = buttons;
        panel = engine::GameObject::Create("buyPanel");
        panel->SetActive(false);
        shop->buyPanel = engine::Ref<engine::GameObject>(panel);
        shop->buyButton = engine::Ref<engine::Button>(engine::GameObject::Create("buyButton")->AddComponent<engine::Button>());
        shop->closeButton =
            engine::Ref<engine::Button>(engine::GameObject::Create("closeButton")->AddComponent<engine::Button>());
        // Both callbacks read shown at the time of the call, so a change of car needs no new
        // wiring.
        shop->menu.shownCar = [this] { return shown; };
        shop->shownDrive = [this] { return drives[shown]; };
        CoinFeedback::SetCoinFailPopup(this, [this] { ++coinFailPopups; });
        ShowCar(0);
        Frame();
    }

    // shown is set before the refresh, because the shop's callbacks read it. The index serves both
    // drives and the car list, so it must be 0 (Ant) or 1 (Bee).
    void ShowCar(int index) {
        shown = index;
        Kind::Refresh(*shop, data->carData.cars[static_cast<std::size_t>(index)].carName);
    }

    // The variant each wheel of car `car` shows: -1 for none, -2 for more than one.
    std::vector<int> Shown(int car) {
        std::vector<int> out;
        for (Objects* list : Kind::Lists(*drives[car])) {
            // The first active variant replaces -1 with its index, and a further one turns the
            // result into -2, where it stays. With variants 0 and 2 active, found goes -1, 0, -2.
            int found = -1;
            for (std::size_t v = 0; v < list->size(); ++v)
                if ((*list)[v]->activeSelf()) found = found == -1 ? static_cast<int>(v) : -2;
            out.push_back(found);
        }
        return out;
    }

    static std::vector<int> All(int v) { return {v, v, v, v}; }

    typename Kind::Shop* shop = nullptr;
    WheelDrive* drives[2] = {};
    std::vector<engine::Ref<engine::Button>> buttons;
    engine::GameObject* panel = nullptr;
    int shown = 0;
    int coinFailPopups = 0;
};

using Kinds = ::testing::Types<Rims, Calipers>;
// Every TYPED_TEST below runs once with Rims and once with Calipers. The base class depends on the
// type parameter, which is why the bodies must write this-> to reach fixture members.
TYPED_TEST_SUITE(WheelShop, Kinds);

TYPED_TEST(WheelShop, APreviewIsCancelledBackToTheStoredVariantAndABuyKeepsAndSelectsIt) {
    using Kind = TypeParam;
    // Enough for variant 1 at 2000 with 100 left over, the balance expected after the purchase.
    Prefs::Set(Keys::PlayerCoin, 2100.0f);
    EXPECT_EQ(this->Shown(0), this->All(0)) << "the stored variant (none stored: 0) on every wheel";

    Kind::Open(*this->shop, 1);
    EXPECT_EQ(this->Shown(0), this->All(1)) << "tapping shows the variant on all four wheels";
    EXPECT_TRUE(this->panel->activeSelf());
    EXPECT_EQ(this->Marked(this->buttons, WheelPartShop::kMarkerChild), 1);
    // A preview changes the wheels and the marker but must not write the selection, or closing the
    // panel would have nothing to go back to.
    EXPECT_FALSE(Prefs::Has(Kind::Key("Ant")));

    this->shop->closeButton->onClick.Invoke();
    EXPECT_EQ(this->Shown(0), this->All(0));
    EXPECT_EQ(this->Marked(this->buttons, WheelPartShop::kMarkerChild), 0);
    EXPECT_FALSE(this->panel->activeSelf());

    Kind::Open(*this->shop, 1);
    this->shop->buyButton->onClick.Invoke();
    EXPECT_FLOAT_EQ(this->Coins(), 100.0f);
    EXPECT_EQ(Prefs::Get(Kind::Key("Ant")), 1);
    EXPECT_EQ(this->CaptionOf(this->buttons[1]), "USE");
    EXPECT_EQ(this->Shown(0), this->All(1));
    EXPECT_FALSE(this->panel->activeSelf());
    EXPECT_EQ(Kind::Bought(this->Record("Ant")), std::vector<int>{1});
    // Entry 0 is Ant. Parsing the stored text checks the saved profile itself, while the line
    // above checks the record in memory.
    const auto stored = nlohmann::json::parse(Prefs::Get(Keys::PlayerData));
    EXPECT_EQ(stored["carAndUpgrades"][0][Kind::kField], nlohmann::json::array({1}))
        << "the profile is saved with the purchase";
    EXPECT_TRUE(engine::Log::Contains("Purchased!"));

    this->shop->buyButton->onClick.Invoke();  // a double tap
    EXPECT_FLOAT_EQ(this->Coins(), 100.0f);
    EXPECT_EQ(Kind::Bought(this->Record("Ant")).size(), 1u);
}

TYPED_TEST(WheelShop, ABoughtVariantIsSelectedAtOnceWithItsLogLine) {
    using Kind = TypeParam;
    // Buys both kinds so that one body serves either shop; the shop under test looks at its own
    // kind.
    this->data->playerData.PurchaseRim(2, "Ant");
    this->data->playerData.PurchaseCaliper(2, "Ant");
    // Stores 0 after the purchases, so that finding 2 later proves the selection was made by
    // opening it.
    Prefs::Set(Kind::Key("Ant"), 0);
    this->ShowCar(0);
    // Captions follow ownership, not selection: variant 0 is the stored one here and still shows
    // its price.
    EXPECT_EQ(this->Captions(this->buttons), (std::vector<std::string>{"500 C", "2000 C", "USE"}));

    Kind::Open(*this->shop, 2);
    EXPECT_FALSE(this->panel->activeSelf());
    EXPECT_EQ(Prefs::Get(Kind::Key("Ant")), 2);
    EXPECT_EQ(this->Count(Kind::kSelected), 1);
    EXPECT_EQ(this->Shown(0), this->All(2));
}

TYPED_TEST(WheelShop, ShortOfCoinsNothingChangesButThePopupAndTheLogLine) {
    using Kind = TypeParam;
    // One coin less than the 2000 that variant 1 costs, the closest balance that must be refused.
    Prefs::Set(Keys::PlayerCoin, 1999.0f);
    Kind::Open(*this->shop, 1);
    this->shop->buyButton->onClick.Invoke();
    EXPECT_FLOAT_EQ(this->Coins(), 1999.0f);
    EXPECT_EQ(this->coinFailPopups, 1);
    EXPECT_TRUE(engine::Log::Contains("Not enough Cash"));
    EXPECT_TRUE(Kind::Bought(this->Record("Ant")).empty());
    EXPECT_FALSE(Prefs::Has(Kind::Key("Ant")));
    EXPECT_EQ(this->CaptionOf(this->buttons[1]), "2000 C");
}

TYPED_TEST(WheelShop, ChangingTheCarRefreshesTheLabelsAndShowsItsStoredVariant) {
    using Kind = TypeParam;
    this->data->playerData.PurchaseRim(1, "Ant");
    this->data->playerData.PurchaseCaliper(1, "Ant");
    // Variant 2 is stored for Bee without being bought. The refresh shows it on the wheels all the
    // same, while its caption stays "3000 C".
    Prefs::Set(Kind::Key("Bee"), 2);
    this->ShowCar(1);
    EXPECT_EQ(this->Captions(this->buttons), (std::vector<std::string>{"500 C", "2000 C", "3000 C"}));
    EXPECT_EQ(this->Shown(1), this->All(2));
    EXPECT_EQ(this->Marked(this->buttons, WheelPartShop::kMarkerChild), 2);

    // Tapping now works on Bee's wheels only.
    Kind::Open(*this->shop, 0);
    EXPECT_EQ(this->Shown(1), this->All(0));
    EXPECT_EQ(this->Shown(0), this->All(0)) << "Ant keeps what its last refresh showed";

    // The test never writes Ant's key itself, so variant 1 appearing here relies on the purchase
    // calls having stored it.
    this->ShowCar(0);
    EXPECT_EQ(this->CaptionOf(this->buttons[1]), "USE");
    EXPECT_EQ(this->Shown(0), this->All(1)) << "back on Ant: its bought and stored variant";
}

// A plain TEST without the fixture, so it resets the runtime itself at both ends. The rim object
// stays inactive until its fields are set, so the component cannot start on half-filled data. The
// caliper shop gets no refresh call at all, so its "1250 C" caption has to come from its own
// start.
TEST(WheelShopStart, RimsKeepARefreshThatCameFirstAndCalipersWriteTheirPrices) {
    engine::Runtime::Reset();
    engine::GameObject* rimObject = engine::GameObject::Create("RimUpgrades");
    rimObject->SetActive(false);
    auto* rims = rimObject->AddComponent<RimUpgrades>();
    rims->buttons.resize(3);
    rims->isPurchased = {false, true, false};  // what an earlier refresh found
    rimObject->SetActive(true);

    engine::GameObject* caliperObject = engine::GameObject::Create("CaliperUpgrades");
    auto* calipers = caliperObject->AddComponent<CaliperUpgrades>();
    engine::GameObject* b = engine::GameObject::Create("b");
    b->AddChild("caption")->AddComponent<engine::Text>();
    calipers->buttons = {engine::Ref<engine::Button>(b->AddComponent<engine::Button>())};
    calipers->prices = {1250.0f};
    engine::Runtime::RunFrame(1.0f / 60.0f);

    EXPECT_EQ(rims->isPurchased, (std::vector<bool>{false, true, false}));
    EXPECT_EQ(b->GetComponentInChildren<engine::Text>()->text, "1250 C");
    engine::Runtime::Reset();
}

}  // namespace
