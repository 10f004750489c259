/*
 * Shared fixture that builds a season manager with its widgets, a profile and the words, so that a
 * test has to set just the keys and cars it is about. SetUp prepares the profile and language;
 * Own, Score and Prefs::Set then fill in the case; CreateManager wires the scene; and the next
 * frame runs the manager's start. Tests that loop over cases call engine::Runtime::Reset and SetUp
 * again, so SetUp has to work more than once within a test.
 */
#pragma once

#include <string>
#include <vector>

#include "../data/DataTestContext.h"

#include "game/data/Keys.h"
#include "game/data/Prefs.h"
#include "game/progression/SeasonCatalogue.h"
#include "game/progression/SeasonManager.h"
#include "game/progression/UnlockAnimation.h"
#include "game/services/languageManager.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

// A season manager wired as the menu scene wires it: five seasons with their page widgets (texts,
// check marks at alpha 0, a hidden garage shortcut, a lock screen that carries the unlock
// animation), the progress widgets, the owner of the profile with the five-car catalogue, and the
// English words the pages quote.
class SeasonTestContext : public DataTestContext {
protected:
    // Fixed numbers that the expected texts rely on, such as 18 stars for season 2, kept apart
    // from the shipped table so that rebalancing the game does not change these tests.
    static constexpr const char* kTable = R"({"seasons":[
        {"seasonName":"Season 1","requirementStarToUnlock":0,"reqCarClass":"E","isOpened":true},
        {"seasonName":"Season 2","requirementStarToUnlock":18,"reqCarClass":"D"},
        {"seasonName":"Season 3","requirementStarToUnlock":42,"reqCarClass":"C"},
        {"seasonName":"Season 4","requirementStarToUnlock":68,"reqCarClass":"B"},
        {"seasonName":"Season 5","requirementStarToUnlock":96,"reqCarClass":"A"}]})";

    void SetUp() override
    {
        DataTestContext::SetUp();
        // The static references are dropped because a repeated SetUp would otherwise meet the
        // objects of the scene before it.
        SeasonManager::instance.reset();
        languageManager::_instance.reset();
        // The catalogue is written before the owner of the profile is created, so it is in place
        // when the owner needs it.
        WriteCatalogues(FiveCars);
        CreateOwner();
        Prefs::Set(Keys::Language, std::string("Eng"));
        auto* words = engine::GameObject::Create("languageManager")->AddComponent<languageManager>();
        // With the language set to Eng the third field of an entry is shown. Both STAR marks are
        // replaced by the missing number, so one star short reads "Stars needed: 1 (1)".
        words->wordList = {{"Collect", "STAR yıldız daha", "Stars needed: STAR (STAR)", "", ""},
                           {"Collected", "Tamam", "Stars collected!", "", ""},
                           {"Class", "Sınıfı", "Class", "", ""},
                           {"HellLock", "Kilitli", "Finish Season 2 to unlock", "", ""}};
    }

    // Replaces both lists instead of adding to them, so calling it again without a class removes
    // that car, and leaving out the second argument clears the won cars.
    static void Own(std::vector<std::string> bought, std::vector<std::string> won = {})
    {
        DataManager::instance->playerData.userOwnedCarClasses = std::move(bought);
        DataManager::instance->playerData.userOwnedCarClassesFromReward = std::move(won);
    }

    // Stores the stars and marks the level finished, but leaves TotalStarCount alone; a test that
    // needs the total sets it itself.
    static void Score(int level, int stars)
    {
        Prefs::Set(Keys::LevelScore(level), stars);
        Prefs::Set(Keys::FinishedLevel(level), 1);
    }

    template <class T>
    static engine::Ref<T> Widget(const std::string& name)
    {
        return engine::Ref<T>(engine::GameObject::Create(name)->AddComponent<T>());
    }

    static engine::Ref<engine::Image> Check(const std::string& name)
    {
        auto image = Widget<engine::Image>(name);
        // Fully transparent at the start, so an alpha of 1 in a test can come only from the code
        // that draws the mark.
        image->colour.a = 0.0f;
        return image;
    }

    // The manager with its fields wired before it wakes; its start runs with the next frame.
    SeasonManager& CreateManager()
    {
        engine::GameObject* object = engine::GameObject::Create("SeasonManager");
        // Inactive until the wiring is done, because adding the component to an active object
        // would wake it with empty fields.
        object->SetActive(false);
        SeasonManager& m = *object->AddComponent<SeasonManager>();
        m.seasons = SeasonCatalogue::Parse(kTable).seasons;
        for (size_t i = 0; i < m.seasons.size(); ++i) {
            Season& s = m.seasons[i];
            const std::string n = std::to_string(i + 1);
            s.seasonStarText = Widget<engine::Text>("seasonStarText" + n);
            s.requireStarText = Widget<engine::Text>("requireStarText" + n);
            s.requireCarClassText = Widget<engine::Text>("requireCarClassText" + n);
            s.carDoneImage = Check("carDoneImage" + n);
            s.starDoneImage = Check("starDoneImage" + n);
            engine::GameObject* garage = engine::GameObject::Create("GarageButton" + n);
            garage->SetActive(false);
            s.GarageButton = engine::Ref<engine::GameObject>(garage);
            engine::GameObject* lock = engine::GameObject::Create("lockedScreen" + n);
            lock->AddComponent<engine::CanvasGroup>();
            lock->AddComponent<engine::Animator>();
            // Disabled, so an enabled animation later means that a page visit started it.
            // Animation relies on each lock screen carrying this component.
            lock->AddComponent<UnlockAnimation>()->SetEnabled(false);
            s.lockedScreen = engine::Ref<engine::GameObject>(lock);
        }
        // One record for each season, matching the five that the recount goes through.
        for (int i = 0; i < 5; ++i) m.bonusModes.emplace_back();
        m.totalStarText = Widget<engine::Text>("totalStarText");
        m.progressText = Widget<engine::Text>("progressText");
        m.progressSlider = Widget<engine::Slider>("progressSlider");
        m.hellModeLockedText = Widget<engine::Text>("hellModeLockedText");
        object->SetActive(true);
        return m;
    }

    static bool Shown(const engine::Ref<engine::GameObject>& object) { return object && object->activeSelf(); }
    static UnlockAnimation* Animation(const Season& season)
    {
        return season.lockedScreen->GetComponent<UnlockAnimation>();
    }
};
