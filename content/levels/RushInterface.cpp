/*
 * Adds the rush-run widgets to two existing screens and hands references to them to the level
 * controller, which is how they are reached afterwards. The counter and the hint go on the game
 * screen, the result group on the finish screen. All three start out unseen, the counter through
 * zero alpha and the other two by being inactive. The success title must already exist under the
 * finish screen, since it is looked up here and not created.
 */
#include "content/levels/RushInterface.h"

#include "content/levels/LevelKit.h"

#include "game/level/GameManagement.h"

#include "engine/core/GameObject.h"
#include "engine/core/TextAnchor.h"
#include "engine/render/Color.h"
#include "engine/render/Palette.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <string>

namespace {

using engine::Palette;
using engine::Ref;

// The level interface's kit: canvas units at the 1920×1080 reference.
constexpr int kCaptionSize = 32;
constexpr int kBodySize = 48;
// Needs the 130-unit-high box it is given below; the running counter uses kBodySize in a box of
// 56.
constexpr int kCountSize = 90;  // the run's park count on the end screen
using LevelKit::Box;
using LevelKit::kCorner;
using LevelKit::kPanel;
using LevelKit::Words;

// Backgrounds made here ignore raycasts, so a panel's picture does not catch touches meant for
// what lies beneath.
void Look(engine::GameObject& object, const glm::vec4& colour) {
    auto* image = object.AddComponent<engine::Image>();
    image->colour = colour;
    image->cornerRadius = kCorner;
    image->raycastTarget = false;
}

}  // namespace

void RushInterface::Build(engine::GameObject& gameScreen, engine::GameObject& finishScreen, GameManagement& level) {
    // Beside the clock, so the run's two numbers are read at one glance.
    engine::GameObject& group = Box(gameScreen, "RushScoreGroup", {0.395f, 0.885f}, {160.0f, 100.0f}).gameObject();
    Look(group, kPanel);
    auto* fade = group.AddComponent<engine::CanvasGroup>();
    // Hidden by alpha while the object stays active, so revealing it means raising alpha, not
    // calling SetActive.
    fade->alpha = 0.0f;
    fade->blocksRaycasts = false;
    level.RushScoreGroup = Ref<engine::CanvasGroup>(fade);
    Words(group, "rushScoreCaption", {0.5f, 0.8f}, {160.0f, 30.0f}, "PARKS", 24, Palette::textMuted);
    level.rushScoreShowText =
        Ref<engine::Text>(&Words(group, "rushScoreShowText", {0.5f, 0.36f}, {160.0f, 56.0f}, "0", kBodySize));

    engine::GameObject& hint = Box(gameScreen, "rushTutorialText", {0.5f, 0.72f}, {1000.0f, 110.0f}).gameObject();
    Look(hint, kPanel);
    Words(hint, "rushTutorialWords", {0.5f, 0.5f}, {960.0f, 100.0f},
          "Park in the open spot - each park opens the next.\nPark as many as you can before the time runs out!",
          kCaptionSize);
    // Deactivating the panel hides its words too, as they are its child.
    hint.SetActive(false);
    level.rushTutorialText = Ref<engine::GameObject>(&hint);

    // Over the empty star places: the stars stay hidden on a run's end screen.
    engine::GameObject& end = Box(finishScreen, "rushModeParentEnd", {0.5f, 0.63f}, {600.0f, 160.0f}).gameObject();
    // Starts at "0"; the reference lets the controller write the run's count later.
    level.rushModeScoreShowText =
        Ref<engine::Text>(&Words(end, "rushModeScoreShowText", {0.5f, 0.68f}, {600.0f, 130.0f}, "0", kCountSize, Palette::star));
    Words(end, "rushModeScoreCaption", {0.5f, 0.05f}, {600.0f, 40.0f}, "SPOTS PARKED", kCaptionSize, Palette::textMuted);
    end.SetActive(false);
    level.rushModeParentEnd = Ref<engine::GameObject>(&end);

    // The path is relative to the finish screen, so renaming either object breaks the link; if
    // nothing is found, gameEndScreenText keeps its previous value.
    if (engine::Transform* title = finishScreen.transform().Find("successGroup/successTitle"))
        level.gameEndScreenText = Ref<engine::Text>(title->gameObject().GetComponent<engine::Text>());
}
