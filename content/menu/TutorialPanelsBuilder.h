#pragma once

#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}
class BackButtonManager;
class LevelGrid;
class MenuKit;
class MenuManagement;
class TutorialSystem;
class languageManager;
class stageChange;

// The menu tour's canvas and its controller: the name-and-gender card, the welcome card, the
// camera hint, the hints at PLAY, CAREER and level 1. The steps lead on like this: the name card's
// button → the welcome → its button → the camera hint → its button → the hint at PLAY → PLAY →
// the hint at CAREER → CAREER → (the season page) the hint at level 1 → level 1 ends the tour.
// Only the two cards take the whole screen; the hints leave the control they point at free.
//
// The words are the "Tutorial…" keys of the dictionary, in the four languages.
class TutorialPanelsBuilder {
public:
    // `stage` is the season page selector and `grid` holds the level 1 button; with either empty
    // that step is not wired. The controller sits under the menu controller's object, so it wakes
    // and starts after the menu controller (whose start may end a tour left from an earlier run).
    static engine::Ref<TutorialSystem> Build(MenuKit& kit, engine::GameObject& canvas, MenuManagement& menu,
                                             BackButtonManager& back, const engine::Ref<stageChange>& stage,
                                             const engine::Ref<LevelGrid>& grid, languageManager& words);
};
