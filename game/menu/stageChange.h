#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <functional>

namespace engine {
class GameObject;
}
class LevelGrid;
class MenuManagement;

// The season selector: the five season pages are the children of its object, side by side, one on
// screen. The arrows page left and right, the pages slide, the arrows hide for a moment after each
// change (which also stops a second change during the slide), and a page shown for the first time
// since its season opened plays its unlock animation (asked of the season manager).
class stageChange : public engine::Behaviour {
public:
    static engine::Ref<stageChange> instance;

    int selectedPage = 0;  ///< page index 0 … 4
    int yon = 1;           ///< direction of the last change: 1 moved right, −1 moved left
    engine::Ref<engine::GameObject> solOk, sagOk;  ///< left and right arrows
    float sure = 0.0f;     ///< s the arrows stay hidden
    engine::Ref<MenuManagement> menuManagement;
    int lastSeason = 0;
    // Which campaign the pages stand for (its mode); empty: the season campaign.
    engine::Ref<LevelGrid> levelGrid;
    // The menu tutorial's hand-off: opens its choose panel; called once, then forgotten.
    std::function<void()> tutorialChoosePanel;

    static constexpr float kOffScreen = 850.0f;  ///< canvas units, one page width
    static constexpr float kPageY = -19.0f;      ///< canvas units
    static constexpr float kSlideRate = 6.0f;    ///< 1/s, the approach factor per second
    static constexpr float kArrowPause = 0.8f;   ///< s

    void Awake() override;
    void OnDestroy() override;
    void Update() override;

    void OpenSeason();
    void OpenHell();
    void rightMenu();
    void leftMenu();
    void back();
    void sezonSirala();

    int pageCount() const;
    float pageX(int page) const;

private:
    bool hellMode() const;
    void CheckPage();
    void SetPageX(int page, float x);
    void Slide(int page, float target, float dt);

    bool registered_ = false;
};
