// The lucky wheel as the menu builds it: the draw, the prize that rests under the pointer, the
// spin cycle and its hour-long wait across restarts, and the car pool.

#include "../data/DataTestContext.h"

#include "content/menu/LuckyWheelPanel.h"
#include "content/menu/MenuKit.h"
#include "game/data/Keys.h"
#include "game/data/Prefs.h"
#include "game/garage/LuckyWheel.h"
#include "game/garage/LuckyWheelAnimation.h"
#include "game/garage/LuckyWheelDetector.h"
#include "game/garage/TimeManager.h"
#include "game/menu/BackButtonManager.h"
#include "game/menu/MenuManagement.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/device/LocalClock.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Physics2DSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiScreen.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <map>
#include <memory>
#include <set>
#include <string>

using namespace std::chrono_literals;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Three showroom cars and a bus; the bus is never a prize.
constexpr const char* kCars = R"({"cars":[
    {"carName":"Ant","carClass":4,"currentGasolineTankSize":35},
    {"carName":"Bee","carClass":3,"currentGasolineTankSize":40},
    {"carName":"Cat","carClass":2,"currentGasolineTankSize":45},
    {"carName":"Bus","carClass":4,"carType":1,"currentGasolineTankSize":200}]})";

class LuckyWheelTest : public DataTestContext {
protected:
    void SetUp() override {
        DataTestContext::SetUp();
        engine::UiScreen::Reset();
        WriteCatalogues(kCars);
        clock = *engine::LocalDateTime::FromFields(2026, 12, 23, 18, 0, 0);
        engine::LocalClock::SetOverride([this] { return clock; });
        Prefs::Set(Keys::Car("Ant"), 1);  // the first car, as the first start gives it
    }
    void TearDown() override {
        engine::LocalClock::SetOverride({});
        engine::UiScreen::Reset();
        DataTestContext::TearDown();
    }

    // A menu as far as the wheel needs one: the data owner, a canvas and the wheel's panel, open.
    void OpenMenu() {
        engine::Runtime::EmplaceSystem<engine::Physics2DSystem>();
        data = CreateOwner();
        data->playerData.GetUserOwnedCars();
        engine::GameObject* canvasObject = engine::GameObject::Create("Canvas");
        canvasObject->AddComponent<engine::Canvas>();
        canvasObject->AddComponent<engine::CanvasScaler>();
        engine::RectTransform::Of(*canvasObject);
        engine::GameObject& mainPanel = engine::RectTransform::Of(*canvasObject).CreateChild("MainMenuPanel").gameObject();
        engine::GameObject* menuObject = engine::GameObject::Create("MenuManagement");
        menuObject->SetActive(false);  // only its popups are used: the timer-fail popup
        menu = menuObject->AddComponent<MenuManagement>();
        timerFail = engine::GameObject::Create("TimerFailPopup");
        timerFail->SetActive(false);
        menu->TimerFailPopup = engine::Ref<engine::GameObject>(timerFail);
        engine::GameObject* backObject = engine::GameObject::Create("BackButtonManager");
        backObject->SetActive(false);
        back = backObject->AddComponent<BackButtonManager>();
        MenuKit kit(nullptr);
        built = LuckyWheelPanel::Build(kit, *engine::SceneManager::GetActiveScene(), *canvasObject, mainPanel, *menu,
                                       *back, {});
        built.wheel->requestChanceVideo = [this] { ++videosAsked; };
        Frames(2);
        Click("luckyWheelButton");
        Frames(2);
    }

    static void Frames(int n) {
        for (int i = 0; i < n; ++i) engine::Runtime::RunFrame(kFrame);
    }
    void Seconds(float s) { Frames(static_cast<int>(std::ceil(s / kFrame))); }

    static void Click(const std::string& path) {
        engine::GameObject* object = engine::GameObject::Find(path);
        ASSERT_NE(object, nullptr) << path;
        object->GetComponent<engine::Button>()->onClick.Invoke();
    }
    static bool Shown(const std::string& path) {
        engine::GameObject* object = engine::GameObject::Find(path);
        return object && object->activeInHierarchy();
    }

