/*
 * Checks what the garage charges for cars, engine steps, tank steps and fuel, and what the player
 * holds afterwards. The fixture writes a catalogue of three cars and wires a dealer to its
 * buttons, texts and panel; the tank and fuel components are created by the tests that use them. A
 * typical test puts coins into the preferences, calls the component and reads the balance and the
 * car's keys back, so the preferences carry the state between the two sides. One test replaces the
 * whole store to make a single write fail in the middle of a purchase.
 */
#include "../data/DataTestContext.h"

#include "game/data/Keys.h"
#include "game/data/Prefs.h"
#include "game/garage/CarUpgradesAndPurchase.h"
#include "game/garage/FuelStation.h"
#include "game/garage/FuelText.h"
#include "game/garage/GasolineTankUpgrade.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/prefs/PlayerPrefs.h"

#include <memory>
#include <string>
#include <variant>

namespace {

// Real components over the in-memory store and a small catalogue; the car on show is `shown`.
class GarageEconomy : public DataTestContext {
protected:
    void SetUp() override {
        DataTestContext::SetUp();
        WriteCatalogues(R"({"cars":[
            {"carName":"Ant","carClass":4,"neededCoinForUnlock":0,"currentGasolineTankSize":35,
             "currentEngineTorque":260,"minEngineTorque":260,"maxEngineTorque":380},
            {"carName":"Bee","carClass":4,"neededCoinForUnlock":4000,"currentGasolineTankSize":38,
             "currentEngineTorque":290,"minEngineTorque":290,"maxEngineTorque":410,"MAX_GASOLINE_TANK_SIZE":48},
            {"carName":"Cub","carClass":3,"neededCoinForUnlock":12000}]})");
        // The catalogue is written first so that it is already there when the data owner is
        // created.
        CreateOwner();
        // This opens the class of Ant and Bee (carClass 4). Cub, with carClass 3, stays locked,
        // which the blank caption case relies on.
        Prefs::Set(Keys::CarClassE, 1);
        engine::GameObject* object = engine::GameObject::Create("CarUpgradesAndPurchase");
        dealer = object->AddComponent<CarUpgradesAndPurchase>();
        dealer->menu.shownCar = [this] { return shown; };
        auto* button = engine::GameObject::Create("buyButton")->AddComponent<engine::Button>();
        engine::GameObject* caption = engine::GameObject::Create("caption");
        // The dealer is given no reference to the caption, only the button, so the text has to
        // hang below the button.
        caption->transform().SetParent(&button->transform());
        buyText = caption->AddComponent<engine::Text>();
        dealer->buyButton = engine::Ref<engine::Button>(button);
        dealer->engineUpgradeButton = engine::Ref<engine::Button>(engine::GameObject::Create("plus")->AddComponent<engine::Button>());
        dealer->engineUpgradePriceText = engine::Ref<engine::Text>(engine::GameObject::Create("price")->AddComponent<engine::Text>());
        panel = engine::GameObject::Create("engineBuyPanel");
        panel->SetActive(false);
        dealer->engineBuyPanel = engine::Ref<engine::GameObject>(panel);
    }

    // Index 1 is Bee: price 4000, tank 38, engine torque from 290 to 410. The numbers expected in
    // the tests come from these values.
    int shown = 1;
    CarUpgradesAndPurchase* dealer = nullptr;
    engine::Text* buyText = nullptr;
    engine::GameObject* panel = nullptr;
};

TEST_F(GarageEconomy, ACarCostsExactlyItsPriceAndOneCoinShortBuysNothing) {
    // One coin under Bee's 4000 must change nothing, while exactly 4000 must be accepted and leave
    // 0.
    Prefs::Set(Keys::PlayerCoin, 3999.0f);
    dealer->PurchaseCar();
    EXPECT_EQ(Prefs::Get(Keys::Car("Bee")), 0);
    EXPECT_EQ(Prefs::Get(Keys::PlayerCoin), 3999.0f);
    Prefs::Set(Keys::PlayerCoin, 4000.0f);
    dealer->PurchaseCar();
    EXPECT_EQ(Prefs::Get(Keys::Car("Bee")), 1);
    EXPECT_EQ(Prefs::Get(Keys::PlayerCoin), 0.0f);
    EXPECT_EQ(Prefs::Get(Keys::CurrentGasoline(1)), 38.0f);  // a bought car comes with a full tank
}

