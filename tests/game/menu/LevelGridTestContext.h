/*
 * Builds a menu scene around a live level grid, so that tests can press level buttons and read
 * back what the grid painted. SetUp prepares the catalogues and the static state; a test then
 * calls CreateGrid, which makes the menu, wires the season manager and the grid to it and runs one
 * frame. The pointers words, menu, manager and grid stay null until that call, so the painting and
 * reading helpers need it first. Level numbers given to those helpers count from one, while the
 * lists behind them count from zero.
 */
#pragma once

#include <string>
#include <vector>

#include "MenuTestContext.h"

#include "game/menu/LevelGrid.h"
#include "game/progression/SeasonCatalogue.h"
#include "game/progression/SeasonManager.h"
#include "game/services/AsyncLoad.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

// The menu with the level grid of the season panel: fifty level buttons laid out as the scene
// lays them out (number label, three star places, padlock), the five bonus buttons after them, a
// season manager with the campaign's classes (E, D, C, B, A), a 51-entry level catalogue and a
// "Loading" scene to launch into. Cars by catalogue index: 0 E, 1 D, 2 C, 3 B, 4 A.
class LevelGridTestContext : public MenuTestContext {
protected:
    void SetUp() override
    {
        MenuTestContext::SetUp();
        // The instance is static and would otherwise carry over from the test before.
        SeasonManager::instance.reset();
        std::string levels = R"({"levelList":[)";
        // The comma goes in front of each entry but the first, which keeps the JSON valid. With
        // names L0 to L50, the button numbers 1 to 50 are all valid indexes as they stand.
        for (int i = 0; i < 51; ++i) levels += std::string(i ? "," : "") + R"({"levelName":"L)" + std::to_string(i) + "\"}";
        // The class number falls as the class rises: 4 is E and 0 is A.
        WriteCatalogues(R"({"cars":[{"carName":"Ant","carClass":4},{"carName":"Bee","carClass":3},
            {"carName":"Cub","carClass":2},{"carName":"Dot","carClass":1},{"carName":"Elk","carClass":0}]})",
                        levels + "]}");
        engine::SceneManager::RegisterScene("Loading", [](engine::Scene&) {});
        AsyncLoad::levelName = "MainMenu";
        AsIfStartedBefore();
    }

    // The order of the children matters: NumberOf reads child 0, so the label must be created
    // before the stars and the padlock, while LockOf finds the padlock by name. The padlock starts
    // inactive, so a test sees a lock only where something switched it on.
    static engine::Button& LevelButton(const std::string& name, const std::string& number)
    {
        engine::GameObject* object = engine::GameObject::Create(name);
        engine::RectTransform::Of(*object);
        auto* button = object->AddComponent<engine::Button>();
        auto& label = engine::RectTransform::Of(*object).CreateChild("number");
        label.gameObject().AddComponent<engine::Text>()->text = number;
        auto& stars = engine::RectTransform::Of(*object).CreateChild("stars");
        for (int s = 0; s < 3; ++s) stars.CreateChild("star" + std::to_string(s)).gameObject().AddComponent<engine::Image>();
        engine::RectTransform::Of(*object).CreateChild("BolumLock").gameObject().SetActive(false);
        return *button;
    }

    // The menu, then the season manager and the grid wired to it; the menu's start has run.
    LevelGrid& CreateGrid()
    {
        words = engine::GameObject::Create("languageManager")->AddComponent<languageManager>();
        // Each row is the key followed by its Turkish, English, Russian and Portuguese text.
        words->wordList = {{"Season 2", "2. Sezon", "Season 2", "Сезон 2", "Temporada 2"},
                           {"Season 5", "5. Sezon", "Season 5", "Сезон 5", "Temporada 5"}};
        menu = &CreateMenu();
        engine::GameObject* object = engine::GameObject::Create("SeasonManager");
        // The object stays inactive while the manager and the grid are added and filled. It is
        // switched on once seasons, buttons and menu callbacks are in place, so activation meets a
        // fully wired pair.
        object->SetActive(false);
        manager = object->AddComponent<SeasonManager>();
        manager->seasons = SeasonCatalogue::Parse(R"({"seasons":[
            {"seasonName":"Season 1","requirementStarToUnlock":0,"reqCarClass":"E","isOpened":true},
            {"seasonName":"Season 2","requirementStarToUnlock":18,"reqCarClass":"D"},
            {"seasonName":"Season 3","requirementStarToUnlock":42,"reqCarClass":"C"},
            {"seasonName":"Season 4","requirementStarToUnlock":68,"reqCarClass":"B"},
            {"seasonName":"Season 5","requirementStarToUnlock":96,"reqCarClass":"A"}]})").seasons;
        for (int i = 0; i < 5; ++i) {
            HellSeason hell;
            hell.seasonName = "Hell " + std::to_string(i + 1);
            manager->hellSeasons.push_back(hell);
        }
        // Only Hell 2 asks for a class of its own; the other four keep the default of HellSeason.
        manager->hellSeasons[1].reqCarClass = CarClass::C;
        LevelGrid& g = *object->AddComponent<LevelGrid>();
        g.menu = engine::Ref<MenuManagement>(menu);
        g.seasonManager = engine::Ref<SeasonManager>(manager);
        // Object names count from 0 and labels from 1: levelButtons0 shows 1 and levelButtons49
        // shows 50.
        for (int n = 1; n <= 50; ++n) g.levelButtons.emplace_back(&LevelButton("levelButtons" + std::to_string(n - 1), std::to_string(n)));
        for (const char* word : {"One", "Two", "Three", "Four", "Five"})
            g.levelButtons.emplace_back(&LevelButton(std::string("season") + word + "BonusButton", "B"));
        // Comes after the last button is added, because the star images hang below the buttons.
        g.GetStarPlaceImages();
        menu->parts.startGame = [&g](int level) { g.StartGame(level); };
        // The member is read at each call, so a test can change the shown car after the grid is
        // made.
        menu->parts.selectedCarIndex = [this] { return car; };
        object->SetActive(true);
        Frame();
        Prefs::Set(Keys::Language, std::string("Eng"));
        words->language = "Eng";
        // Drops what start-up recorded, so a test sees only the calls its own steps cause.
        calls.clear();
        grid = &g;
        return g;
    }

    // What the mode switch does for the season grid.
    void PaintSeason()
    {
        grid->ResetColors();
        grid->ResetStars();
        grid->GetLevelsForButtons();
    }

    // The level must lie in 1 to 55; 51 to 55 reach the five bonus buttons.
    engine::Button& Button(int level) const { return *grid->levelButtons[static_cast<size_t>(level - 1)]; }
    static engine::Text& NumberOf(engine::Button& b) { return *b.transform().GetChild(0)->gameObject().GetComponent<engine::Text>(); }
    static bool LockOf(engine::Button& b) { return b.transform().Find("BolumLock")->gameObject().activeSelf(); }
    // A star counts when its place is active and its colour equals starSprite. An active place
    // with another colour counts in PlacesShown alone, so comparing the two tells an unlit place
    // from a hidden one.
    int StarsShown(int level) const
    {
        int shown = 0;
        for (auto* list : {&grid->starPlaceImageOne, &grid->starPlaceImageTwo, &grid->starPlaceImageThree}) {
            const engine::Image& place = *(*list)[static_cast<size_t>(level - 1)];
            if (place.gameObject().activeSelf() && place.colour == grid->starSprite) ++shown;
        }
        return shown;
    }
    int PlacesShown(int level) const
    {
        int shown = 0;
        for (auto* list : {&grid->starPlaceImageOne, &grid->starPlaceImageTwo, &grid->starPlaceImageThree})
            shown += (*list)[static_cast<size_t>(level - 1)]->gameObject().activeSelf();
        return shown;
    }
    static std::string ActiveScene() { return engine::SceneManager::GetActiveScene()->name(); }

    languageManager* words = nullptr;
    MenuManagement* menu = nullptr;
    SeasonManager* manager = nullptr;
    LevelGrid* grid = nullptr;
    int car = 0;  ///< the showroom car's catalogue index
};