    // Presses spin and lets the wheel come to rest and name its prize. Returns the pointer's
    // largest flick on the way, in degrees.
    float SpinToRest() {
        built.wheel->SpinButton();
        float flick = 0.0f;
        for (int i = 0; i < 400 && built.wheel->isStart; ++i) {
            Frames(1);
            const float z = std::fmod(built.wheel->imlec_Animator->transform().localEulerAngles().z + 540.0f, 360.0f) - 180.0f;
            flick = std::max(flick, std::fabs(z));
        }
        Frames(2);  // the trigger pass that reads the prize
        return flick;
    }

    // What the prize panel offers: the coin amount, or "Car".
    std::string Offered() const {
        if (!built.detector->rewardPanel->activeSelf()) return "nothing";
        if (built.detector->carRewardPanel->activeSelf()) return "Car";
        return std::to_string(static_cast<int>(built.detector->Amount));
    }

    void ClaimCoins() { built.detector->coinRewardPanel->GetComponentInChildren<engine::Button>(true)->onClick.Invoke(); }

    std::string Countdown() const { return built.wheel->spinAgainText->text; }

    engine::LocalDateTime clock;
    DataManager* data = nullptr;
    MenuManagement* menu = nullptr;
    BackButtonManager* back = nullptr;
    engine::GameObject* timerFail = nullptr;
    LuckyWheelPanel::Built built;
    int videosAsked = 0;
};

TEST_F(LuckyWheelTest, TheDrawFavoursNoSegmentButTheCar) {
    engine::Random::Seed(7);
    std::map<int, int> seen;
    constexpr int kDraws = 71 * 497 / 7 * 2;  // ~10 000
    for (int i = 0; i < kDraws; ++i) ++seen[LuckyWheel::DrawSegment()];
    ASSERT_EQ(seen.size(), 8u);
    EXPECT_EQ(seen.begin()->first, 1);
    EXPECT_EQ(seen.rbegin()->first, 8);
    for (const auto& [segment, count] : seen) {
        const double expected = segment == 2 ? 5.0 / 71.0 : 66.0 / 497.0;
        EXPECT_NEAR(static_cast<double>(count) / kDraws, expected, 0.012) << "segment " << segment;
    }
}

TEST_F(LuckyWheelTest, ThePrizeUnderThePointerIsTheOneTheDrawChose) {
    // The authored wheel: which prize each drawn segment must come to rest on.
    const std::map<int, std::string> prizeOf{{1, "250"}, {2, "Car"}, {3, "500"},  {4, "1000"},
                                             {5, "300"}, {6, "2000"}, {7, "750"}, {8, "5000"}};
    OpenMenu();
    built.detector->sounds = std::make_shared<engine::AudioClip>("WheelTick", std::vector<float>(64, 0.0f), 44100);
    Prefs::Set(Keys::Effects, 1);
    std::set<int> done;
    for (uint32_t seed = 0; seed < 400 && done.size() < prizeOf.size(); ++seed) {
        engine::Random::Seed(seed);
        const int a = LuckyWheel::DrawSegment();
        if (done.count(a)) continue;
        SCOPED_TRACE("segment " + std::to_string(a));
        // Each spin starts as a free one.
        built.wheel->isCanSpin = true;
        built.wheel->isTimerStartForNextSpin = false;
        engine::Random::Seed(seed);
        const float flick = SpinToRest();
        EXPECT_EQ(built.wheel->drawnSegment(), a);
        EXPECT_EQ(Offered(), prizeOf.at(a));
        // The pegs passed the pointer on the way: it flicked and ticked.
        EXPECT_GT(flick, 20.0f);
        EXPECT_GT(built.detector->audioSource->startedClips().size(), 10u);
        built.detector->audioSource->ClearStarted();
        if (Offered() == "Car") Click("GetRewardCar");
        else ClaimCoins();
        EXPECT_FALSE(built.detector->rewardPanel->activeSelf());
        done.insert(a);
        Prefs::Delete(Keys::SpinCount);
        built.wheel->spinCount = 0;
    }
    EXPECT_EQ(done.size(), prizeOf.size());

    // With the effects switched off the pointer still flicks, silently.
    Prefs::Set(Keys::Effects, 0);
    built.wheel->isCanSpin = true;
    EXPECT_GT(SpinToRest(), 20.0f);
    EXPECT_TRUE(built.detector->audioSource->startedClips().empty());
}