// A store that cannot keep one key (a disk that fails at the wrong moment), for the rest as the
// in-memory one.
class RefusingStore final : public engine::PreferenceStore {
public:
    explicit RefusingStore(std::string refused) : refused_(std::move(refused)) {}
    std::optional<engine::PrefValue> Read(std::string_view key) const override { return inner_.Read(key); }
    bool DeleteKey(std::string_view key) override { return inner_.DeleteKey(key); }
    std::vector<std::string> Keys() const override { return inner_.Keys(); }

protected:
    bool Write(std::string_view key, const engine::PrefValue& value) override {
        // The refusal comes before inner_ is touched, so the key also stays absent for later
        // reads.
        if (key == refused_) return false;
        return std::visit([&](const auto& v) { return Set(key, v); }, value);
    }

private:
    // One overload for each type the value can hold, so the visitor above picks the matching typed
    // setter without converting between int and float.
    bool Set(std::string_view key, int v) { return inner_.SetInt(key, v); }
    bool Set(std::string_view key, float v) { return inner_.SetFloat(key, v); }
    bool Set(std::string_view key, const std::string& v) { return inner_.SetString(key, v); }
    engine::MemoryPreferenceStore inner_;
    std::string refused_;
};

TEST_F(GarageEconomy, ACarWhoseOwnershipCannotBeStoredCostsNothing) {
    // Installing a new store drops what SetUp had written, so the open class has to be set again.
    // The refused key is the one that records Bee's ownership.
    engine::PlayerPrefs::Install(std::make_unique<RefusingStore>("CarBee"));
    Prefs::Set(Keys::CarClassE, 1);
    // Enough for the car, so the purchase gets as far as the failing write. Coins that were not
    // returned would show as 1000.
    Prefs::Set(Keys::PlayerCoin, 5000.0f);
    dealer->PurchaseCar();
    EXPECT_EQ(Prefs::Get(Keys::Car("Bee")), 0);
    EXPECT_EQ(Prefs::Get(Keys::PlayerCoin), 5000.0f) << "the coins came back";
    EXPECT_EQ(Prefs::Get(Keys::CurrentGasoline(1)), 0.0f) << "no tank for a car not bought";
}

TEST_F(GarageEconomy, TheBuyButtonReadsSelectedNextBuyOrBlank) {
    struct Case {
        int car, used;
        bool owned, won;
        const char* text;
    } cases[] = {
        {1, 1, false, false, "Selected"},  // the car in use, whatever else holds
        {1, 0, true, false, "Next"},
        {1, 0, false, false, "Buy"},
        {2, 0, false, false, " "},  // class D still locked
        {2, 0, true, true, "Next"},  // won on the wheel
    };
    for (const Case& c : cases) {
        shown = c.car;
        dealer->usedCar = c.used;
        const std::string name = c.car == 1 ? "Bee" : "Cub";
        // Both keys are written in every round, also as 0, because the store lives through the
        // loop: Bee's ownership from the second case would otherwise turn the third case's "Buy"
        // into "Next".
        Prefs::Set(Keys::Car(name), c.owned ? 1 : 0);
        Prefs::Set(Keys::RewardCar(name), c.won ? 1 : 0);
        dealer->CheckCar();
        EXPECT_EQ(buyText->text, c.text) << c.car << " used " << c.used;
    }
}

TEST_F(GarageEconomy, FiveEngineStepsAddTheRangeThenMaxLevelAndNoSixthPanel) {
    // Five steps at 5000 each take this down to 75000, so money is still there when the sixth step
    // is turned down and only the level limit can be the reason.
    Prefs::Set(Keys::PlayerCoin, 100000.0f);
    dealer->CalculateValues("Bee");  // first shown: the catalogue's current value is stored
    for (int i = 0; i < 5; ++i) {
        dealer->UpgradeEngineTorque();
        EXPECT_TRUE(panel->activeSelf());
        dealer->BuyEngineUpgrade();
        // A step is a fifth of the range, (410 - 290) / 5 = 24, so the fifth one lands on 410. The
        // tolerance allows for rounding in the repeated float additions.
        EXPECT_NEAR(Prefs::Get(Keys::EngineTorque("Bee")), 290.0f + (i + 1) * 24.0f, 1e-3f);
    }
    EXPECT_EQ(Prefs::Get(Keys::PlayerCoin), 75000.0f);
    dealer->UpgradeEngineTorque();
    // This also needs the fifth purchase to have closed the panel, since nothing in the test hides
    // it.
    EXPECT_FALSE(panel->activeSelf());
    // Buying is tried even without the panel, because the limit has to hold in the purchase
    // itself.
    dealer->BuyEngineUpgrade();
    EXPECT_EQ(Prefs::Get(Keys::PlayerCoin), 75000.0f);
    dealer->CheckUpgrades();
    EXPECT_EQ(dealer->engineUpgradePriceText->text, "MAX. LEVEL");
}

