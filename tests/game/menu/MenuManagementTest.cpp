/*
 * Tests the menu controller through its scene objects, the stored settings and the calls it makes
 * to its parts. The usual path is to store settings, build the menu with CreateMenu and run its
 * start with Frame, so whatever the start should see must be in place before that frame. The parts
 * are callbacks, and the recorded ones add their names to calls, which is cleared where only later
 * calls matter. The tests go from start-up through licence and consent, popups, names and coins to
 * the fade into a level and the developer keys.
 */
#include "MenuTestContext.h"

#include "game/menu/ConsentSender.h"

#include <nlohmann/json.hpp>

namespace {

using Calls = std::vector<std::string>;

class MenuStartTest : public MenuTestContext {};

// AsIfStartedBefore is not called here, so the start takes the first-time path and hands out the
// opening balance and settings.
TEST_F(MenuStartTest, FirstStartGivesCoinsTheFreeCarSoundAndTheLicencePanel)
{
    MenuManagement& menu = CreateMenu();
    Frame();

    EXPECT_EQ(menu.userCashText->text, "5,000");
    EXPECT_EQ(Prefs::Get(Keys::PlayerCoin), 5000.0f);
    struct Expect { IntKey key; int value; };
    for (const Expect& e : {Expect{Keys::FirstOpen, 1}, Expect{Keys::CameraIndex, 1}, Expect{Keys::Music, 1},
                            Expect{Keys::Effects, 1}, Expect{Keys::Car("Ant"), 1}, Expect{Keys::Car("Bee"), 0},
                            Expect{Keys::LastLevel, 1}, Expect{Keys::LastLevelHell, 1}})
        EXPECT_EQ(Prefs::Get(e.key), e.value) << e.key.name();
    // Fuel is stored as a float, so it cannot join the table of integer keys above.
    EXPECT_EQ(Prefs::Get(Keys::CurrentGasoline(0)), 35.0f);
    EXPECT_TRUE(menu.EULAPanel->activeSelf());
    // The tour waits for the licence: neither started nor switched off.
    EXPECT_EQ(calls, (Calls{"WriteRushHighScores", "CheckIsBonusModeOpened", "SpawnAllCars"}));
}

// The controller is added by hand, without CreateMenu's set-up. Nothing may be stored in this
// case: as long as FirstOpen is absent, the next start still counts as the first and gives the
// coins then.
TEST_F(MenuStartTest, WithoutTheGameDataTheFirstStartWaitsForTheNextOne)
{
    engine::GameObject* object = engine::GameObject::Create("MenuManagement");
    object->AddComponent<MenuManagement>();
    Frame();
    EXPECT_FALSE(Prefs::Has(Keys::FirstOpen));
    EXPECT_FALSE(Prefs::Has(Keys::PlayerCoin));
    EXPECT_TRUE(engine::Log::Contains("left for later"));
}

TEST_F(MenuStartTest, ALaterStartRunsThePartsInTheMenuOrderAndKeepsTheBalance)
{
    AsIfStartedBefore();
    // Balance and level differ from the first-start values 5000 and 1, so a start that overwrote
    // them would show.
    Prefs::Set(Keys::PlayerCoin, 1234567.0f);
    Prefs::Set(Keys::LastLevel, 12);
    Prefs::Set(Keys::UserName, "Deniz");
    // These flags are static, so they can be set before the menu exists and outlive a change of
    // scene.
    MenuReturnFlags::isBonus = true;
    MenuReturnFlags::OpenHellSeasonPanel = true;
    MenuManagement& menu = CreateMenu();
    // What the parts find when they are called: the showroom is built last, after the bonus flag
    // was cleared and the name shown.
    menu.parts.spawnAllCars = [&] {
        calls.push_back("SpawnAllCars");
        EXPECT_FALSE(MenuReturnFlags::isBonus);
        EXPECT_EQ(menu.userNameInMenu->text, "Deniz");
    };
    // The check runs inside the call, as the formatted balance must be on screen before the high
    // scores are written. The replacement still records its name, because the whole order is
    // compared below.
    menu.parts.writeRushHighScores = [&] {
        calls.push_back("WriteRushHighScores");
        EXPECT_EQ(menu.userCashText->text, "1,234,567");
    };
    Frame();

    // The click entries come from buttons that the menu presses itself to reopen the hell season
    // panel.
    EXPECT_EQ(calls, (Calls{"EndTutorial", "WriteRushHighScores", "CheckIsBonusModeOpened", "CalculateAgain",
                            "click playButton", "click impossibleButton", "SpawnAllCars"}));
    EXPECT_EQ(Prefs::Get(Keys::PlayerCoin), 1234567.0f);
    EXPECT_EQ(Prefs::Get(Keys::LastLevel), 12);
    EXPECT_EQ(menu.userNameInDriverLicense->text, "Deniz");
    EXPECT_FALSE(menu.EULAPanel->activeSelf());
}

TEST_F(MenuStartTest, TheLicencePanelShowsAgainUntilConsentIsGiven)
{
    for (int consent : {0, 1}) {
        engine::Runtime::Reset();
        // Each round needs an empty instance; with a live one registered, a new controller would
        // not register itself.
        MenuManagement::instance.reset();
        AsIfStartedBefore(consent);
        MenuManagement& menu = CreateMenu();
        Frame();
        EXPECT_EQ(menu.EULAPanel->activeSelf(), consent == 0) << "Consent " << consent;
    }
}

// Each case sets the flags, runs one start and compares the buttons pressed. With season and rush
// both set, the season clicks come first and the rush click last.
TEST_F(MenuStartTest, ReturnFlagsReopenTheirPanelOnceAndAreCleared)
{
    struct Case {
        bool season, hell, rush;
        Calls clicks;
    };
    const Case cases[] = {
        {true, false, false, {"click playButton", "click carrierButton"}},
        {false, true, false, {"CalculateAgain", "click playButton", "click impossibleButton"}},
        {false, false, true, {"click rushModeButton"}},
        {false, false, false, {}},  // a bonus level sets none
        {true, false, true, {"click playButton", "click carrierButton", "click rushModeButton"}},
    };
    AsIfStartedBefore();
    for (const Case& c : cases) {
        engine::Runtime::Reset();
        MenuManagement::instance.reset();
        MenuReturnFlags::OpenSeasonPanel = c.season;
        MenuReturnFlags::OpenHellSeasonPanel = c.hell;
        MenuReturnFlags::OpenRushPanel = c.rush;
        MenuManagement& menu = CreateMenu();
        // All parts are emptied and only the recalculation is put back, so calls holds nothing but
        // the clicks and CalculateAgain.
        menu.parts = {};
        menu.parts.calculateHellSeasonsAgain = [this] { calls.push_back("CalculateAgain"); };
        calls.clear();
        Frame();
        EXPECT_EQ(calls, c.clicks);
        // A flag left set would open its panel again on the next visit to the menu.
        EXPECT_FALSE(MenuReturnFlags::OpenSeasonPanel || MenuReturnFlags::OpenHellSeasonPanel ||
                     MenuReturnFlags::OpenRushPanel);
    }
}

// OpenGarage is a stored setting, unlike the static return flags, so it has to be written back to
// 0 or each later start would open the panel again.
TEST_F(MenuStartTest, OpenGarageReopensTheSeasonPanelOnlyOnce)
{
    AsIfStartedBefore();
    Prefs::Set(Keys::OpenGarage, 1);
    MenuManagement& menu = CreateMenu();
    Frame();
    EXPECT_TRUE(menu.SeasonPanel->activeSelf());
    EXPECT_TRUE(menu.CarrierPanel->activeSelf());
    EXPECT_FALSE(menu.MainMenuPanel->activeSelf());
    EXPECT_EQ(Prefs::Get(Keys::OpenGarage), 0);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "click carrierButton"), 1);
}