TEST_F(LuckyWheelTest, AFreshStoreSpinsFreeThenAsksForAVideoThenWaitsJustUnderAnHour) {
    OpenMenu();
    EXPECT_TRUE(Shown("freeIcon"));
    EXPECT_FALSE(Shown("videoIcon"));
    SpinToRest();
    ASSERT_NE(Offered(), "nothing");
    EXPECT_FALSE(Shown("spinButtonRightCorner") && built.wheel->spinButtonRightCorner->interactable);
    if (Offered() == "Car") Click("GetRewardCar");
    else ClaimCoins();
    EXPECT_EQ(Prefs::Get(Keys::SpinCount), 1);
    EXPECT_TRUE(Shown("videoIcon"));
    EXPECT_FALSE(Shown("freeIcon"));

    // The second press asks for a video and does not spin.
    built.wheel->SpinButton();
    EXPECT_EQ(videosAsked, 1);
    EXPECT_FALSE(built.wheel->isStart);

    // The video takes the screen (a pause), is watched for a while and rewarded.
    engine::Runtime::SendApplicationPause(true);
    clock = clock + 30s;
    Frames(30);
    engine::Runtime::SendApplicationPause(false);
    built.wheel->isCanSpin = true;
    SpinToRest();
    if (Offered() == "Car") Click("GetRewardCar");
    else ClaimCoins();
    EXPECT_EQ(Prefs::Get(Keys::SpinCount), 2);
    Frames(1);
    EXPECT_TRUE(Shown("spinAgainText"));
    // Counted from the moment the video began: 30 s of it have passed.
    EXPECT_EQ(Countdown(), "0:59:29");
    EXPECT_FALSE(Shown("videoIcon"));

    // Spinning now only opens the popup that asks to wait.
    built.wheel->SpinButton();
    EXPECT_TRUE(timerFail->activeSelf());
    EXPECT_EQ(videosAsked, 1);
    EXPECT_FALSE(built.wheel->isStart);
}