TEST_F(GarageEconomy, ATankStepAddsTwoLitresAndSetsTheFuelToTheBaseSize) {
    auto* tank = engine::GameObject::Create("GasolineTankUpgrade")->AddComponent<GasolineTankUpgrade>();
    tank->menu.shownCar = [] { return 1; };
    // Exactly the price of one step, so the second attempt finds 0 coins.
    Prefs::Set(Keys::PlayerCoin, 2500.0f);
    Prefs::Set(Keys::CurrentGasoline(1), 3.0f);
    tank->CalculateValues(1);
    tank->BuyGasTankUpgrade();
    EXPECT_EQ(Prefs::Get(Keys::GasolineTank(1)), 40.0f);
    // The fuel rises from 3 to the catalogue's 38, not to the 40 litres of the enlarged tank.
    EXPECT_EQ(Prefs::Get(Keys::CurrentGasoline(1)), 38.0f);
    tank->BuyGasTankUpgrade();  // no coins left: nothing changes
    EXPECT_EQ(Prefs::Get(Keys::GasolineTank(1)), 40.0f);
}

TEST_F(GarageEconomy, RefillOffersRoundTheFuelHalfToEven) {
    auto* station = engine::GameObject::Create("FuelStation")->AddComponent<FuelStation>();
    auto* five = engine::GameObject::Create("five")->AddComponent<engine::Text>();
    auto* fiveMenu = engine::GameObject::Create("fiveMenu")->AddComponent<engine::Text>();
    station->fiveLiterPriceText = engine::Ref<engine::Text>(five);
    station->fiveLiterPriceTextMenu = engine::Ref<engine::Text>(fiveMenu);
    struct Case {
        // At 39.5 the fuel rounds to 40, the whole tank, so nothing is needed. At 38.5 the need is
        // the unrounded 40 - 38.5 = 1.5 litres, and at 5 coins a litre that costs 7.5.
        float fuel, need;
    } cases[] = {{39.5f, 0.0f}, {38.5f, 1.5f}, {37.0f, 3.0f}};
    for (const Case& c : cases) {
        station->CalculateGasolineByCar(c.fuel, 40.0f);
        EXPECT_FLOAT_EQ(station->CalculatedGasSizeNeed, c.need) << c.fuel;
        EXPECT_FLOAT_EQ(station->CalculatedGasPrice, c.need * 5.0f) << c.fuel;
    }
    // The texts use the values left by the last case, 3 litres for 15 coins, so the order of the
    // cases matters.
    station->WritePriceFiveLiter();
    EXPECT_EQ(five->text, "15 C");
    EXPECT_EQ(fiveMenu->text, "3 L= 15 C");
    // 12.5 and 13.5 lie on either side of an odd number; rounding halves up would give 13 for the
    // first.
    EXPECT_EQ(FuelText::RoundHalfToEven(12.5f), 12.0f);
    EXPECT_EQ(FuelText::RoundHalfToEven(13.5f), 14.0f);
}

TEST_F(GarageEconomy, TheFiveLitreRefillFillsToTheBrimWhenLessIsMissing) {
    auto* station = engine::GameObject::Create("FuelStation")->AddComponent<FuelStation>();
    station->shownCar = [] { return 1; };
    Prefs::Set(Keys::GasolineTank(1), 40.0f);
    Prefs::Set(Keys::CurrentGasoline(1), 37.0f);
    Prefs::Set(Keys::PlayerCoin, 100.0f);
    station->WriteCarGasolineValues();
    // The first refill takes the fuel from 37 to 38 for 5 coins. The five-litre one then finds
    // only 2 litres missing and charges 10, which leaves 100 - 15 = 85.
    station->RefillGasolineOneLiter();
    station->RefillGasolineFiveLiter();
    EXPECT_FLOAT_EQ(Prefs::Get(Keys::CurrentGasoline(1)), 40.0f);
    EXPECT_FLOAT_EQ(Prefs::Get(Keys::PlayerCoin), 85.0f);
    station->RefillGasolineOneLiter();  // a full tank is not sold a litre
    EXPECT_FLOAT_EQ(Prefs::Get(Keys::PlayerCoin), 85.0f);
}

}  // namespace
