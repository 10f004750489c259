/*
 * Turns the season pages by moving the child rects sideways. Opening a campaign parks the pages
 * off screen, and an arrow press changes the selected page, the direction and the arrow pause;
 * Update then slides pages and switches arrows frame by frame from that shared state. The lock of
 * the chosen page is left to SeasonManager, asked by campaign. Positions live only in the
 * children's RectTransforms, where x = 0 is on screen.
 */
#include "game/menu/stageChange.h"

#include "game/data/Keys.h"
#include "game/data/Prefs.h"
#include "game/menu/LevelGrid.h"
#include "game/menu/MenuManagement.h"
#include "game/progression/SeasonManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

engine::Ref<stageChange> stageChange::instance;

void stageChange::Awake() {
    instance = engine::Ref<stageChange>(this);
    registered_ = true;
    if (!menuManagement) menuManagement = MenuManagement::instance;
}

void stageChange::OnDestroy() {
    // A newer selector may have taken the instance in its own Awake, so only the current holder
    // clears it.
    if (registered_ && instance.get() == this) instance = {};
}

int stageChange::pageCount() const { return static_cast<int>(transform().childCount()); }

float stageChange::pageX(int page) const {
    if (page < 0 || page >= pageCount()) return 0.0f;
    auto* rect = transform().GetChild(static_cast<size_t>(page))->gameObject().GetComponent<engine::RectTransform>();
    return rect ? rect->anchoredPosition.x : 0.0f;
}

void stageChange::SetPageX(int page, float x) {
    if (page < 0 || page >= pageCount()) return;
    auto* rect = transform().GetChild(static_cast<size_t>(page))->gameObject().GetComponent<engine::RectTransform>();
    if (rect) rect->anchoredPosition = {x, kPageY};
}

bool stageChange::hellMode() const { return levelGrid && levelGrid->gameModes == 1; }

void stageChange::CheckPage() {
    if (!SeasonManager::instance) {
        engine::Log::Error("stageChange: no season manager in the menu scene; the page keeps its lock.");
        return;
    }
    if (hellMode()) SeasonManager::instance->CheckSeasonHell(selectedPage);
    else SeasonManager::instance->CheckSeason(selectedPage);
}

void stageChange::OpenSeason() {
    selectedPage = lastSeason = Prefs::Get(Keys::LastSeason);
    if (SeasonManager::instance) SeasonManager::instance->CheckSeason(selectedPage);
    sezonSirala();
}

void stageChange::OpenHell() {
    selectedPage = lastSeason = Prefs::Get(Keys::LastHellSeason);
    if (SeasonManager::instance) SeasonManager::instance->CheckSeasonHell(selectedPage);
    sezonSirala();
}

// On the last page the index and direction stay, but the arrows still pause and the lock is
// checked again.
void stageChange::rightMenu() {
    if (selectedPage < pageCount() - 1) {
        ++selectedPage;
        yon = 1;
    }
    sure = kArrowPause;
    CheckPage();
}

void stageChange::leftMenu() {
    if (selectedPage > 0) {
        --selectedPage;
        yon = -1;
    }
    sure = kArrowPause;
    CheckPage();
}

void stageChange::back() { SetPageX(selectedPage, kOffScreen); }

// Pages before the selected one park at -850 and the rest, the selected one included, at 850: with
// page 2 selected, 0 and 1 go left while 2, 3 and 4 go right. Update then slides page 2 in.
void stageChange::sezonSirala() {
    if (selectedPage < 0 || selectedPage > 4) return;
    for (int page = 0; page < pageCount(); ++page) SetPageX(page, page < selectedPage ? -kOffScreen : kOffScreen);
}

void stageChange::Slide(int page, float target, float dt) {
    // Covers a fraction of the remaining distance: at dt = 1/60 the fraction is 0.1, so a page at
    // 850 heading for 0 goes to 765, then 688.5. The clamp makes a long frame land on the target
    // instead of overshooting.
    const float t = std::clamp(dt * kSlideRate, 0.0f, 1.0f);
    const float x = pageX(page);
    SetPageX(page, x + (target - x) * t);
}

void stageChange::Update() {
    if (tutorialChoosePanel) {
        auto handOff = std::move(tutorialChoosePanel);
        // A moved-from std::function is in an unspecified state, so it is cleared explicitly, and
        // before the call, so a new hand-off set by the callback is not wiped.
        tutorialChoosePanel = nullptr;
        handOff();
    }
    const float dt = engine::Time::deltaTime;
    const int last = pageCount() - 1;
    if (yon == 1 && selectedPage > 0) {
        Slide(selectedPage - 1, -kOffScreen, dt);
        Slide(selectedPage, 0.0f, dt);
    } else if (yon == -1 && selectedPage < last) {
        Slide(selectedPage + 1, kOffScreen, dt);
        Slide(selectedPage, 0.0f, dt);
    } else {
        // The first page after opening (yon 1, page 0) and the last page after a step left have no
        // neighbour to push away, but must still slide in.
        Slide(selectedPage, 0.0f, dt);
    }
    auto show = [](const engine::Ref<engine::GameObject>& arrow, bool shown) {
        if (arrow) arrow->SetActive(shown);
    };
    if (sure > 0.0f) {
        show(solOk, false);
        show(sagOk, false);
        sure -= dt;
    } else if (selectedPage == last) {
        show(sagOk, false);
        show(solOk, true);
    } else {
        show(solOk, selectedPage > 0);
        show(sagOk, true);
    }
}