TEST_F(MenuStartTest, ShowroomArrowsAskForThePreviousAndNextCar)
{
    AsIfStartedBefore();
    MenuManagement& menu = CreateMenu();
    Frame();
    calls.clear();
    // The argument is the direction: false for the left arrow, true for the right.
    menu.leftArrowButton->onClick.Invoke();
    menu.rightArrowButton->onClick.Invoke();
    EXPECT_EQ(calls, (Calls{"ChooseCar(false)", "ChooseCar(true)"}));
}

// A start with no callbacks set must carry on and log each absent part by its name.
TEST_F(MenuStartTest, PartsNotBuiltYetAreLoggedByName)
{
    AsIfStartedBefore();
    MenuManagement& menu = CreateMenu();
    menu.parts = {};
    Frame();
    EXPECT_TRUE(engine::Log::Contains("SpawnAllCars is not built yet"));
    EXPECT_TRUE(engine::Log::Contains("WriteRushHighScores is not built yet"));
}

TEST_F(MenuStartTest, TheMenuFadesInOverAboutOneSecond)
{
    AsIfStartedBefore();
    MenuManagement& menu = CreateMenu();
    Frame();
    EXPECT_GT(menu.menuFadePanel->alpha, 0.9f);
    // At 1/60 of a second a frame, 30 frames take half of the fade, so alpha is near 1 - 30/60 =
    // 0.5. The tolerance of 0.05 allows three frames either way.
    for (int i = 0; i < 30; ++i) Frame();
    EXPECT_NEAR(menu.menuFadePanel->alpha, 0.5f, 0.05f);
    // By now the fade's second has passed by about half a second, so an exact 0 shows that alpha
    // stops there and does not go below.
    for (int i = 0; i < 60; ++i) Frame();
    EXPECT_EQ(menu.menuFadePanel->alpha, 0.0f);
}

