/*
 * Checks how bonus levels are unlocked, shown and launched from stored keys. Create builds a
 * launcher whose buttons, labels and locks start in a known state and whose mode and car come from
 * hooks. The painting tests set a season key, call CheckIsBonusModeOpened and inspect the widgets.
 * The launch test sets a level key, calls StartBonusLevel and compares the stored values, the
 * static level name and flag, and the active scene.
 */
#include "MenuTestContext.h"

#include "game/menu/BonusLauncher.h"
#include "game/services/AsyncLoad.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Image.h"

namespace {

// The five bonus buttons with their labels and locks, and the loading scene a launch opens.
class BonusLauncherTest : public MenuTestContext {
protected:
    void SetUp() override
    {
        MenuTestContext::SetUp();
        // This static is preset so that a refused launch can be recognised by the name staying
        // MainMenu.
        AsyncLoad::levelName = "MainMenu";
        engine::SceneManager::RegisterScene("Loading", [](engine::Scene&) {});
    }

    BonusLauncher& Create(int mode)
    {
        // The mode hook reads this member through the fixture at call time, so the launcher must
        // not be asked for its mode once the fixture is gone.
        mode_ = mode;
        auto* launcher = engine::GameObject::Create("BonusLauncher")->AddComponent<BonusLauncher>();
        launcher->bonusPlayedColor = {0.2f, 0.9f, 0.4f, 1.0f};
        launcher->gameModes = [this] { return mode_; };
        launcher->selectedCarIndex = [] { return 3; };
        for (std::size_t k = 0; k < BonusLauncher::kCount; ++k) {
            engine::GameObject* object = engine::GameObject::Create("bonus" + std::to_string(k));
            auto* button = object->AddComponent<engine::Button>();
            // Buttons start unusable, so a usable one later can only have been lit by the
            // launcher.
            button->interactable = false;
            engine::GameObject* label = engine::GameObject::Create("label" + std::to_string(k));
            label->transform().SetParent(&object->transform(), false);
            label->AddComponent<engine::Text>()->colour = {1.0f, 1.0f, 1.0f, 1.0f};
            launcher->seasonBonusButtons[k] = engine::Ref<engine::Button>(button);
            // Lock 0 starts hidden and the other four shown. Season one's lock can thus be seen to
            // appear, and the others to disappear.
            launcher->bonusLockImages[k] = Object("lock" + std::to_string(k), k != 0);
        }
        return *launcher;
    }

    static std::string ActiveScene()
    {
        engine::Scene* scene = engine::SceneManager::GetActiveScene();
        return scene ? scene->name() : "";
    }

    int mode_ = 0;
};

TEST_F(BonusLauncherTest, MenuStartLightsTheButtonsOfTheSeasonsFinishedInTheSeasonCampaign)
{
    // Season three is index 2, the only index for which lit is true below.
    Prefs::Set(IntKey("seasonThreeBonusValue"), 1);
    Prefs::Set(IntKey("seasonOneBonusValueHell"), 1);  // the other campaign's key changes nothing here
    BonusLauncher& launcher = Create(0);
    launcher.CheckIsBonusModeOpened();
    for (std::size_t k = 0; k < BonusLauncher::kCount; ++k) {
        SCOPED_TRACE(k);
        const bool lit = k == 2;
        const engine::Button& button = *launcher.seasonBonusButtons[k];
        EXPECT_EQ(button.interactable, lit);
        EXPECT_EQ(button.colors.normalColor == launcher.bonusPlayedColor, lit);
        EXPECT_EQ(button.colors.highlightedColor == launcher.bonusPlayedColor, lit);
        const float alpha = button.transform().GetChild(0)->gameObject().GetComponent<engine::Text>()->colour.a;
        EXPECT_FLOAT_EQ(alpha, lit ? BonusLauncher::kPlayedLabelAlpha : 1.0f);
        EXPECT_EQ(launcher.bonusLockImages[k]->activeSelf(), k != 0 && !lit);  // untouched unless lit
    }
    // The pressed tint is the button's own.
    EXPECT_NE(launcher.seasonBonusButtons[2]->colors.pressedColor, launcher.bonusPlayedColor);
}

TEST_F(BonusLauncherTest, HellVisitShowsSeasonOnesLockWhenHellSeasonOneIsNotFinished)
{
    // The season key is set but its hell counterpart is not, and mode 1 reads the hell one. Lock 0
    // was hidden by Create, so finding it shown proves the check switched it on.
    Prefs::Set(IntKey("seasonOneBonusValue"), 1);
    BonusLauncher& launcher = Create(1);
    launcher.CheckIsBonusModeOpened();
    EXPECT_TRUE(launcher.bonusLockImages[0]->activeSelf());
    EXPECT_FALSE(launcher.seasonBonusButtons[0]->interactable);
}

TEST_F(BonusLauncherTest, LaunchNeedsTheKeyOfTheCampaignBeingPlayed)
{
    struct Case {
        const char* what;
        int mode;
        const char* key;  ///< the key set to 1 beforehand
        const char* level;
        bool starts;
        const char* lastBonusName;
        int selectedLevel;
    };
    // In hell the key looked up is the level name plus Hell: asking for _levelTruck needs
    // _levelTruckHell. That longer name is stored as the last bonus, while the level to load stays
    // _levelTruck. The last column is the bonus's index (bus 0, truck 2, romork2 4), or the preset
    // 9 when nothing starts.
    const Case cases[] = {
        {"season, unlocked", 0, "_levelBus", "_levelBus", true, "_levelBus", 0},
        {"season, fifth", 0, "_levelRomork2", "_levelRomork2", true, "_levelRomork2", 4},
        {"hell, unlocked in hell", 1, "_levelTruckHell", "_levelTruck", true, "_levelTruckHell", 2},
        {"hell, only unlocked in season", 1, "_levelTruck", "_levelTruck", false, "", 9},
        {"season, only unlocked in hell", 0, "_levelTruckHell", "_levelTruck", false, "", 9},
        {"season, not unlocked", 0, "_levelBus", "_levelTruck", false, "", 9},
        {"rush", 2, "_levelBus", "_levelBus", false, "", 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A launch leaves a scene, stored values and static state behind, so each row rebuilds the
        // fixture. The first TearDown ends the framework's own SetUp, and the framework's final
        // TearDown ends the last one made here.
        TearDown();
        SetUp();
        // No starting row writes 9, so finding it afterwards means the selection was left alone.
        Prefs::Set(Keys::SelectedLevel, 9);
        Prefs::Set(IntKey(c.key), 1);
        BonusLauncher& launcher = Create(c.mode);
        launcher.StartBonusLevel(c.level);
        Frame();
        EXPECT_EQ(MenuReturnFlags::isBonus, c.starts);
        EXPECT_EQ(ActiveScene() == "Loading", c.starts);
        EXPECT_EQ(AsyncLoad::levelName, c.starts ? c.level : "MainMenu");
        EXPECT_EQ(Prefs::Get(Keys::LastBonusName), c.lastBonusName);
        EXPECT_EQ(Prefs::Get(Keys::SelectedLevel), c.selectedLevel);
        // The car hook answers 3, which is stored only on a start; otherwise the key is unset and
        // reads 0.
        EXPECT_EQ(Prefs::Get(Keys::SelectedCar), c.starts ? 3 : 0);
    }
}

}  // namespace
