/*
 * Drives the driver licence card through its public calls and checks both what it shows and what
 * it writes to the preferences. The fixture swaps the preference store for one in memory, builds
 * the card while its object is inactive and then runs one frame, so keys set before CreateCard are
 * what the card's start reads. Keys set after it reach the card through a later call such as
 * OpenLicense. Time moves solely through Frame and Wait, which makes the stamp animation and the
 * two-second warning repeatable.
 */
#include <string>

#include <gtest/gtest.h>

#include "game/data/Keys.h"
#include "game/data/Prefs.h"
#include "game/progression/DriverLicenseSystem.h"
#include "game/progression/StampAnimation.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Text.h"

namespace {

// A card wired as the interface builds it: four hidden stamps that carry their stamping, both
// pictures shown, a hidden close button and warning, the two name lines.
class DriverLicenseTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        engine::Runtime::Reset();
        engine::Log::SetEcho(false);
        // The log outlives a single test, so it is emptied here; otherwise a message from an
        // earlier test could satisfy a later Contains check.
        engine::Log::Clear();
        // A new empty store per SetUp means that an unset licence key reads as 0 and nothing
        // reaches the player's real preferences.
        engine::PlayerPrefs::Install(std::make_unique<engine::MemoryPreferenceStore>());
    }

    void TearDown() override
    {
        // The scene goes first and the store second, so the components are gone before the store
        // they use is taken away.
        engine::Runtime::Reset();
        engine::PlayerPrefs::Install(nullptr);
    }

    static engine::Ref<engine::GameObject> Object(const std::string& name, bool active)
    {
        engine::GameObject* object = engine::GameObject::Create(name);
        object->SetActive(active);
        return engine::Ref<engine::GameObject>(object);
    }

    // The stamping component starts disabled on an inactive object. The two flags are separate:
    // Shown reads the object's, Stamping the component's, so a test can tell a stamp that is
    // merely displayed from one that is being played.
    static engine::Ref<engine::GameObject> Stamp(const std::string& name)
    {
        engine::GameObject* object = engine::GameObject::Create(name);
        object->AddComponent<StampAnimation>()->SetEnabled(false);
        object->SetActive(false);
        return engine::Ref<engine::GameObject>(object);
    }

    static engine::Ref<engine::Text> Line(const std::string& name)
    {
        return engine::Ref<engine::Text>(engine::GameObject::Create(name)->AddComponent<engine::Text>());
    }

    // The card's start runs with the next frame, after the store was prepared.
    DriverLicenseSystem& CreateCard()
    {
        engine::GameObject* object = engine::GameObject::Create("DriverLicenseSystem");
        // The object stays inactive while the fields are assigned, so the card does not wake with
        // empty references.
        object->SetActive(false);
        DriverLicenseSystem& card = *object->AddComponent<DriverLicenseSystem>();
        card.carOk = Stamp("carOk");
        card.busOk = Stamp("busOk");
        card.romorkOk = Stamp("romorkOk");
        card.truckOk = Stamp("truckOk");
        card.driverLicenseClose = Object("driverLicenseClose", false);
        card.femaleImage = Object("femaleImage", true);
        card.maleImage = Object("maleImage", true);
        card.playerName = Line("playerName");
        card.userNameTextEditPanel = Line("userNameTextEditPanel");
        card.userNameEmptyWarning = Object("userNameEmptyWarning", false);
        object->SetActive(true);
        Frame();
        return card;
    }

    static void Frame(float dt = 1.0f / 60.0f) { engine::Runtime::RunFrame(dt); }
    // Runs whole frames of 1/60 s until the sum reaches the asked time, so the real wait can
    // overshoot by about a frame. Checks around a deadline therefore keep a margin, such as 1.9 s
    // and 2.1 s around 2 s.
    static void Wait(float seconds)
    {
        for (float t = 0.0f; t < seconds; t += 1.0f / 60.0f) Frame();
    }
    static bool Shown(const engine::Ref<engine::GameObject>& object) { return object && object->activeSelf(); }
    static bool Stamping(const engine::Ref<engine::GameObject>& stamp)
    {
        return stamp->GetComponent<StampAnimation>()->isEnabled();
    }
};