// The second controller destroys the first and leaves the instance empty; the third finds none
// alive and registers.
TEST_F(MenuStartTest, ANewControllerDestroysALiveOneAndDoesNotRegister)
{
    AsIfStartedBefore();
    MenuManagement& first = CreateMenu();
    Frame();
    ASSERT_EQ(MenuManagement::instance.get(), &first);
    // A Ref turns false when its target is destroyed, so it can be asked later, when the plain
    // reference must no longer be used.
    engine::Ref<MenuManagement> firstRef(&first);
    CreateMenu();
    Frame();
    EXPECT_FALSE(firstRef);
    EXPECT_FALSE(MenuManagement::instance);
    // The next menu visit finds no live controller and registers its own.
    MenuManagement& next = CreateMenu();
    Frame();
    EXPECT_EQ(MenuManagement::instance.get(), &next);
}

// ---- licence and consent -------------------------------------------------------------------

class RecordingSender : public ConsentSender {
public:
    // Keeps a copy of the request in place of sending it, so reports can be read back in order
    // without a network.
    void Send(const Request& request) override { sent.push_back(request); }
    std::vector<Request> sent;
};

class ConsentGateTest : public MenuTestContext {
protected:
    // Runs a first start, which leaves the licence panel open and the tour waiting. The sender and
    // the service details are static and are set before the menu is built. Clearing calls at the
    // end leaves only what the test's own decision causes.
    MenuManagement& Started()
    {
        MenuManagement::consentSender = &sender;
        MenuManagement::POSTAddUserURL = "https://consent.example/consent/";
        MenuManagement::apiKey = "K3y";
        MenuManagement& menu = CreateMenu();
        Frame();
        calls.clear();
        return menu;
    }
    // Reads the decision out of the JSON body of report i. An index past the end, broken JSON or
    // an absent field throws, so the test fails and does not take it for a refusal.
    bool SentConsent(size_t i) const
    {
        return nlohmann::json::parse(sender.sent.at(i).body)["preferences"]["consent"].get<bool>();
    }
    RecordingSender sender;
};

TEST_F(ConsentGateTest, AcceptingStoresTheDecisionStartsTheTourAndReportsIt)
{
    MenuManagement& menu = Started();
    menu.AcceptEULA();
    EXPECT_EQ(Prefs::Get(Keys::EULA), 1);
    EXPECT_EQ(Prefs::Get(Keys::Consent), 1);
    EXPECT_EQ(Prefs::Get(Keys::GDPR), 1);
    // The tour held back at start-up begins only now that the licence is accepted.
    EXPECT_EQ(calls, (Calls{"InitializeTutorial"}));
    // ASSERT ends the test here if nothing was sent, because the next lines index into the list.
    ASSERT_EQ(sender.sent.size(), 1u);
    EXPECT_TRUE(SentConsent(0));
    EXPECT_EQ(sender.sent[0].url, "https://consent.example/consent/");
}