TEST_F(LuckyWheelTest, AWaitComesBackAfterARestartLessTheTimeTheGameWasClosed) {
    struct Case {
        const char* label;
        std::chrono::seconds closedFor;
        const char* shown;  // the countdown one frame after the restart; "" = the cycle is over
    };
    const Case cases[] = {
        {"twenty minutes", 20min, "0:39:59"},
        {"a clock set back three hours", -3h, "0:59:59"},
        {"two hours", 2h, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // A wait that has 1:00:00 left when the game quits.
        engine::PlayerPrefs::Install(std::make_unique<engine::MemoryPreferenceStore>());
        Prefs::Set(Keys::Car("Ant"), 1);
        Prefs::Set(Keys::SpinCount, 2);
        Prefs::Set(Keys::SpinTimer, 3600.0f);
        Prefs::Set(Keys::DateTimeNow, clock.ToIso8601());
        Prefs::Set(Keys::ExpectedResult, "00:00:00");
        OpenMenu();
        engine::Runtime::SendApplicationQuit();
        EXPECT_TRUE(engine::LocalDateTime::Parse(Prefs::Get(Keys::DateTimeNow)).has_value());

        engine::Runtime::Reset();
        const float left = Prefs::Get(Keys::SpinTimer);
        EXPECT_LE(left, 3600.0f);
        EXPECT_GT(left, 3599.0f);
        clock = clock + c.closedFor;
        OpenMenu();
        if (*c.shown) {
            EXPECT_EQ(Countdown(), c.shown);
            EXPECT_TRUE(Shown("spinAgainText"));
            EXPECT_EQ(Prefs::Get(Keys::SpinCount), 2);
        } else {
            EXPECT_FALSE(Shown("spinAgainText"));
            EXPECT_FALSE(Prefs::Has(Keys::SpinCount));
            EXPECT_FALSE(Prefs::Has(Keys::ExpectedResult));
            EXPECT_EQ(Prefs::Get(Keys::SpinTimer), 3600.0f);
            EXPECT_TRUE(Shown("freeIcon"));
            EXPECT_TRUE(built.wheel->isCanSpin);
        }
        engine::Runtime::Reset();
    }
}

TEST_F(LuckyWheelTest, AnUnreadableStoredTimeCountsFromNowAndSaysSo) {
    Prefs::Set(Keys::SpinCount, 2);
    Prefs::Set(Keys::SpinTimer, 1800.0f);
    Prefs::Set(Keys::DateTimeNow, "23.12.2026 18:00:00");  // another culture's text
    Prefs::Set(Keys::ExpectedResult, "00:00:00");
    OpenMenu();
    EXPECT_EQ(Countdown(), "0:29:59");
    bool warned = false;
    for (const auto& line : engine::Log::Lines()) warned |= line.find("23.12.2026 18:00:00") != std::string::npos;
    EXPECT_TRUE(warned);
}

TEST_F(LuckyWheelTest, CountdownReadsHoursMinutesAndSeconds) {
    const std::pair<float, const char*> cases[] = {
        {3600.0f, "1:00:00"}, {3599.5f, "0:59:59"}, {3547.5f, "0:59:07"}, {61.0f, "0:01:01"}, {0.4f, "0:00:00"}};
    for (const auto& [seconds, text] : cases) EXPECT_EQ(LuckyWheel::FormatCountdown(seconds), text) << seconds;
}

class CarPoolTest : public LuckyWheelTest {
protected:
    // The car prize as the pointer reads it at rest.
    void LandOnCar() {
        built.wheel->isStart = false;
        built.wheel->isButtonPressed = true;
        engine::Collider2D* car = nullptr;
        for (const auto& c : built.wheel->rewardColliders)
            if (c->gameObject().name == "Car") car = c.get();
        ASSERT_NE(car, nullptr);
        built.detector->OnTriggerEnter2D(*car);
    }
    std::vector<std::string> Pool() const { return CarNames(built.detector->availableCars); }
};

TEST_F(CarPoolTest, ThePoolIsTheShowroomCarsNotOwnedEvenWhenTheProfileStillListsThem) {
    OpenMenu();
    EXPECT_EQ(Pool(), (std::vector<std::string>{"Bee", "Cat"}));
    EXPECT_TRUE(built.detector->carObject->activeSelf());
    // Bought in the garage: still in the profile's not-owned list, but no prize any more.
    data->playerData.BuyCar(1);
    data->playerData.GetUserOwnedCars();
    built.detector->CheckCar();
    EXPECT_EQ(Pool(), std::vector<std::string>{"Cat"});
}

TEST_F(CarPoolTest, TheLastCarOfThePoolIsNeverDrawnUnlessItIsTheOnlyOne) {
    OpenMenu();
    for (uint32_t seed = 0; seed < 40; ++seed) {
        engine::Random::Seed(seed);
        LandOnCar();
        EXPECT_EQ(built.detector->CarIndex, 0);
        EXPECT_EQ(built.detector->carRewardText->text, "Bee Unlocked And Purchased!");
    }
    Click("GetRewardCar");
    EXPECT_EQ(Prefs::Get(Keys::Car("Bee")), 1);
    EXPECT_EQ(Prefs::Get(Keys::RewardCar("Bee")), 1);
    EXPECT_EQ(Prefs::Get(Keys::CurrentGasoline(1)), 40.0f);  // a won car comes with a full tank
    EXPECT_EQ(Pool(), std::vector<std::string>{"Cat"});
    EXPECT_EQ(built.detector->CarIndex, -1);

    LandOnCar();
    EXPECT_EQ(built.detector->carRewardText->text, "Cat Unlocked And Purchased!");
    Click("GetRewardCar");
    EXPECT_TRUE(Pool().empty());
    EXPECT_FALSE(built.detector->carObject->activeSelf());
    EXPECT_TRUE(built.detector->nonCarObject->activeSelf());
}

TEST_F(CarPoolTest, WithNoCarLeftTheCarSegmentPaysTheFiveThousandRecordOnce) {
    Prefs::Set(Keys::Car("Bee"), 1);
    Prefs::Set(Keys::Car("Cat"), 1);
    Prefs::Set(Keys::PlayerCoin, 100.0f);
    OpenMenu();
    EXPECT_TRUE(built.detector->nonCarObject->activeSelf());
    LandOnCar();
    EXPECT_EQ(Offered(), "5000");
    EXPECT_EQ(built.detector->coinRewardText->text, "You earned 5000 C !");
    built.detector->GetRewardCoin();
    built.detector->GetRewardCoin();
    EXPECT_EQ(Prefs::Get(Keys::PlayerCoin), 5100.0f);
    // Another contact at the same rest reads nothing: one prize a spin.
    built.detector->rewardPanel->SetActive(false);
    EXPECT_FALSE(built.wheel->isButtonPressed);
    for (const auto& c : built.wheel->rewardColliders) built.detector->OnTriggerEnter2D(*c);
    EXPECT_EQ(Offered(), "nothing");
    EXPECT_EQ(Prefs::Get(Keys::PlayerCoin), 5100.0f);
}

}  // namespace