TEST_F(DriverLicenseTest, CardShowsOnlyTheStampsHeldAndTheStoredNameAndPicture)
{
    struct Case {
        const char* what;
        int car, bus, romork, truck;
        int gender;
        bool male, female;
    };
    const Case cases[] = {
        {"fresh profile", 0, 0, 0, 0, 0, true, false},
        {"car and truck, female", 1, 0, 0, 1, 1, false, true},
        {"all four, second female picture", 1, 1, 1, 1, 2, false, true},
        // A value no card offers leaves both pictures as authored.
        {"unknown gender", 1, 1, 0, 0, 7, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The framework has already run SetUp once for this test; tearing down and setting up
        // again gives each row its own empty store and scene.
        TearDown();
        SetUp();
        Prefs::Set(Keys::carLicense, c.car);
        Prefs::Set(Keys::busLicense, c.bus);
        Prefs::Set(Keys::romorkLicense, c.romork);
        Prefs::Set(Keys::truckLicense, c.truck);
        // 0 selects the male picture, 1 and 2 the female one. For 7 neither picture is touched, so
        // both remain shown as CreateCard made them.
        Prefs::Set(Keys::Gender, c.gender);
        Prefs::Set(Keys::UserName, std::string("Ayşe"));
        DriverLicenseSystem& card = CreateCard();
        EXPECT_EQ(Shown(card.carOk), c.car == 1);
        EXPECT_EQ(Shown(card.busOk), c.bus == 1);
        EXPECT_EQ(Shown(card.romorkOk), c.romork == 1);
        EXPECT_EQ(Shown(card.truckOk), c.truck == 1);
        EXPECT_EQ(card.busLicense, c.bus);
        EXPECT_EQ(Shown(card.maleImage), c.male);
        EXPECT_EQ(Shown(card.femaleImage), c.female);
        EXPECT_EQ(card.playerName->text, "Ayşe");
        // Held from before: shown, not stamped again.
        EXPECT_FALSE(Stamping(card.carOk));
        EXPECT_FALSE(Stamping(card.busOk));
    }
}

TEST_F(DriverLicenseTest, LicenceIsAwardedAndStampedOnceOnly)
{
    DriverLicenseSystem& card = CreateCard();
    ASSERT_FALSE(Shown(card.busOk));

    // The licence is addressed by the name of its preference key, and the award writes the key,
    // shows the stamp and starts the stamping within this one call, before another frame runs.
    card.OpenLicense("busLicense");
    EXPECT_EQ(Prefs::Get(Keys::busLicense), 1);
    EXPECT_TRUE(Shown(card.busOk));
    EXPECT_TRUE(Stamping(card.busOk));
    // The stamp comes down large and lands at its own size.
    EXPECT_GT(card.busOk->transform().localScale().x, 1.5f);
    // One second is enough for the animation to reach progress 1, where the scale must be exactly
    // the resting size.
    Wait(1.0f);
    EXPECT_FLOAT_EQ(card.busOk->transform().localScale().x, 1.0f);
    EXPECT_FLOAT_EQ(card.busOk->GetComponent<StampAnimation>()->progress(), 1.0f);
    // Nothing else was awarded on the way.
    EXPECT_FALSE(Shown(card.carOk));
    EXPECT_EQ(Prefs::Get(Keys::truckLicense), 0);

    // A second award of a held licence plays nothing: the stamp stays where it landed.
    card.busOk->GetComponent<StampAnimation>()->SetEnabled(false);
    // The component was switched off by hand just before, so if it were enabled after this call,
    // the second award must have started it again.
    card.OpenLicense("busLicense");
    EXPECT_FALSE(Stamping(card.busOk));
    EXPECT_FLOAT_EQ(card.busOk->transform().localScale().x, 1.0f);
    EXPECT_EQ(Prefs::Get(Keys::busLicense), 1);
}

TEST_F(DriverLicenseTest, LicenceHeldInTheStoreButNotYetOnTheCardIsNotStamped)
{
    // Another screen wrote the key since this card started; the award finds it held.
    DriverLicenseSystem& card = CreateCard();
    Prefs::Set(Keys::truckLicense, 1);
    // The card read 0 at its start, yet the store now says 1. The award has to go by the store,
    // not by the value the card remembers, or it would stamp a licence the player already had.
    card.OpenLicense("truckLicense");
    EXPECT_FALSE(Stamping(card.truckOk));
}

TEST_F(DriverLicenseTest, UnknownLicenceNameIsRefusedAndWritesNothing)
{
    DriverLicenseSystem& card = CreateCard();
    card.OpenLicense("boatLicense");
    // The refused name must not become a key of its own, and the log has to name it so that a
    // mistyped button argument can be found.
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("boatLicense"));
    EXPECT_TRUE(engine::Log::Contains("boatLicense"));
}