TEST_F(ConsentGateTest, RefusingDeletesTheLicenceKeysShowsThePanelAndReportsIt)
{
    MenuManagement& menu = Started();
    menu.AcceptEULA();
    // Hidden by hand, so the check below proves that DisagreeEula opened it again.
    menu.EULAPanel->SetActive(false);
    menu.DisagreeEula();
    // Has tells a deleted key from one stored as 0.
    EXPECT_FALSE(Prefs::Has(Keys::EULA));
    EXPECT_FALSE(Prefs::Has(Keys::Consent));
    EXPECT_EQ(Prefs::Get(Keys::GDPR), 0);
    EXPECT_TRUE(menu.EULAPanel->activeSelf());
    // The first report is the acceptance, so the refusal is at index 1.
    ASSERT_EQ(sender.sent.size(), 2u);
    EXPECT_FALSE(SentConsent(1));
    // The player can still accept later.
    menu.AcceptEULA();
    EXPECT_EQ(Prefs::Get(Keys::Consent), 1);
}

// Unlike DisagreeEula, this keeps the licence accepted and stores the consent as 0. The single
// report counted at the end is the one from accepting.
TEST_F(ConsentGateTest, RefusingOnlyTheConsentSendsNothing)
{
    MenuManagement& menu = Started();
    menu.AcceptEULA();
    menu.DisagreeConsent();
    EXPECT_EQ(Prefs::Get(Keys::Consent), 0);
    EXPECT_EQ(Prefs::Get(Keys::EULA), 1);
    EXPECT_EQ(sender.sent.size(), 1u);
}

TEST_F(ConsentGateTest, WithoutAConsentServiceTheDecisionIsStillStored)
{
    MenuManagement& menu = Started();
    // Started sets a sender, so it is taken away afterwards. A null sender is an allowed state:
    // the decision is stored and a log line replaces the report.
    MenuManagement::consentSender = nullptr;
    menu.AcceptEULA();
    EXPECT_EQ(Prefs::Get(Keys::Consent), 1);
    EXPECT_EQ(Prefs::Get(Keys::GDPR), 1);
    EXPECT_TRUE(engine::Log::Contains("not reported"));
}

// ---- popups, name, coins -------------------------------------------------------------------

class MenuPopupTest : public MenuTestContext {
protected:
    // Starts the menu with a word list whose texts differ between languages, so a shown text
    // reveals both the key and the language that were used.
    MenuManagement& Started()
    {
        AsIfStartedBefore();
        auto* words = engine::GameObject::Create("languageManager")->AddComponent<languageManager>();
        words->wordList = {{"Season 2", "Sezon 2", "Season Two", "Сезон 2", "Temporada 2"},
                           {"CarLockedSeason1", "S1 tr", "Season 1 first", "S1 ru", "S1 pt"},
                           {"CarLockedSeason2", "S2 tr", "Season 2 first", "S2 ru", "S2 pt"},
                           {"CarLockedSeason3", "S3 tr", "Season 3 first", "S3 ru", "S3 pt"},
                           {"CarLockedSeason4", "S4 tr", "Season 4 first", "S4 ru", "S4 pt"}};
        MenuManagement& menu = CreateMenu();
        Frame();
        calls.clear();
        return menu;
    }
    // Keeps the stored setting and the live manager in step, so either gives the same language.
    // Started must have run, as it creates the manager.
    static void Speak(const std::string& language)
    {
        Prefs::Set(Keys::Language, language);
        languageManager::Instance()->language = language;
    }
};

// Turkish has its own sentence, while Russian and Portuguese put their season name into the
// English one. English shows the name as passed in: "Season 2", not the list's "Season Two".
TEST_F(MenuPopupTest, CarFailTextFollowsTheLanguage)
{
    MenuManagement& menu = Started();
    // Stands for a fade under way, which opening the popup must bring back to 0.
    menu.fadeGroup->alpha = 0.7f;
    const std::pair<const char*, const char*> cases[] = {
        {"Tr", "Sezon 2 için C sınıfında araça ihtiyacın var."},
        {"Eng", "you need C class car for Season 2"},
        {"Ru", "you need C class car for Сезон 2"},
        {"Pt", "you need C class car for Temporada 2"},
    };
    for (const auto& [language, text] : cases) {
        Speak(language);
        menu.OpenCarFailPopup("C", "Season 2");
        EXPECT_EQ(menu.carFailText->text, text) << language;
    }
    EXPECT_TRUE(menu.carFailPopup->activeSelf());
    EXPECT_EQ(menu.fadeGroup->alpha, 0.0f);
}

