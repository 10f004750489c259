/*
 * Counts visits to a menu scene in the store and shows a rating card when the count reaches the
 * chosen visit. Start does the counting and opens the card, OpenLikeUsPanel pushes the count past
 * the trigger, and OpenApp follows the link and hides the card.
 */
#include "game/menu/RateUsPrompt.h"

#include "game/data/Keys.h"
#include "game/data/Prefs.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"

namespace {

engine::GameObject* FirstChild(const engine::Ref<engine::GameObject>& panel) {
    if (!panel || panel->transform().childCount() == 0) return nullptr;
    return &panel->transform().GetChild(0)->gameObject();
}

}  // namespace

void RateUsPrompt::Start() {
    const engine::Scene* scene = gameObject().scene();
    if (!scene || scene->name().find("MainMenu") == std::string::npos) return;
    if (!likeUsPanel) likeUsPanel = engine::Ref<engine::GameObject>(engine::GameObject::Find("LikeUsPanel"));
    int visits = Prefs::Get(Keys::PlayerOpenCount);
    // Stored 2 becomes 3 and shows the card. A stored 4 is neither raised nor equal to 3, so
    // nothing happens.
    if (visits <= kShowAtVisit - 1) {
        ++visits;
        Prefs::Set(Keys::PlayerOpenCount, visits);
    }
    if (visits == kShowAtVisit) OpenLikeUsPanel();
}

void RateUsPrompt::OpenLikeUsPanel() {
    engine::GameObject* card = FirstChild(likeUsPanel);
    if (!card) {
        engine::Log::Warning("The rate-us prompt has no panel to show.");
    } else {
        card->SetActive(true);
    }
    // Stored even when no card was found, so a missing panel uses up the prompt too.
    Prefs::Set(Keys::PlayerOpenCount, kShowAtVisit + 1);
}

void RateUsPrompt::OpenApp() {
    if (openLink) {
        openLink(storePageURL);
    } else {
        engine::Log::Info("The store page cannot be opened here: " + storePageURL);
    }
    if (engine::GameObject* card = FirstChild(likeUsPanel)) card->SetActive(false);
}