TEST_F(DriverLicenseTest, PressingTheCardTwiceEnlargesItAndReturnsItWithItsCloseButton)
{
    DriverLicenseSystem& card = CreateCard();
    // The call works as a toggle on the current scale: at 1 it takes the asked size and shows the
    // close button, at another size it returns to 1 and hides it. The second identical call below
    // therefore shrinks the card.
    card.changeScale(1.8f);
    EXPECT_EQ(card.transform().localScale(), glm::vec3(1.8f));
    EXPECT_TRUE(Shown(card.driverLicenseClose));
    card.changeScale(1.8f);
    EXPECT_EQ(card.transform().localScale(), glm::vec3(1.0f));
    EXPECT_FALSE(Shown(card.driverLicenseClose));
    // A card left at any other size goes back to 1, whatever is asked.
    card.transform().SetLocalScale(glm::vec3(0.5f));
    card.changeScale(3.0f);
    EXPECT_EQ(card.transform().localScale(), glm::vec3(1.0f));
    EXPECT_FALSE(Shown(card.driverLicenseClose));
}

TEST_F(DriverLicenseTest, EmptyNameIsRefusedWithAWarningForTwoSeconds)
{
    Prefs::Set(Keys::UserName, std::string("Deniz"));
    DriverLicenseSystem& card = CreateCard();
    // Three spaces count as empty too, so the name is judged by its visible characters and not by
    // its length.
    for (const char* empty : {"", "   "}) {
        SCOPED_TRACE(std::string("name \"") + empty + "\"");
        card.ReEnterName(empty);
        EXPECT_TRUE(Shown(card.userNameEmptyWarning));
        EXPECT_EQ(Prefs::Get(Keys::UserName), "Deniz");
        EXPECT_EQ(card.playerName->text, "Deniz");
        // 1.9 s is still inside the warning time, and the further 0.2 s brings the total to about
        // 2.1 s, just past it.
        Wait(1.9f);
        EXPECT_TRUE(Shown(card.userNameEmptyWarning));
        Wait(0.2f);
        EXPECT_FALSE(Shown(card.userNameEmptyWarning));
    }

    // An accepted name goes to the store, the edit panel and the card's own line together, and
    // raises no warning.
    card.ReEnterName("Kerem");
    EXPECT_EQ(Prefs::Get(Keys::UserName), "Kerem");
    EXPECT_EQ(card.userNameTextEditPanel->text, "Kerem");
    EXPECT_EQ(card.playerName->text, "Kerem");
    EXPECT_FALSE(Shown(card.userNameEmptyWarning));
}

TEST_F(DriverLicenseTest, ASecondEmptyNameKeepsTheWarningItsFullTwoSeconds)
{
    DriverLicenseSystem& card = CreateCard();
    card.ReEnterName("");
    Wait(1.5f);
    card.ReEnterName("");
    // This is 2.5 s after the first refusal but 1 s after the second. A timer left running from
    // the first would have hidden the warning at 2 s.
    Wait(1.0f);
    EXPECT_TRUE(Shown(card.userNameEmptyWarning));
    // About 2.1 s after the second refusal, so the restarted time has now run out.
    Wait(1.1f);
    EXPECT_FALSE(Shown(card.userNameEmptyWarning));
}

}  // namespace