// The number in the word key counts up from class D: D takes CarLockedSeason1, C 2, B 3 and A 4.
TEST_F(MenuPopupTest, CarLockedTextNamesTheSeasonOfTheShownCarsClass)
{
    MenuManagement& menu = Started();
    Speak("Eng");
    // Catalogue classes: Ant E, Bee D, Cub C, Dot B, Elk A.
    const std::pair<int, const char*> cases[] = {
        {1, "Season 1 first"}, {2, "Season 2 first"}, {3, "Season 3 first"}, {4, "Season 4 first"},
        {0, "Season 4 first"},  // class E leaves the text as it was
    };
    // Car 0 must come last, because its expected text is the one car 4 left behind.
    for (const auto& [car, text] : cases) {
        // The value is copied under a new name because a structured binding cannot be captured
        // directly before C++20.
        menu.parts.selectedCarIndex = [car = car] { return car; };
        menu.OpenCarLockedPopup();
        EXPECT_EQ(menu.carLockedText->text, text) << "car " << car;
    }
    EXPECT_TRUE(menu.carLockedPopup->activeSelf());
}

// If each opening added another listener, three openings would ask for three videos on one tap.
TEST_F(MenuPopupTest, TheWatchButtonAsksForOneVideoPerTapHoweverOftenThePopupOpened)
{
    MenuManagement& menu = Started();
    for (int i = 0; i < 3; ++i) menu.OpenCoinFailPopup();
    menu.WatchForCoinButton->onClick.Invoke();
    EXPECT_EQ(calls, (Calls{"ShowRewardedForCoin"}));
    EXPECT_TRUE(menu.CoinFailPopup->activeSelf());
}

TEST_F(MenuPopupTest, ASpendTooLargeOpensTheCoinFailPopupAndSpendsRefreshTheText)
{
    MenuManagement& menu = Started();
    Prefs::Set(Keys::PlayerCoin, 100.0f);
    // The balance of 100 cannot cover 500, so the spend is refused; the popup opens without the
    // test calling the menu.
    EXPECT_FALSE(DataManager::instance->playerData.LoseCash(500.0f));
    EXPECT_TRUE(menu.CoinFailPopup->activeSelf());
    // 100 + 2400 gives 2,500, which also shows that the refused spend took nothing.
    DataManager::instance->playerData.GainCoin(2400.0f);
    EXPECT_EQ(menu.userCashText->text, "2,500");
}

TEST_F(MenuPopupTest, ANameIsStoredTrimmedAndShownEverywhereAndABlankOneIsIgnored)
{
    MenuManagement& menu = Started();
    menu.SetUserName("  Ayşe ");
    EXPECT_EQ(Prefs::Get(Keys::UserName), "Ayşe");
    for (const auto* text : {&menu.userNameInMenu, &menu.userNameInDriverLicense, &menu.littlePlayerText})
        EXPECT_EQ((*text)->text, "Ayşe");
    // Three spaces trim to nothing, so both the stored and the shown name must stay.
    menu.SetUserName("   ");
    EXPECT_EQ(Prefs::Get(Keys::UserName), "Ayşe");
    EXPECT_EQ(menu.userNameInMenu->text, "Ayşe");
}

// Halves round up: 2.5 gives 3, where rounding to even would give 2. Rounding comes before
// grouping, so 999.5 becomes 1,000 with its comma, and a minus sign is not counted as a digit:
// -1500 gives -1,500.
TEST(MenuCoinsFormat, WholeCoinsInGroupsOfThree)
{
    const std::pair<float, const char*> cases[] = {
        {0.0f, "0"}, {999.0f, "999"}, {1000.0f, "1,000"}, {5000.0f, "5,000"},
        {1234567.0f, "1,234,567"}, {999.5f, "1,000"}, {2.5f, "3"}, {0.4f, "0"}, {-1500.0f, "-1,500"},
    };
    for (const auto& [coins, text] : cases) EXPECT_EQ(MenuManagement::FormatCoins(coins), text) << coins;
}

// ---- level-start fade ----------------------------------------------------------------------

class LevelFadeTest : public MenuTestContext {};

// At full alpha the routine does not end by itself but asks for the level again at each step, so
// the launch has to stop it.
TEST_F(LevelFadeTest, TheFadeRisesThenAsksForTheLevelAtEveryStepUntilStopped)
{
    AsIfStartedBefore();
    MenuManagement& menu = CreateMenu();
    Frame();
    std::vector<int> asked;
    menu.parts.startGame = [&](int index) {
        asked.push_back(index);
        // Refusing the car stops the controller's routines, as the level launch does.
        if (asked.size() == 3) menu.StopAllCoroutines();
    };
    menu.StartLevelFade(12);
    int framesToFull = 0;
    // The bound of 100 frames makes the test fail, not hang, if the level is never asked for.
    while (asked.empty() && framesToFull < 100) {
        Frame();
        ++framesToFull;
    }
    // 5 × 1/60 per step: full after 12 steps.
    EXPECT_NEAR(framesToFull, 12, 1);
    EXPECT_EQ(menu.fadeGroup->alpha, 1.0f);
    // The first request came in the loop above. Ten more frames would add ten if the routine still
    // ran, so a total of three shows that the stop took effect.
    for (int i = 0; i < 10; ++i) Frame();
    EXPECT_EQ(asked, (std::vector<int>{12, 12, 12}));
}

// The fade must not begin without a launch to follow it, or the screen would stay covered.
TEST_F(LevelFadeTest, WithoutALevelLaunchTheFadeDoesNotRun)
{
    AsIfStartedBefore();
    MenuManagement& menu = CreateMenu();
    Frame();
    menu.parts.startGame = nullptr;
    menu.StartLevelFade(3);
    // Twenty frames are more than the 12 a full fade takes, so alpha would have reached 1 if the
    // routine ran.
    for (int i = 0; i < 20; ++i) Frame();
    EXPECT_EQ(menu.fadeGroup->alpha, 0.0f);
    EXPECT_TRUE(engine::Log::Contains("StartGame is not built yet"));
}

// ---- developer shortcuts -------------------------------------------------------------------

class MenuShortcutTest : public MenuTestContext {};

TEST_F(MenuShortcutTest, XRefusesTheLicenceOnlyWithDeveloperKeys)
{
    AsIfStartedBefore();
    Prefs::Set(Keys::EULA, 1);
    MenuManagement& menu = CreateMenu();
    Frame();
    // The round without developer keys goes first: the consent must survive it, so that the second
    // round has something to delete.
    for (bool dev : {false, true}) {
        MenuManagement::developerKeys = dev;
        keys->KeyTap(engine::KeyCode::X);
        Frame();
        Frame();
        EXPECT_EQ(Prefs::Has(Keys::Consent), !dev) << "dev " << dev;
        EXPECT_EQ(menu.EULAPanel->activeSelf(), dev);
    }
}

// The callback names car 2 as the shown one, so the drain must reach that car's stored fuel.
TEST_F(MenuShortcutTest, HoldingLDrainsTheShownCarsFuelDownToEmpty)
{
    AsIfStartedBefore();
    Prefs::Set(Keys::CurrentGasoline(2), 1.2f);
    MenuManagement& menu = CreateMenu();
    menu.parts.selectedCarIndex = [] { return 2; };
    Frame();
    // The key stays down to the end, so the frame without developer keys and the five with them
    // see the same press.
    keys->KeyDown(engine::KeyCode::L);
    Frame();
    EXPECT_EQ(Prefs::Get(Keys::CurrentGasoline(2)), 1.2f);  // not without --dev
    MenuManagement::developerKeys = true;
    for (int i = 0; i < 5; ++i) Frame();
    // 1.2 → 0.7 → 0.2 → 0 (never below empty), then it stays.
    EXPECT_EQ(Prefs::Get(Keys::CurrentGasoline(2)), 0.0f);
    // The values are written once per change: three frames drain fuel, and the two at empty write
    // nothing.
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "WriteCarGasolineValues"), 3);
}

}  // namespace
